/*
 * Makes, turns, tests and stamps the falling figure. Fits is the one collision test: MakeRandom
 * reports its answer, and Rotate builds the turned matrix aside and adopts it only if Fits agrees.
 * StampInto writes without testing, so callers place the figure first.
 */
#include "engine/figure.h"

#include "engine/random.h"

const std::array<TFigureCells, 4> FigureShapes = {{
    {0, 1, 0, 0, 1, 0, 0, 1, 0},  // bar of three
    {0, 1, 0, 0, 1, 0, 0, 0, 0},  // pair
    {0, 1, 0, 0, 0, 0, 0, 0, 0},  // single cell
    {0, 1, 0, 1, 1, 0, 0, 0, 0},  // corner of three
}};

namespace {

constexpr int kSide = 3;

constexpr std::uint8_t At(const TFigureCells& m, int r, int c) { return m[r * kSide + c]; }

}  // namespace

// The figure is made and placed even when the result is false. The shape serves for the fit test
// because it fills the same cells as the coloured matrix.
bool TFigure::MakeRandom(const TWellGrid& grid, std::uint8_t column, std::uint8_t row) {
  Cells.fill(0);
  const TFigureCells& shape = FigureShapes[Random(static_cast<std::uint32_t>(FigureShapes.size()))];
  // Colours are drawn column by column, top to bottom, so that a seed
  // replays the same figures.
  for (int c = 0; c < kSide; ++c) {
    for (int r = 0; r < kSide; ++r) {
      if (At(shape, r, c) != 0)
        Cells[r * kSide + c] = static_cast<std::uint8_t>(1 + Random(kColourCount));
    }
  }
  Col = column;
  Row = row;
  Width = CountColumns(Cells);
  Height = CountRows(Cells);
  return Fits(grid, Col, shape, Row);
}

std::uint8_t TFigure::CountColumns(const TFigureCells& matrix) {
  std::uint8_t count = 0;
  for (int c = 0; c < kSide; ++c) {
    if (At(matrix, 0, c) != 0 || At(matrix, 1, c) != 0 || At(matrix, 2, c) != 0) ++count;
  }
  return count;
}

std::uint8_t TFigure::CountRows(const TFigureCells& matrix) {
  std::uint8_t count = 0;
  for (int r = 0; r < kSide; ++r) {
    if (At(matrix, r, 0) != 0 || At(matrix, r, 1) != 0 || At(matrix, r, 2) != 0) ++count;
  }
  return count;
}

bool TFigure::Fits(const TWellGrid& grid, std::uint8_t column, const TFigureCells& matrix,
                   std::uint8_t row) {
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      if (At(matrix, r, c) == 0) continue;
      const int wr = row + r;
      const int wc = column + c;
      // Walls and floor lie inside the grid but are not empty, so they block a figure just as
      // settled cells do.
      if (!InGrid(wr, wc) || CellAt(grid, wr, wc) != cellEmpty) return false;
    }
  }
  return true;
}

bool TFigure::Rotate(const TWellGrid& grid, std::uint8_t direction) {
  // Turning a lone cell at (0, 1) would swing it round the empty centre, so it stays put and
  // counts as turned.
  if (At(Cells, 1, 1) == 0) return true;
  TFigureCells turned{};
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      // Clockwise, the cell at (0, 1) lands at (1, 2), which reads from (2 - 2, 1); the other way
      // it lands at (1, 0).
      turned[r * kSide + c] = direction != rotateCCW ? At(Cells, 2 - c, r) : At(Cells, c, 2 - r);
    }
  }
  if (!Fits(grid, Col, turned, Row)) return false;
  Cells = turned;
  Width = CountColumns(Cells);
  Height = CountRows(Cells);
  return true;
}

void TFigure::Assign(const TFigure& source) {
  Cells = source.Cells;
  Col = source.Col;
  Row = source.Row;
  Width = source.Width;
  Height = source.Height;
}

void TFigure::StampInto(TWellGrid& grid) const {
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const std::uint8_t code = At(Cells, r, c);
      if (code != 0 && InGrid(Row + r, Col + c)) CellAt(grid, Row + r, Col + c) = code;
    }
  }
}
