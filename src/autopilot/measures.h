// Measures of a well position that the computer player judges placements by.
// They scan fixed grids in place and allocate nothing.
#pragma once

#include <cstdint>

#include "engine/game.h"

// Plays the chain the current Well would set off and returns its points
// (as the landing would score them at game.Level). Destructive: Well is left
// at the end of the chain and TrialWell holds the last marked copy.
std::int32_t ChainScore(TDrimmelGame& game);

// Empty interior cells with a non-empty cell somewhere above in their column.
std::uint8_t CountHoles(const TWellGrid& grid);

// The free depth of a column is its count of empty cells from row 1 down.
// Returns the deepest, or the runner-up as the left-to-right scan keeps it.
std::uint8_t FreeDepth(const TWellGrid& grid, bool deepest);

// Whether a colour put at (col, row) would complete a run of three, judged by
// seven fixed neighbour pairs. Places outside the grid count as wall.
bool IsMatchSpot(const TWellGrid& grid, std::uint8_t col, std::uint8_t row);

// Neighbouring interior columns whose surfaces meet within one row.
std::uint8_t CountSmoothPairs(const TWellGrid& grid);
