#include "core/highlight/Colour.h"
#include "core/text/Span.h"
