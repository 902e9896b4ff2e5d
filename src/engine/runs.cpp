#include "engine/game.h"

namespace {

struct TScan {
  int rowStep;
  int colStep;
  int firstRow;
};

// Scanned in this order, each from every start cell, top row first and left
// to right within a row.
constexpr TScan kScans[] = {
    {0, 1, 0},   // horizontal
    {1, 0, 0},   // vertical
    {1, 1, 0},   // falling diagonal
    {-1, 1, 2},  // rising diagonal
};

// A run is at least three cells; one start marks at most seven, and a longer
// vertical line is completed by its later start cells.
constexpr int kMinRun = 3;
constexpr int kMaxRunFromStart = 7;

}  // namespace

bool TDrimmelGame::FindRuns(TWellGrid& grid) {
  CopyGrid(grid, Well);
  bool found = false;
  // Marks go into grid only, so every scan reads the unmarked Well and
  // crossing runs are all found.
  for (const TScan& scan : kScans) {
    for (int r = scan.firstRow; r < FloorRow; ++r) {
      for (int c = 1; c < WallCol; ++c) {
        const std::uint8_t v = CellAt(Well, r, c);
        if (!IsColour(v)) continue;
        auto equalAt = [&](int k) { return CellOrWall(Well, r + k * scan.rowStep, c + k * scan.colStep) == v; };
        if (!equalAt(1) || !equalAt(2)) continue;
        found = true;
        for (int k = 0; k < kMaxRunFromStart && (k < kMinRun || equalAt(k)); ++k) {
          CellAt(grid, r + k * scan.rowStep, c + k * scan.colStep) = cellMarked;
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
