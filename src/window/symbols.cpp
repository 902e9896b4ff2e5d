// Symbols on the cells for players who tell the colours apart badly, the C
// key that switches them, and the settings file that keeps the choice.
#include "window/symbols.h"

#include <cmath>

#include "window/form.h"

namespace {

// Each shape in a 30-unit cell, measured from its centre (x right, y down).
bool InSymbol(std::uint8_t code, double x, double y) {
  const double r2 = x * x + y * y;
  switch (code) {
    case 1: return r2 <= 6.5 * 6.5;                   // dot
    case 2: return r2 <= 10.5 * 10.5 && r2 >= 6 * 6;  // ring
    case 3:                                           // cross, two diagonal strokes
      return std::abs(x) <= 9.5 && std::abs(y) <= 9.5 &&
             (std::abs(x - y) <= 3.5 || std::abs(x + y) <= 3.5);
    case 4: return y <= 8 && 10 * (y + 10) >= 17 * std::abs(x);  // triangle, point up
    case 5: return std::abs(x) <= 8 && std::abs(y) <= 8;         // square
    case 6: return std::abs(x) <= 11 && std::abs(y) <= 3;        // bar
    default: return false;
  }
}

// Black on a light colour, white on a dark one, by the colour's grey value.
TColor SymbolColor(TColor cell) {
  const int grey = (299 * GetRValue(cell) + 587 * GetGValue(cell) + 114 * GetBValue(cell)) / 1000;
  return grey >= 128 ? clBlack : clWhite;
}

}  // namespace

void PaintCellSymbol(TCanvas& canvas, std::uint8_t code, TColor cellColor, int left, int top,
                     int size) {
  if (code < 1 || code > 6 || size <= 0) return;
  const TColor saved = canvas.BrushColor;
  canvas.BrushColor = SymbolColor(cellColor);
  const double unit = 30.0 / size;
  // Pixel centres tested against the shape; each row's runs filled at once.
  for (int py = 0; py < size; ++py) {
    const double y = (py + 0.5) * unit - 15;
    int runStart = -1;
    for (int px = 0; px <= size; ++px) {
      const bool in = px < size && InSymbol(code, (px + 0.5) * unit - 15, y);
      if (in && runStart < 0) runStart = px;
      if (!in && runStart >= 0) {
        canvas.FillRect({left + runStart, top + py, left + px, top + py + 1});
        runStart = -1;
      }
    }
  }
  canvas.BrushColor = saved;
}

void TForm1::SwitchSymbols() {
  SymbolsOn = !SymbolsOn;
  Settings.Symbols = SymbolsOn == 1;
  DrawWell();
  KeepSettings();
}
