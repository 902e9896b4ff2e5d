// The window's own pictures, drawn in code: the two application icons, the
// two language flags and the bevelled border strips.
#pragma once

#include <vector>

#include "toolkit/graphics.h"

// A filled rectangle of a picture, in the picture's pixels.
struct TPictureRect {
  int X, Y, W, H;
  TColor Color;
};

constexpr int kProgramIconSize = 32;
// The program icon, a well with a few coloured cells and a falling figure, as
// rectangles painted back to front on a 32 x 32 grid. The first is the
// backdrop in the window's grey; the desktop's icons leave it transparent.
const std::vector<TPictureRect>& ProgramIconRects();
// 32 x 32: the program icon, backdrop included.
void DrawProgramIcon(TBitmap& picture);
// 32 x 32: a sheet of a report, the icon shown while the window is inactive.
void DrawReportsIcon(TBitmap& picture);
// 32 x 16 each.
void DrawRussianFlag(TBitmap& picture);
void DrawEnglishFlag(TBitmap& picture);
// 3 x 1 (vertical strip) or 1 x 3 (horizontal): white, grey, white; the
// picture is stretched along the strip.
void DrawBorderStrip(TBitmap& picture, bool vertical);
