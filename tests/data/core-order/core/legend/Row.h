#pragma once

#include "../text/Span.h"
#include "Tables.h"
