// Drawing the well: composed off-screen and copied to the paint box in one
// block, so a redraw never shows a half-painted well. Within a repaint of the
// window, which is shown only once whole, it is painted in place.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/game.h"
#include "window/form.h"
#include "window/geometry.h"
#include "window/symbols.h"

namespace {

// Indexed by cell code. Empty cells are never painted and walls lie outside
// the painted rows and columns; both are listed so the codes index directly.
constexpr std::array<TColor, 9> CellColors = {
    RGB(0, 0, 0),   RGB(255, 0, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),    RGB(0, 255, 255),
    RGB(0, 0, 255), RGB(255, 0, 255), RGB(255, 255, 255), RGB(136, 136, 136)};
// The frame of a cell about to vanish when the player takes no flashes.
constexpr TColor kSteadyMark = RGB(150, 150, 150);

}  // namespace

TWellGeometry WellGeometry(int paintBoxHeight, int rows, int cols) {
  const auto pitch = std::int32_t(std::nearbyint(double(paintBoxHeight - 1) / rows));
  const std::int32_t cell = pitch - 1;
  return {cell, cols * (cell + 1) + 1, rows * (cell + 1) + 1};
}

void TForm1::DrawWell() {
  TBitmap& picture = wellPicture_;
  if (picture.Width() != WellWidth || picture.Height() != WellHeight || picture.Blank()) {
    picture.SetSize(WellWidth, WellHeight);
  }
  PaintWell(picture.Canvas());
  PB->Canvas().CopyRect(0, 0, WellWidth, WellHeight, picture, 0, 0);
}

// A cell about to vanish, for players who take no flashes: a dim frame on
// black instead of a white square.
void TForm1::PaintSteadyMark(TCanvas& canvas, int left, int top) const {
  const int edge = std::max(CellSize / 10, 1);
  canvas.BrushColor = kSteadyMark;
  canvas.FillRect({left, top, left + CellSize, top + CellSize});
  canvas.PatBltBlackness({left + edge, top + edge, left + CellSize - edge, top + CellSize - edge});
}

void TForm1::PaintWell(TCanvas& canvas) {
  canvas.PatBltBlackness({0, 0, WellWidth, WellHeight});
  for (int i = 1; i <= Game->Rows; ++i) {
    for (int j = 1; j <= Game->Cols; ++j) {
      const std::uint8_t code = CellAt(Game->ViewWell, i, j);
      if (code == cellEmpty || code >= CellColors.size()) continue;
      const int left = (j - 1) * CellSize + j;
      const int top = (i - 1) * CellSize + i;
      if (code == cellMarked && !Settings.Flashes) {
        PaintSteadyMark(canvas, left, top);
        continue;
      }
      canvas.BrushColor = CellColors[code];
      canvas.FillRect({left, top, left + CellSize, top + CellSize});
      if (SymbolsOn == 1) PaintCellSymbol(canvas, code, CellColors[code], left, top, CellSize);
    }
  }
}
