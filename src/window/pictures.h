// The window's own pictures, drawn in code: the two application icons, the
// two language flags and the bevelled border strips.
#pragma once

#include "toolkit/graphics.h"

// 32 x 32: a well with a few coloured cells and a falling figure.
void DrawProgramIcon(TBitmap& picture);
// 32 x 32: a sheet of a report, the icon shown while the window is inactive.
void DrawReportsIcon(TBitmap& picture);
// 32 x 16 each.
void DrawRussianFlag(TBitmap& picture);
void DrawEnglishFlag(TBitmap& picture);
// 3 x 1 (vertical strip) or 1 x 3 (horizontal): white, grey, white; the
// picture is stretched along the strip.
void DrawBorderStrip(TBitmap& picture, bool vertical);
