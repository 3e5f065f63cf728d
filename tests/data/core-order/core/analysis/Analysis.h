#pragma once

#include "core/highlight/Colour.h"
#include "core/parts/Part.h"
#include <QtWidgets/QWidget>
