// What holds for the Well whenever no landing is being resolved, whatever was
// played: walls and floor in place, the hidden row empty, and only empty
// cells and colours inside (no mark left behind, no wall inside).
#pragma once

#include <string>

#include "engine/well.h"

// The first cell that breaks the rule, described, or "" for a sound well.
inline std::string WellFault(const TWellGrid& well) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      const std::uint8_t code = CellAt(well, r, c);
      const std::string at = " at row " + std::to_string(r) + ", column " + std::to_string(c);
      if (c == 0 || c == WallCol || r == FloorRow) {
        if (code != cellWall) return "no wall" + at;
      } else if (r == 0) {
        if (code != cellEmpty) return "a cell in the hidden row" + at;
      } else if (code != cellEmpty && !IsColour(code)) {
        return "code " + std::to_string(code) + at;
      }
    }
  }
  return "";
}
