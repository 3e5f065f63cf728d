#pragma once

#include "core/check/Check.h"
#include "documents/DocxReader.h"
