/*
 * Paints the window's small pictures from plain filled rectangles. A drawing function first sizes
 * its bitmap, then lays rectangles back to front through one clipping fill, so what is painted
 * later covers what was painted earlier. The program icon is also kept as a list of rectangles,
 * built once, which DrawProgramIcon replays and other code can read.
 */
#include "window/pictures.h"

#include <algorithm>
#include <cstdint>

namespace {

// Clips to the picture's current size, so callers may overshoot the edges but must call SetSize
// first. The right and bottom limits are exclusive.
void Fill(TBitmap& picture, int x, int y, int w, int h, TColor color) {
  const int right = std::min(x + w, picture.Width());
  const int bottom = std::min(y + h, picture.Height());
  for (int row = std::max(y, 0); row < bottom; ++row) {
    for (int col = std::max(x, 0); col < right; ++col) {
      picture.Pixels()[row * picture.Width() + col] = ToPixel(color);
    }
  }
}

// A cell of the icon's well: 6 x 6 with a lighter top-left edge.
void AddCell(std::vector<TPictureRect>& rects, int x, int y, TColor color) {
  // Capped before narrowing to a byte: 255 + 96 = 351 would wrap to 95 and darken the edge.
  const TColor light = RGB(std::uint8_t(std::min(255, GetRValue(color) + 96)),
                           std::uint8_t(std::min(255, GetGValue(color) + 96)),
                           std::uint8_t(std::min(255, GetBValue(color) + 96)));
  rects.push_back({x, y, 6, 6, color});
  rects.push_back({x, y, 6, 1, light});
  rects.push_back({x, y, 1, 6, light});
}

std::vector<TPictureRect> MakeProgramIcon() {
  const TColor red = RGB(255, 0, 0), yellow = RGB(255, 255, 0), green = RGB(0, 255, 0);
  const TColor cyan = RGB(0, 255, 255), blue = RGB(0, 0, 255), magenta = RGB(255, 0, 255);
  std::vector<TPictureRect> rects = {
      {0, 0, 32, 32, RGB(127, 128, 128)},  // backdrop
      {2, 0, 28, 32, RGB(136, 136, 136)},  // walls and floor
      {4, 0, 24, 30, clBlack},
  };
  // Cells on a pitch of 6 inside the black well: columns at x 4..22.
  AddCell(rects, 10, 3, red);
  AddCell(rects, 16, 3, yellow);
  AddCell(rects, 16, 9, red);
  // The resting rows lie at y 24, 18 and 12, the lowest ending on the floor at 30. The figure
  // above, at y 3 and 9, is half a cell off that pitch.
  AddCell(rects, 4, 24, blue);
  AddCell(rects, 10, 24, green);
  AddCell(rects, 16, 24, green);
  AddCell(rects, 22, 24, green);
  AddCell(rects, 4, 18, magenta);
  AddCell(rects, 22, 18, cyan);
  AddCell(rects, 22, 12, magenta);
  return rects;
}

}  // namespace

const std::vector<TPictureRect>& ProgramIconRects() {
  static const std::vector<TPictureRect> rects = MakeProgramIcon();
  return rects;
}

void DrawProgramIcon(TBitmap& picture) {
  picture.SetSize(kProgramIconSize, kProgramIconSize);
  for (const TPictureRect& r : ProgramIconRects()) Fill(picture, r.X, r.Y, r.W, r.H, r.Color);
}

void DrawReportsIcon(TBitmap& picture) {
  picture.SetSize(32, 32);
  Fill(picture, 0, 0, 32, 32, RGB(127, 128, 128));
  Fill(picture, 6, 2, 20, 28, clBlack);  // outline
  Fill(picture, 7, 3, 18, 26, clWhite);
  Fill(picture, 20, 3, 5, 5, RGB(192, 192, 192));  // folded corner
  for (int y = 10; y <= 26; y += 4) {
    // Lines at y 10, 18 and 26 are 8 wide, those at 14 and 22 are 12.
    Fill(picture, 10, y, y % 8 == 2 ? 8 : 12, 1, clNavy);
  }
}

void DrawRussianFlag(TBitmap& picture) {
  picture.SetSize(32, 16);
  Fill(picture, 0, 0, 32, 6, clWhite);
  Fill(picture, 0, 6, 32, 5, RGB(0, 57, 166));
  Fill(picture, 0, 11, 32, 5, RGB(213, 43, 30));
}

void DrawEnglishFlag(TBitmap& picture) {
  picture.SetSize(32, 16);
  const TColor navy = RGB(1, 33, 105), red = RGB(200, 16, 46);
  Fill(picture, 0, 0, 32, 16, navy);
  // The diagonals, white, about three pixels thick, with a thin red core.
  for (int x = 0; x < 32; ++x) {
    const int y = x / 2;
    for (int d = -1; d <= 1; ++d) {
      const TColor c = d == 0 ? red : clWhite;
      // At x = 0 the two diagonals reach rows -1 and 16, which Fill drops.
      Fill(picture, x, y + d, 1, 1, c);
      Fill(picture, x, 15 - y + d, 1, 1, c);
    }
  }
  // Both white bars go down before either red one; otherwise the upright's white border would cut
  // the red crossbar.
  Fill(picture, 0, 5, 32, 6, clWhite);
  Fill(picture, 13, 0, 6, 16, clWhite);
  Fill(picture, 0, 6, 32, 4, red);
  Fill(picture, 14, 0, 4, 16, red);
}

void DrawBorderStrip(TBitmap& picture, bool vertical) {
  const TColor colors[3] = {clWhite, RGB(132, 130, 132), clWhite};
  if (vertical) {
    picture.SetSize(3, 1);
    for (int i = 0; i < 3; ++i) Fill(picture, i, 0, 1, 1, colors[i]);
  } else {
    picture.SetSize(1, 3);
    for (int i = 0; i < 3; ++i) Fill(picture, 0, i, 1, 1, colors[i]);
  }
}
