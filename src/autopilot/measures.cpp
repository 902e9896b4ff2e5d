#include "autopilot/measures.h"

#include "engine/chain.h"

std::int32_t ChainScore(TDrimmelGame& game) {
  std::int32_t total = 0;
  PlayChain(
      game, game.TrialWell, [] {}, [&](std::int32_t points) { total += points; });
  return total;
}

std::uint8_t CountHoles(const TWellGrid& grid) {
  // All seven interior columns at once, one byte each, top row to bottom: a
  // column starts counting below its first filled cell and stops for good at
  // its first wall cell.
  constexpr std::uint64_t kInterior = kByteHighBits >> 8;
  constexpr std::uint64_t kWallBytes = 0x0101010101010101 * cellWall;
  std::uint64_t counting = 0;
  std::uint64_t stopped = 0;
  std::uint64_t perColumn = 0;  // at most 20 in each byte
  for (int r = 0; r < kGridRows; ++r) {
    const std::uint64_t cells = LoadCells(grid, r * kGridCols + 1);
    const std::uint64_t filled = NonZeroBytes(cells);
    perColumn += (counting & ~filled) >> 7;
    stopped |= ~NonZeroBytes(cells ^ kWallBytes) & kByteHighBits;
    counting = (counting | filled) & ~stopped & kInterior;
  }
  return static_cast<std::uint8_t>((perColumn * 0x0101010101010101) >> 56);
}

std::uint8_t FreeDepth(const TWellGrid& grid, bool deepest) {
  std::uint8_t best = 0;
  std::uint8_t runnerUp = 0;
  for (int c = 1; c < WallCol; ++c) {
    std::uint8_t depth = 0;
    for (int r = 1; r < kGridRows && CellAt(grid, r, c) == cellEmpty; ++r) ++depth;
    // Deliberately not the second-largest depth: a column that reaches the
    // running maximum does not hand the old maximum down. The search's sense
    // of "deep enough" was tuned on this value.
    if (depth >= best) {
      best = depth;
    } else if (depth >= runnerUp) {
      runnerUp = depth;
    }
  }
  return deepest ? best : runnerUp;
}

namespace {

struct TPair {
  int row1, col1, row2, col2;
};

// Deliberately asymmetric: no vertical pair, and neither the lower end of the
// falling diagonal nor the upper end of the rising one. The computer player's
// style of stacking depends on exactly these seven.
constexpr TPair kMatchPairs[] = {
    {+1, +1, -1, -1},  // middle of a falling diagonal
    {+1, -1, -1, +1},  // middle of a rising diagonal
    {0, +1, 0, +2},    // left end of a row
    {0, -1, 0, -2},    // right end of a row
    {+1, +1, +2, +2},  // upper end of a falling diagonal
    {-1, +1, -2, +2},  // lower end of a rising diagonal
    {0, -1, 0, +1},    // middle of a row
};

}  // namespace

bool IsMatchSpot(const TWellGrid& grid, std::uint8_t col, std::uint8_t row) {
  for (const TPair& p : kMatchPairs) {
    const std::uint8_t a = CellOrWall(grid, row + p.row1, col + p.col1);
    const std::uint8_t b = CellOrWall(grid, row + p.row2, col + p.col2);
    if (a == b && a != cellEmpty && a != cellWall) return true;
  }
  return false;
}

std::uint8_t CountSmoothPairs(const TWellGrid& grid) {
  // Rows above this one are not looked at: a stack reaching higher counts as
  // topping out here.
  constexpr int kTopRow = 4;
  std::uint8_t pairs = 0;
  for (int c = 1; c < WallCol - 1; ++c) {
    int top = kTopRow;
    while (top < FloorRow && CellAt(grid, top, c) == cellEmpty) ++top;
    const int s = top - 1;
    auto empty = [&](int r) { return CellOrWall(grid, r, c + 1) == cellEmpty; };
    const bool level = empty(s) && !empty(s + 1);
    const bool lower = empty(s + 1) && !empty(s + 2);
    const bool higher = empty(s - 1) && !empty(s);
    if (level || lower || higher) ++pairs;
  }
  return pairs;
}
