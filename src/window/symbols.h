// The symbols that tell the six cell colours apart without colour: a dot,
// a ring, a cross, a triangle, a square and a bar, bold, in black on the
// light colours and white on the dark ones.
#pragma once

#include <cstdint>

#include "toolkit/graphics.h"

// Paints the symbol of cell colour code (1 to 6) over the cell square of
// side size at (left, top), whose colour is cellColor. Other codes get none.
void PaintCellSymbol(TCanvas& canvas, std::uint8_t code, TColor cellColor, int left, int top,
                     int size);
