#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "engine/game.h"

namespace {

struct TScan {
  int rowStep;
  int colStep;
};

// Horizontal, vertical, falling and rising diagonal. Runs are read from the
// unmarked Well and marks only added, so neither the order of the scans nor
// that of the start cells changes the outcome.
constexpr TScan kScans[] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
constexpr int kScanCount = 4;

// A run is at least three cells; one start marks at most seven, and a longer
// vertical line is completed by its later start cells.
constexpr int kMinRun = 3;
constexpr int kMaxRunFromStart = 7;

using TRoom = std::array<std::array<std::uint8_t, kGridRows * kGridCols>, kScanCount>;

// For each scan and start cell, how many cells from the start lie inside the
// grid along the scan (at most seven): a run cannot continue beyond them.
constexpr TRoom kRoom = [] {
  TRoom room{};
  for (int s = 0; s < kScanCount; ++s) {
    for (int r = 0; r < kGridRows; ++r) {
      for (int c = 0; c < kGridCols; ++c) {
        int k = 0;
        while (k < kMaxRunFromStart && InGrid(r + k * kScans[s].rowStep, c + k * kScans[s].colStep))
          ++k;
        room[s][r * kGridCols + c] = static_cast<std::uint8_t>(k);
      }
    }
  }
  return room;
}();

constexpr int kSteps[kScanCount] = {kScans[0].rowStep * kGridCols + kScans[0].colStep,
                                    kScans[1].rowStep* kGridCols + kScans[1].colStep,
                                    kScans[2].rowStep* kGridCols + kScans[2].colStep,
                                    kScans[3].rowStep* kGridCols + kScans[3].colStep};

// Columns 1..7 of a row word loaded from column 1.
constexpr std::uint64_t kStartCols = kByteHighBits >> 8;

}  // namespace

bool TDrimmelGame::FindRuns(TWellGrid& grid) {
  // Marks go into grid only, so every scan reads the unmarked Well and
  // crossing runs are all found; grid being the Well itself would let a later
  // scan see an earlier scan's marks. Most scans find nothing, so grid is only
  // made a copy of the Well once a run turns up, or at the end.
  assert(&grid != &Well);
  const std::uint8_t* well = Well.data();
  std::uint8_t* marks = grid.data();
  bool found = false;
  // Rolling words of columns 1..8 of the rows above, at and below r. A run
  // needs a coloured start whose next cell in its scan holds the same code,
  // so whole words of empty or unmatched cells are passed over at once; the
  // starts left are checked cell by cell.
  std::uint64_t above = 0;
  std::uint64_t row = LoadCells(Well, 1);
  for (int r = 0; r < FloorRow; ++r) {
    const std::uint64_t below = LoadCells(Well, (r + 1) * kGridCols + 1);
    const std::uint64_t unmatched = NonZeroBytes(row ^ (row >> 8)) & NonZeroBytes(row ^ below) &
                                    NonZeroBytes(row ^ (below >> 8)) &
                                    NonZeroBytes(row ^ (above >> 8));
    std::uint64_t starts = NonZeroBytes(row) & ~unmatched & kStartCols;
    above = row;
    row = below;
    while (starts != 0) {
      const int start = r * kGridCols + std::countr_zero(starts) / 8 + 1;
      starts &= starts - 1;
      const std::uint8_t v = well[start];
      if (!IsColour(v)) continue;
      for (int s = 0; s < kScanCount; ++s) {
        // The room test comes first: it keeps every read inside the grid.
        const int room = kRoom[s][start];
        const int step = kSteps[s];
        if (room < kMinRun || well[start + step] != v || well[start + 2 * step] != v) continue;
        if (!found) CopyGrid(grid, Well);
        found = true;
        for (int k = 0, at = start; k < room && (k < kMinRun || well[at] == v); ++k, at += step) {
          marks[at] = cellMarked;
        }
      }
    }
  }
  if (found) {
    CopyGrid(Well, grid);
  } else {
    CopyGrid(grid, Well);
  }
  return found;
}

bool TDrimmelGame::CollapseStep(TWellGrid& grid) {
  for (int r = 0; r < FloorRow; ++r) {
    for (int c = 1; c < WallCol; ++c) {
      if (CellAt(grid, r, c) != cellMarked) continue;
      // The unbroken stack resting on the cell sinks one row; above row 0
      // counts as empty.
      for (int row = r;; --row) {
        const std::uint8_t above = row > 0 ? CellAt(grid, row - 1, c) : cellEmpty;
        CellAt(grid, row, c) = above;
        if (above == cellEmpty) break;
      }
      return true;
    }
  }
  return false;
}

void TDrimmelGame::ClearFigureCells() { Figure.Cells.fill(0); }
