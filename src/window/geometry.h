// The size of the drawn well, from the paint box's height and the well's
// rows and columns: each cell is a square plus a 1-pixel black line.
#pragma once

#include <cstdint>

struct TWellGeometry {
  std::int32_t CellSize;    // pixels, side of one cell square
  std::int32_t WellWidth;   // pixels, the whole picture with its frame
  std::int32_t WellHeight;  // pixels
};

// The pitch (PB height - 1) / rows is rounded half to even.
TWellGeometry WellGeometry(int paintBoxHeight, int rows, int cols);
