// Puts a figure of the test's choosing in place of the game's own.
#pragma once

#include <cstdint>

#include "engine/figure.h"

// The matrix `cells` with its top-left at (col, row); Width and Height are
// counted from the matrix, as a turn or a new figure would set them.
inline void SetFigure(TFigure& figure, const TFigureCells& cells, int col, int row) {
  figure.Cells = cells;
  figure.Width = TFigure::CountColumns(cells);
  figure.Height = TFigure::CountRows(cells);
  figure.Col = static_cast<std::uint8_t>(col);
  figure.Row = static_cast<std::uint8_t>(row);
}

// A figure made of `shape` (0 = bar, 1 = pair, 2 = single, 3 = corner) with
// every cell of `colour`, at (col, row).
inline void SetFigure(TFigure& figure, int shape, std::uint8_t colour, int col, int row) {
  TFigureCells cells{};
  for (int i = 0; i < 9; ++i) cells[i] = FigureShapes[shape][i] != 0 ? colour : 0;
  SetFigure(figure, cells, col, row);
}
