#pragma once

#include "core/legend/Row.h"
#include <QtGui/QFont>
