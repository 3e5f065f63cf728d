#pragma once

#include "core/findings/Finding.h"
#include "core/parts/Part.h"
