/*
 * Checks the numbers the computer player weighs a position by: free depth, holes, smooth
 * neighbours, match spots and the score of a chain. Each test runs small wells through one
 * function, mostly from a table. StackedWell builds a well from column depths, WellOf from drawn
 * lines that end at row 18. ChainScore alone works on a whole game, and it changes that game's
 * Well.
 */
#include "autopilot/measures.h"

#include <gtest/gtest.h>

#include "autopilot/positions.h"
#include "support/well_picture.h"

namespace {

// The flag picks the answer: true for the deepest column, false for the runner-up of a scan from
// the left. In 5, 0, 2, 1, 7, 6, 3 the 5 is lost when 7 takes over, and 6 then replaces 2 as
// runner-up. A depth equal to the maximum is no runner-up, so seven 18s give 0.
TEST(MeasuresTest, FreeDepthKeepsTheDeepestAndTheScansRunnerUp) {
  struct Case {
    std::array<int, 7> depths;
    int deepest;
    int runnerUp;
  };
  const Case cases[] = {
      {{18, 18, 18, 18, 18, 18, 18}, 18, 0},
      {{10, 12, 12, 15, 9, 9, 9}, 15, 9},  // not 12: a new maximum does not hand the old one down
      {{15, 3, 12, 4, 4, 4, 4}, 15, 12},
      {{0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {{5, 0, 2, 1, 7, 6, 3}, 7, 6},
  };
  for (const Case& c : cases) {
    const TWellGrid well = StackedWell(c.depths);
    EXPECT_EQ(FreeDepth(well, true), c.deepest) << c.depths[0] << "," << c.depths[1] << ",...";
    EXPECT_EQ(FreeDepth(well, false), c.runnerUp) << c.depths[0] << "," << c.depths[1] << ",...";
  }
}

TEST(MeasuresTest, CountHolesCountsEmptyCellsUnderAnythingInTheirColumn) {
  struct Case {
    const char* what;
    TWellGrid well;
    int holes;
  };
  TWellGrid hiddenRow = WellOf({});
  CellAt(hiddenRow, 0, 2) = 3;
  // Column 1 has a gap at row 16 and column 3 one at row 18; the mark at row 10 covers rows 11 to
  // 18 of column 5, eight more.
  TWellGrid withGap = WellOf({"1......", ".......", "2.3....", "4......"});
  CellAt(withGap, 10, 5) = cellMarked;
  // Column 1 stops counting at its wall cell; column 2 starts with one.
  const TWellGrid wallInside = WellOf({"5#.....", ".......", "#......", "......."});
  // No walls and no floor: the count goes on to the last row, and colours in
  // the wall columns belong to no column.
  TWellGrid bare{};
  CellAt(bare, 0, 4) = 2;
  CellAt(bare, 0, WallCol) = 2;
  CellAt(bare, 5, 0) = 2;
  const Case cases[] = {
      {"empty well", WellOf({}), 0},
      {"solid stacks", StackedWell({18, 3, 7, 0, 12, 18, 1}), 0},
      {"a cell over the hidden row's column", hiddenRow, 18},
      {"gaps under colours and a mark", withGap, 1 + 1 + 8},
      {"a wall cell ends its column's count", wallInside, 1},
      {"a grid without walls or floor", bare, kGridRows - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CountHoles(c.well), c.holes) << c.what;
}

TEST(MeasuresTest, CountSmoothPairsComparesNeighbouringSurfaces) {
  struct Case {
    const char* what;
    std::array<int, 7> depths;
    int pairs;
  };
  // Seven columns make six pairs, and a pair counts when its surfaces differ by at most one row.
  // The mixed case passes at 10-11, 13-12 and 12-12, hence 3.
  const Case cases[] = {
      {"empty well", {18, 18, 18, 18, 18, 18, 18}, 6},
      {"steps of one either way", {10, 11, 10, 9, 10, 11, 12}, 6},
      {"steps of two", {10, 12, 10, 8, 10, 12, 14}, 0},
      {"mixed", {10, 11, 13, 12, 12, 18, 16}, 3},
      // Both reach above row 4: column c's surface is taken as row 4, and the
      // neighbour's real surface at row 2 is two rows higher.
      {"both filled up to row 2", {1, 1, 18, 18, 18, 18, 18}, 4},
      {"tall stacks meeting at row 4", {3, 3, 18, 18, 18, 18, 18}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(CountSmoothPairs(StackedWell(c.depths)), c.pairs) << c.what;
}

// Seven of the thirteen layouts match; two equal cells straight above or below the spot do not.
// IsMatchSpot takes the column before the row, CellAt the row before the column.
TEST(MeasuresTest, IsMatchSpotTestsExactlySevenPairs) {
  struct Case {
    const char* what;
    int r1, c1, r2, c2;  // offsets of two cells of colour 5 from (10, 4)
    bool match;
  };
  const Case cases[] = {
      {"middle of a falling diagonal", +1, +1, -1, -1, true},
      {"middle of a rising diagonal", +1, -1, -1, +1, true},
      {"left end of a row", 0, +1, 0, +2, true},
      {"right end of a row", 0, -1, 0, -2, true},
      {"upper end of a falling diagonal", +1, +1, +2, +2, true},
      {"lower end of a rising diagonal", -1, +1, -2, +2, true},
      {"middle of a row", 0, -1, 0, +1, true},
      {"two below", +1, 0, +2, 0, false},
      {"two above", -1, 0, -2, 0, false},
      {"above and below", -1, 0, +1, 0, false},
      {"lower end of a falling diagonal", -1, -1, -2, -2, false},
      {"upper end of a rising diagonal", +1, -1, +2, -2, false},
      {"not in line", 0, +1, +1, +2, false},
  };
  for (const Case& c : cases) {
    TWellGrid well = WellOf({});
    CellAt(well, 10 + c.r1, 4 + c.c1) = 5;
    CellAt(well, 10 + c.r2, 4 + c.c2) = 5;
    EXPECT_EQ(IsMatchSpot(well, 4, 10), c.match) << c.what;
    CellAt(well, 10 + c.r2, 4 + c.c2) = 6;
    EXPECT_FALSE(IsMatchSpot(well, 4, 10)) << c.what << " in two colours";
  }
}

TEST(MeasuresTest, IsMatchSpotSeesWallsAndTheGridEdgeAsNoColour) {
  TWellGrid walls;
  walls.fill(cellWall);
  EXPECT_FALSE(IsMatchSpot(walls, 4, 10)) << "walls are no colour";
  TWellGrid marks;
  marks.fill(cellMarked);
  EXPECT_TRUE(IsMatchSpot(marks, 4, 10)) << "only empty and wall are excluded";
  TWellGrid full;
  full.fill(2);
  EXPECT_TRUE(IsMatchSpot(full, 1, 1));
  // Places off the grid must give no match even when every cell has one colour; row 19 + 1 is the
  // first below the floor row.
  EXPECT_FALSE(IsMatchSpot(full, 255, 255));
  EXPECT_FALSE(IsMatchSpot(full, 8, 19 + 1));
}

class ChainScoreTest : public ::testing::Test {
 protected:
  // The message queue does not belong to one game, so leftovers of earlier tests are dropped
  // first.
  void SetUp() override { MessageQueue().Clear(); }
  TDrimmelGame game{1};
};

TEST_F(ChainScoreTest, ScoresTheChainAsTheLandingWouldAndLeavesItsEnd) {
  struct Case {
    const char* what;
    TLines well;
    std::uint8_t level;
    std::int32_t score;
    TLines after;
  };
  // In the three-pass case the 1s of row 16 go first. The 2 above them drops to row 16 and
  // completes a falling diagonal of 2s; once that is gone, the 3 in column 4 drops to row 18 and
  // completes 3, 3, 3 there.
  const Case cases[] = {
      {"empty well", {"......."}, 1, 0, {"......."}},
      {"no run", {"12.21.3", "3123123"}, 1, 0, {"12.21.3", "3123123"}},
      {"one run of three", {"4......", "111...."}, 1, 90, {".......", "4......"}},
      {"a shared cell counts once",
       {"3......", "3......", "333...."},
       1,
       225,
       {".......", ".......", "......."}},
      {"two passes at level 2",
       {"2......", "1......", "1......", "122...."},
       2,
       1080,
       {".......", ".......", ".......", "......."}},
      {"three passes of three",
       {".2.....", "111....", "4623...", "54323.."},
       1,
       1620,
       {".......", ".......", "46.....", "54....."}},
  };
  for (const Case& c : cases) {
    game.Well = WellOf(c.well);
    game.Level = c.level;
    EXPECT_EQ(ChainScore(game), c.score) << c.what;
    // The comparison starts at the row that puts the last drawn line on row 18: three lines start
    // at 19 - 3 = 16.
    EXPECT_EQ(LinesOf(game.Well, FloorRow - static_cast<int>(c.after.size())), c.after) << c.what;
  }
}

}  // namespace
