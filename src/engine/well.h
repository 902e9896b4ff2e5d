// The grid every well of the game lives in: 20 rows of 9 cell codes, row 0 at
// the top. Columns 0 and WallCol and row FloorRow are wall; row 0 is a hidden
// row that stays empty; the well proper is rows 1..18, columns 1..7.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

constexpr int kGridRows = 20;
constexpr int kGridCols = 9;  // the row stride: cell (r, c) is byte r * 9 + c

using TWellGrid = std::array<std::uint8_t, kGridRows * kGridCols>;
static_assert(sizeof(TWellGrid) == 180);

// Cell codes; 1..6 are the six colours.
constexpr std::uint8_t cellEmpty = 0;
constexpr std::uint8_t cellMarked = 7;  // a cell of a found run, about to vanish
constexpr std::uint8_t cellWall = 8;    // wall or floor

constexpr std::uint8_t kColourCount = 6;

// Engine-wide bounds: the right wall's column and the floor's row. The grid's
// size is fixed, so they are constants rather than state.
constexpr std::uint8_t WallCol = 8;
constexpr std::uint8_t FloorRow = 19;

constexpr bool IsColour(std::uint8_t code) { return code >= 1 && code <= kColourCount; }

constexpr bool InGrid(int row, int col) {
  return row >= 0 && row < kGridRows && col >= 0 && col < kGridCols;
}

// Cell (row, col); the caller has checked InGrid.
constexpr std::uint8_t& CellAt(TWellGrid& grid, int row, int col) {
  assert(InGrid(row, col));
  return grid[row * kGridCols + col];
}
constexpr std::uint8_t CellAt(const TWellGrid& grid, int row, int col) {
  assert(InGrid(row, col));
  return grid[row * kGridCols + col];
}

// Cell (row, col), or cellWall for a place outside the grid.
constexpr std::uint8_t CellOrWall(const TWellGrid& grid, int row, int col) {
  return InGrid(row, col) ? CellAt(grid, row, col) : cellWall;
}

// Word-at-a-time helpers for the hot scans: one word holds eight cells, byte i
// being cell at + i (the scans are written for little-endian machines).
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kByteHighBits = 0x8080808080808080;

// Cells at .. at + 7; at + 8 must not pass the end of the grid.
inline std::uint64_t LoadCells(const TWellGrid& grid, int at) {
  std::uint64_t cells;
  assert(at >= 0 && at + int(sizeof cells) <= int(grid.size()));
  std::memcpy(&cells, grid.data() + at, sizeof cells);
  return cells;
}

// The high bit of each nonzero byte, exactly (no borrow between bytes).
constexpr std::uint64_t NonZeroBytes(std::uint64_t cells) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  return (((cells & kLow7) + kLow7) | cells) & kByteHighBits;
}
