#include "engine/game.h"

#include <algorithm>
#include <array>
#include <cstring>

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
        while (k < kMaxRunFromStart && InGrid(r + k * kScans[s].rowStep, c + k * kScans[s].colStep)) ++k;
        room[s][r * kGridCols + c] = static_cast<std::uint8_t>(k);
      }
    }
  }
  return room;
}();

// Whether the interior of a row holds nothing at all (most rows, most of the
// time).
bool InteriorEmpty(const TWellGrid& grid, int row) {
  std::uint64_t cells = 0;
  std::memcpy(&cells, &grid[row * kGridCols + 1], WallCol - 1);
  return cells == 0;
}

}  // namespace

bool TDrimmelGame::FindRuns(TWellGrid& grid) {
  CopyGrid(grid, Well);
  bool found = false;
  // Marks go into grid only, so every scan reads the unmarked Well and
  // crossing runs are all found.
  for (int r = 0; r < FloorRow; ++r) {
    if (InteriorEmpty(Well, r)) continue;
    for (int c = 1; c < WallCol; ++c) {
      const int start = r * kGridCols + c;
      const std::uint8_t v = Well[start];
      if (!IsColour(v)) continue;
      for (int s = 0; s < kScanCount; ++s) {
        const int room = kRoom[s][start];
        const int step = kScans[s].rowStep * kGridCols + kScans[s].colStep;
        if (room < kMinRun || Well[start + step] != v || Well[start + 2 * step] != v) continue;
        found = true;
        for (int k = 0, at = start; k < room && (k < kMinRun || Well[at] == v); ++k, at += step) {
          grid[at] = cellMarked;
        }
      }
    }
  }
  CopyGrid(Well, grid);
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
