#pragma once

#include "core/analysis/Analysis.h"
#include "core/findings/Finding.h"
