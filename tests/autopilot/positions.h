// Positions for the computer player's tests and benchmarks.
#pragma once

#include <array>

#include "engine/game.h"

// Solid stacks with the given free depths (empty cells from row 1 down) in
// columns 1..7, coloured so that two cells of one colour are never within two
// steps of each other along a row or a diagonal, and in a column only two
// rows apart with another colour between: no run, no match spot, and none
// that any one added cell could complete.
inline TWellGrid StackedWell(const std::array<int, 7>& depths) {
  TWellGrid grid{};
  TDrimmelGame::InitGrid(grid);
  for (int c = 1; c < WallCol; ++c) {
    for (int r = depths[c - 1] + 1; r < FloorRow; ++r) {
      CellAt(grid, r, c) = static_cast<std::uint8_t>((r * 3 + c) % 6 + 1);
    }
  }
  return grid;
}

// Every placement of a vertical bar leaves neighbouring columns two or more
// rows apart, and a lying bar always bridges a hole: nothing qualifies.
inline const std::array<int, 7> kHopelessDepths = {18, 10, 18, 10, 18, 10, 18};
inline const TFigureCells kStripedBar = {0, 1, 0, 0, 2, 0, 0, 4, 0};
