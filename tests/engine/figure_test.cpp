/*
 * Checks the falling figure by itself: how it is drawn at random, whether it fits, how it turns
 * and how it is stamped into a grid. A figure is a 3 by 3 matrix stored row by row, and Col and
 * Row give the grid place of the matrix's top left corner, not of its first filled cell. A shape
 * in the middle matrix column at Col 3 therefore stands in well column 4. The tests mostly set a
 * figure up with SetFigure, then compare its cells and sizes or the grid around it.
 */
#include "engine/figure.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "support/set_figure.h"
#include "support/well_picture.h"

namespace {

// Indices into FigureShapes, in the order of its entries; the size tables below rely on the same
// order.
constexpr int kBar = 0, kPair = 1, kSingle = 2, kCorner = 3;

TWellGrid EmptyWell() { return WellOf({}); }

TEST(GridTest, InitGridLaysWallsAndFloorAroundAnEmptyInterior) {
  TWellGrid grid;
  // Filled with a colour first, so that a cell InitGrid fails to write shows up.
  grid.fill(5);
  TDrimmelGame::InitGrid(grid);
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      const bool wall = c == 0 || c == WallCol || r == FloorRow;
      EXPECT_EQ(CellAt(grid, r, c), wall ? cellWall : cellEmpty) << r << "," << c;
    }
  }
}

TEST(GridTest, CopyGridOntoItselfKeepsTheGrid) {
  TWellGrid grid = WellOf({"1234561"});
  const TWellGrid before = grid;
  TDrimmelGame::CopyGrid(grid, grid);
  EXPECT_EQ(grid, before);
}

TEST(FigureTest, MakeRandomDrawsEveryShapeAndColourWithTheShapesSizes) {
  const TWellGrid well = EmptyWell();
  std::set<int> shapes;
  std::set<int> colours;
  Randomize(7);
  // With a fixed seed the 400 draws are the same on each run, so finding all four shapes and six
  // colours does not depend on luck.
  for (int i = 0; i < 400; ++i) {
    TFigure figure;
    ASSERT_TRUE(figure.MakeRandom(well, 3, 1));
    EXPECT_EQ(figure.Col, 3);
    EXPECT_EQ(figure.Row, 1);
    int shape = -1;
    // The shape is found again by comparing which cells are filled, whatever their colours; -1
    // means that none of the four matched.
    for (int s = 0; s < 4; ++s) {
      bool same = true;
      for (int k = 0; k < 9; ++k)
        same = same && ((figure.Cells[k] != 0) == (FigureShapes[s][k] != 0));
      if (same) shape = s;
    }
    // This has to stop the test, because shape is used as an index into the size tables below.
    ASSERT_NE(shape, -1);
    shapes.insert(shape);
    for (std::uint8_t code : figure.Cells) {
      if (code == 0) continue;
      EXPECT_TRUE(IsColour(code));
      colours.insert(code);
    }
    static constexpr int kWidth[] = {1, 1, 1, 2};
    static constexpr int kHeight[] = {3, 2, 1, 2};
    EXPECT_EQ(figure.Width, kWidth[shape]);
    EXPECT_EQ(figure.Height, kHeight[shape]);
  }
  EXPECT_EQ(shapes.size(), 4u);
  EXPECT_EQ(colours.size(), 6u);
}

// Each filled cell draws its colour, column by column and top to bottom
// within a column. Seeded with 7 the generator gives 327741615 (mod 4: 3, the
// corner), then 976413892, 3349725721 and 1369975286 (mod 6: 4, 1, 2), which
// colour (1, 0), (0, 1) and (1, 1) with 5, 2 and 3; then 1882953283 (the
// corner again), 4201435347, 3107259287, 1956722279 (4, 6, 6); then
// 4200432988 (mod 4: 0, the bar), 1322904761, 2312822158, 1133316631 (6, 5, 2).
TEST(FigureTest, MakeRandomColoursTheCellsColumnByColumn) {
  const TWellGrid well = EmptyWell();
  Randomize(7);
  const TFigureCells expected[] = {
      {0, 2, 0, 5, 3, 0, 0, 0, 0},
      {0, 6, 0, 4, 6, 0, 0, 0, 0},
      {0, 6, 0, 0, 5, 0, 0, 2, 0},
  };
  // The generator is not seeded again between the figures, so each one goes on from the numbers
  // the last one left.
  for (const TFigureCells& cells : expected) {
    TFigure figure;
    figure.MakeRandom(well, 3, 1);
    EXPECT_EQ(figure.Cells, cells);
  }
}

TEST(FigureTest, MakeRandomReportsNoRoomAtAnOccupiedPlace) {
  const TWellGrid well = WellOf({"...1..."});  // row 18, the column every shape fills
  Randomize(1);
  TFigure figure;
  // Each shape fills the matrix cell (0, 1), which lands on the 1 at row 18, column 4, so the
  // answer is the same whatever is drawn. The figure still takes the place it was given.
  EXPECT_FALSE(figure.MakeRandom(well, 3, 18));
  EXPECT_EQ(figure.Row, 18);
}

TEST(FigureTest, FitsTestsOnlyFilledCellsAgainstTheGridAndItsBounds) {
  const TWellGrid well = WellOf({"1......", "......."});  // a cell at (17, 1)
  TFigureCells empty{};
  TFigureCells bottomLeft{};
  bottomLeft[6] = 1;  // matrix cell (2, 0)
  struct Case {
    const char* what;
    // Held by reference, so the matrices named in the table must outlive it.
    const TFigureCells& matrix;
    int col, row;
    bool fits;
  };
  // A bar at row 14 covers rows 14 to 16 and clears the cell at (17, 1); at row 15 it reaches row
  // 17 and is blocked. In the same way row 16 rests on the floor, and row 17 would need row 19,
  // the floor itself.
  const Case cases[] = {
      {"bar at column 0, its cells in column 1", FigureShapes[kBar], 0, 14, true},
      {"bar at column 6, its cells in column 7", FigureShapes[kBar], 6, 1, true},
      {"bar at column 7 meets the right wall", FigureShapes[kBar], 7, 1, false},
      {"bar resting on the floor", FigureShapes[kBar], 3, 16, true},
      {"bar through the floor", FigureShapes[kBar], 3, 17, false},
      {"pair with its empty bottom row over the floor", FigureShapes[kPair], 3, 17, true},
      {"bar onto a coloured cell", FigureShapes[kBar], 0, 15, false},
      {"bar just above the coloured cell", FigureShapes[kBar], 0, 14, true},
      {"column 255 lies outside the grid", FigureShapes[kSingle], 255, 5, false},
      {"row 255 lies outside the grid", FigureShapes[kSingle], 3, 255, false},
      {"row past the floor lies outside the grid", FigureShapes[kSingle], 3, 20, false},
      {"a cell one column past the right edge does not wrap", bottomLeft, 9, 0, false},
      {"an empty matrix fits anywhere", empty, 255, 255, true},
      {"an empty matrix fits over walls", empty, 0, 19, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TFigure::Fits(well, static_cast<std::uint8_t>(c.col), c.matrix,
                            static_cast<std::uint8_t>(c.row)),
              c.fits)
        << c.what;
  }
  TWellGrid marked = EmptyWell();
  CellAt(marked, 5, 4) = cellMarked;
  EXPECT_FALSE(TFigure::Fits(marked, 3, FigureShapes[kSingle], 5)) << "a mark blocks";
}

// A clockwise turn moves the top cell to the right end and the bottom cell to the left, so 1, 2, 3
// downwards reads 3, 2, 1 across. The bar then lies in matrix row 1, one below Row, which is why
// the second line of the picture is compared.
TEST(FigureTest, BarTurnsClockwiseIntoAHorizontalBarInMatrixRowOne) {
  const TWellGrid well = EmptyWell();
  TFigure figure;
  SetFigure(figure, kBar, 2, 3, 1);
  figure.Cells = {0, 1, 0, 0, 2, 0, 0, 3, 0};  // top 1, middle 2, bottom 3
  ASSERT_TRUE(figure.Rotate(well, rotateCW));
  EXPECT_EQ(figure.Cells, (TFigureCells{0, 0, 0, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(figure.Width, 3);
  EXPECT_EQ(figure.Height, 1);
  TWellGrid view = well;
  figure.StampInto(view);
  EXPECT_EQ(LinesOf(view, 1)[1], "..321..");
}

TEST(FigureTest, TurnsGoTheWayTheirNamesSay) {
  const TWellGrid well = EmptyWell();
  TFigure figure;
  SetFigure(figure, kCorner, 1, 3, 5);
  figure.Cells = {0, 1, 0, 2, 3, 0, 0, 0, 0};
  TFigure cw = figure;
  ASSERT_TRUE(cw.Rotate(well, rotateCW));
  EXPECT_EQ(cw.Cells, (TFigureCells{0, 2, 0, 0, 3, 1, 0, 0, 0}));
  TFigure ccw = figure;
  ASSERT_TRUE(ccw.Rotate(well, rotateCCW));
  EXPECT_EQ(ccw.Cells, (TFigureCells{0, 0, 0, 1, 3, 0, 0, 2, 0}));
  TFigure other = figure;
  ASSERT_TRUE(other.Rotate(well, 200));
  EXPECT_EQ(other.Cells, cw.Cells) << "any non-zero direction turns clockwise";
}

TEST(FigureTest, CornerComesBackAfterAFullTurnOrATurnThereAndBack) {
  const TWellGrid well = EmptyWell();
  TFigure figure;
  SetFigure(figure, kCorner, 1, 3, 5);
  figure.Cells = {0, 1, 0, 2, 3, 0, 0, 0, 0};
  const TFigureCells start = figure.Cells;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(figure.Rotate(well, rotateCW));
  EXPECT_EQ(figure.Cells, start);
  ASSERT_TRUE(figure.Rotate(well, rotateCW));
  ASSERT_TRUE(figure.Rotate(well, rotateCCW));
  EXPECT_EQ(figure.Cells, start);
  EXPECT_EQ(figure.Width, 2);
  EXPECT_EQ(figure.Height, 2);
}

// The grid is all wall, so no place would fit. The turn must still report success, which shows
// that a single cell does not depend on the fit test.
TEST(FigureTest, SingleCellNeverTurnsWhateverTheGridHolds) {
  TWellGrid full;
  full.fill(cellWall);
  for (std::uint8_t direction : {rotateCCW, rotateCW}) {
    TFigure figure;
    SetFigure(figure, kSingle, 4, 3, 1);
    const TFigure before = figure;
    EXPECT_TRUE(figure.Rotate(full, direction));
    EXPECT_EQ(figure.Cells, before.Cells);
    EXPECT_EQ(figure.Width, before.Width);
    EXPECT_EQ(figure.Height, before.Height);
  }
}

TEST(FigureTest, RefusedTurnChangesNothing) {
  struct Case {
    const char* what;
    TWellGrid well;
    std::uint8_t col;
    std::uint8_t row;
  };
  // The lying bar takes three columns from Col on. At column 0 it would need the left wall, at
  // column 6 the right wall in column 8, and at column 2, row 14 it would lie on row 15 and hit
  // the 1 in column 4.
  const Case cases[] = {
      {"into the left wall", EmptyWell(), 0, 5},
      {"into the right wall", EmptyWell(), 6, 5},
      {"onto an occupied cell", WellOf({"...1...", ".......", ".......", "......."}), 2, 14},
  };
  for (const Case& c : cases) {
    TFigure figure;
    SetFigure(figure, kBar, 3, c.col, c.row);
    // A bar lies on the same three cells whichever way it turns, so both directions are refused,
    // and the second try starts from the unchanged figure.
    for (std::uint8_t direction : {rotateCCW, rotateCW}) {
      const TFigure before = figure;
      EXPECT_FALSE(figure.Rotate(c.well, direction)) << c.what;
      EXPECT_EQ(figure.Cells, before.Cells) << c.what;
      EXPECT_EQ(figure.Width, before.Width) << c.what;
      EXPECT_EQ(figure.Height, before.Height) << c.what;
      EXPECT_EQ(figure.Col, before.Col) << c.what;
      EXPECT_EQ(figure.Row, before.Row) << c.what;
    }
  }
}

TEST(FigureTest, StampWritesFilledCellsOnlyAndNeverOutsideTheGrid) {
  TWellGrid grid = WellOf({"1234561"});
  TFigure single;
  SetFigure(single, kSingle, 6, 3, 1);
  single.StampInto(grid);
  EXPECT_EQ(CellAt(grid, 1, 4), 6);
  EXPECT_EQ(LinesOf(grid, 1)[0], "...6...");

  // A horizontal bar at column 7: its last cell would be column 9, which is
  // not the next row's column 0.
  TFigure bar;
  SetFigure(bar, kBar, 2, 7, 4);
  bar.Cells = {0, 0, 0, 2, 2, 2, 0, 0, 0};
  bar.StampInto(grid);
  EXPECT_EQ(CellAt(grid, 5, 7), 2);
  EXPECT_EQ(CellAt(grid, 5, 8), 2) << "inside the grid, even over a wall";
  // Counted through a grid nine columns wide, row 5, column 9 would be the same cell as row 6,
  // column 0, so this wall shows whether the stamp ran over.
  EXPECT_EQ(CellAt(grid, 6, 0), cellWall);

  TFigure far;
  SetFigure(far, kBar, 3, 250, 250);
  const TWellGrid before = grid;
  far.StampInto(grid);
  EXPECT_EQ(grid, before);
}

TEST(FigureTest, AssignCopiesEveryField) {
  TFigure source;
  // Column and row differ, so a mix-up between the two would show.
  SetFigure(source, kCorner, 5, 4, 9);
  TFigure target;
  target.Assign(source);
  EXPECT_EQ(target.Cells, source.Cells);
  EXPECT_EQ(target.Col, 4);
  EXPECT_EQ(target.Row, 9);
  EXPECT_EQ(target.Width, 2);
  EXPECT_EQ(target.Height, 2);
}

}  // namespace
