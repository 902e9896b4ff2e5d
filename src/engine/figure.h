// The falling figure: a 3x3 matrix of cell codes (0 = not part of the figure,
// 1..6 = colour) with the well column and row of its top-left cell.
#pragma once

#include <array>
#include <cstdint>

#include "engine/well.h"

// Row-major 3x3 matrix: cell (r, c) is byte r * 3 + c.
using TFigureCells = std::array<std::uint8_t, 9>;

constexpr std::uint8_t rotateCCW = 0;
constexpr std::uint8_t rotateCW = 1;  // any non-zero direction turns clockwise

// The four shapes: bar of three, pair, single cell, corner of three
// (1 = filled). Every shape fills (0, 1); all but the single cell fill the
// centre, which is what lets them turn.
extern const std::array<TFigureCells, 4> FigureShapes;

class TFigure {
 public:
  std::uint8_t Width = 0;   // matrix columns holding a filled cell
  std::uint8_t Height = 0;  // matrix rows holding a filled cell
  TFigureCells Cells{};
  std::uint8_t Col = 0;  // well column of matrix column 0
  std::uint8_t Row = 0;  // well row of matrix row 0

  // A random shape with a random colour per cell, placed at (column, row);
  // true when it fits there in grid.
  bool MakeRandom(const TWellGrid& grid, std::uint8_t column, std::uint8_t row);

  static std::uint8_t CountColumns(const TFigureCells& matrix);
  static std::uint8_t CountRows(const TFigureCells& matrix);

  // Every filled cell of matrix, placed with its top-left at (column, row),
  // lands on an empty cell inside the grid. Empty matrix cells are ignored.
  static bool Fits(const TWellGrid& grid, std::uint8_t column, const TFigureCells& matrix,
                   std::uint8_t row);

  // A quarter turn about the matrix centre, in place, when it fits. True when
  // turned, and also for a figure with no centre cell (which never turns).
  bool Rotate(const TWellGrid& grid, std::uint8_t direction);

  void Assign(const TFigure& source);

  // Writes the filled cells into grid at the figure's place, untested; cells
  // that would lie outside the grid are skipped.
  void StampInto(TWellGrid& grid) const;
};
