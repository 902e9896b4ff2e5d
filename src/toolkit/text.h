// Windows-1251 inside the program, UTF-8 at the edges (drawing, typed text).
// The conversion lives with the platform, which needs it for typed text.
#pragma once

#include "platform/cp1251.h"
