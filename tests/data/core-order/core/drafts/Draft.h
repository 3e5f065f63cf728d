#pragma once

#include "core/legend/Row.h"
#include "core/text/Span.h"
