/*
 * Checks how FindRuns replaces lines of three or more equal colours with marks and how
 * CollapseStep takes the marks away, one per call. FindRuns must leave the same marks in the Well
 * and in the grid passed to it, and return whether it made one; the caller then repeats
 * CollapseStep until it returns false. Expected results come from drawn pictures and, for random
 * wells, from a slow second reading of the rule in MarkedCellByCell.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/game.h"
#include "support/set_figure.h"
#include "support/well_picture.h"

namespace {

struct RunCase {
  const char* what;
  TLines well;
  TLines marked;  // expected rows after FindRuns, same rows as `well`
};

// No game is started here: these operations work on the grids and the figure without one.
class RunsTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue().Clear(); }
  void TearDown() override { MessageQueue().Clear(); }
  TDrimmelGame game{1};
};

TEST_F(RunsTest, FindRunsMarksEveryLineOfThreeOrMore) {
  const RunCase cases[] = {
      {"horizontal three", {"..111.."}, {"..***.."}},
      {"two of a colour is no run", {"11.22.1"}, {"11.22.1"}},
      {"a broken line is no run", {"1121..."}, {"1121..."}},
      {"vertical three", {"2......", "2......", "2......"}, {"*......", "*......", "*......"}},
      {"falling diagonal", {"3......", ".3.....", "..3...."}, {"*......", ".*.....", "..*...."}},
      {"rising diagonal", {"......4", ".....4.", "....4.."}, {"......*", ".....*.", "....*.."}},
      {"row of seven", {"5555555"}, {"*******"}},
      {"four and then another colour", {"66661.."}, {"****1.."}},
      {"crossing runs share a cell",
       {"1......", "1......", "111...."},
       {"*......", "*......", "***...."}},
      {"runs of several colours at once",
       {"2....3.", "2...33.", "2..333."},
       {"*....*.", "*...**.", "*..***."}},
      {"diagonals ending at the walls",
       {"1.....1", ".1...1.", "..1.1..", "...1..."},
       {"*.....*", ".*...*.", "..*.*..", "...*..."}},
  };
  for (const RunCase& c : cases) {
    game.Well = WellOf(c.well);
    const TWellGrid before = game.Well;
    TWellGrid grid{};
    const bool found = game.FindRuns(grid);
    // WellOf fills from the bottom, so three lines begin at row 19 - 3 = 16.
    const int first = FloorRow - static_cast<int>(c.well.size());
    EXPECT_EQ(LinesOf(grid, first), c.marked) << c.what;
    EXPECT_EQ(game.Well, grid) << c.what << ": the Well holds the same marks";
    EXPECT_EQ(found, c.marked != c.well) << c.what;
    if (!found) {
      EXPECT_EQ(game.Well, before) << c.what;
    }
  }
}

TEST_F(RunsTest, VerticalRunOfNineIsMarkedWhole) {
  // The nine 6s lie in rows 9 to 17, more than one seven-cell reading covers. After nine steps the
  // 1 has sunk from row 8 to row 17, onto the 2.
  TLines well(9, "...6...");
  well.insert(well.begin(), "...1...");
  well.push_back("...2...");
  game.Well = WellOf(well);
  ASSERT_TRUE(game.FindRuns(game.TrialWell));
  TLines expected(9, "...*...");
  expected.insert(expected.begin(), "...1...");
  expected.push_back("...2...");
  EXPECT_EQ(LinesOf(game.Well, FloorRow - 11), expected);
  int removed = 0;
  while (game.CollapseStep(game.Well)) ++removed;
  EXPECT_EQ(removed, 9);
  EXPECT_EQ(LinesOf(game.Well, FloorRow - 2), (TLines{"...1...", "...2..."}));
}

TEST_F(RunsTest, RunsAreReadFromTheUnmarkedWell) {
  // Cell (18, 1) ends a vertical run and starts a horizontal one; the
  // horizontal scan must still see its colour.
  game.Well = WellOf({"4......", "4......", "444...."});
  TWellGrid grid = WellOf({});
  // If the vertical scan's marks were visible to the horizontal one, the bottom row would read
  // "*44", only two of a colour, and its run would be missed.
  ASSERT_TRUE(game.FindRuns(grid));
  EXPECT_EQ(LinesOf(grid, 16), (TLines{"*......", "*......", "***...."}));
}

TEST_F(RunsTest, ScansNeverReachOutsideTheGrid) {
  // Colours in the hidden row and against every edge, walls painted over.
  TWellGrid well;
  well.fill(3);
  game.Well = well;
  TWellGrid grid{};
  ASSERT_TRUE(game.FindRuns(grid));
  for (int r = 0; r < FloorRow; ++r) {
    for (int c = 1; c < WallCol; ++c) EXPECT_EQ(CellAt(grid, r, c), cellMarked) << r << "," << c;
  }
  // No direction moves to a lower column and no start lies in column 0, so this corner keeps its
  // colour.
  EXPECT_EQ(CellAt(grid, 19, 0), 3);
  int removed = 0;
  while (game.CollapseStep(grid)) ++removed;
  // Only the 19 rows and 7 columns inside the walls are removed, 133 cells. Marks that runs left
  // in the floor row or the right wall are not counted and do not keep the loop going.
  EXPECT_EQ(removed, 19 * 7);
}

// The rule read cell by cell: from every start cell, each of the four
// directions, up to seven cells of the start's colour, three or more marked.
TWellGrid MarkedCellByCell(const TWellGrid& well) {
  TWellGrid marked = well;
  // Right, down and the two diagonals to the right. The opposite directions would find the same
  // interior lines from their other end.
  const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
  for (int r = 0; r < FloorRow; ++r) {
    for (int c = 1; c < WallCol; ++c) {
      const std::uint8_t v = CellAt(well, r, c);
      // Without this, three empty cells in a line would count as a run.
      if (!IsColour(v)) continue;
      for (const auto& step : steps) {
        int length = 0;
        // InGrid comes first, because CellAt asserts it. A line longer than seven is covered by
        // several starts: nine cells need the starts at the first, second and third.
        while (length < 7 && InGrid(r + length * step[0], c + length * step[1]) &&
               CellAt(well, r + length * step[0], c + length * step[1]) == v) {
          ++length;
        }
        if (length < 3) continue;
        for (int k = 0; k < length; ++k)
          CellAt(marked, r + k * step[0], c + k * step[1]) = cellMarked;
      }
    }
  }
  return marked;
}

TEST_F(RunsTest, FindRunsAgreesWithTheRuleOnRandomGrids) {
  // Crowded wells of few colours (many crossing runs), sparse wells (mostly
  // none), and any codes anywhere, walls and hidden row included; the given
  // grid starts with leftovers that must not survive.
  struct Kind {
    const char* what;
    int fillPercent;
    int codes;  // cell codes drawn from 1..codes
    bool anywhere;
  };
  const Kind kinds[] = {
      {"crowded, two colours", 90, 2, false},
      {"sparse, six colours", 15, 6, false},
      {"any code anywhere", 70, cellWall, true},
      {"one colour anywhere", 60, 1, true},
  };
  // The fixed seed gives the same wells each time, so a failing trial can be repeated.
  std::mt19937 random(20240611);
  for (const Kind& kind : kinds) {
    for (int trial = 0; trial < 300; ++trial) {
      TWellGrid well = WellOf({});
      for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
          const bool interior = r < FloorRow && c > 0 && c < WallCol;
          if (!interior && !kind.anywhere) continue;
          const bool filled = static_cast<int>(random() % 100) < kind.fillPercent;
          CellAt(well, r, c) =
              filled ? static_cast<std::uint8_t>(1 + random() % kind.codes) : cellEmpty;
        }
      }
      game.Well = well;
      TWellGrid grid;
      for (std::uint8_t& cell : grid) cell = static_cast<std::uint8_t>(random() % 9);
      const TWellGrid expected = MarkedCellByCell(well);
      const bool found = game.FindRuns(grid);
      ASSERT_EQ(grid, expected) << kind.what << ", trial " << trial;
      ASSERT_EQ(game.Well, expected) << kind.what << ", trial " << trial;
      ASSERT_EQ(found, expected != well) << kind.what << ", trial " << trial;
    }
  }
}

TEST_F(RunsTest, CollapseRemovesTopmostThenLeftmostAndSinksTheStackAboveOnly) {
  game.Well = WellOf({
      "..2....",  // 12: above a gap, never moves
      ".......",
      "..1....",
      "..*.5..",  // 15
      "..3.*..",
      "..*.*..",  // 17
      ".....1.",
  });
  const TLines steps[] = {
      {"..2....", ".......", ".......", "..1.5..", "..3.*..", "..*.*..", ".....1."},
      {"..2....", ".......", ".......", "..1....", "..3.5..", "..*.*..", ".....1."},
      {"..2....", ".......", ".......", ".......", "..1.5..", "..3.*..", ".....1."},
      {"..2....", ".......", ".......", ".......", "..1....", "..3.5..", ".....1."},
  };
  for (const TLines& expected : steps) {
    // The first step removes (15, 3) and lets the 1 above it sink; the gap at row 13 holds the 2
    // back. In row 17 columns 3 and 5 are both marked, and column 3 goes first, taking the 3 and
    // the 1 down together.
    ASSERT_TRUE(game.CollapseStep(game.Well));
    EXPECT_EQ(LinesOf(game.Well, 12), expected);
  }
  const TWellGrid settled = game.Well;
  EXPECT_FALSE(game.CollapseStep(game.Well));
  EXPECT_EQ(game.Well, settled);
}

TEST_F(RunsTest, ClearFigureCellsEmptiesOnlyTheMatrix) {
  SetFigure(game.Figure, 3, 4, 2, 9);
  // Position and size stay as they were, so the figure can still be stepped or stamped but adds no
  // cell.
  game.ClearFigureCells();
  EXPECT_EQ(game.Figure.Cells, TFigureCells{});
  EXPECT_EQ(game.Figure.Col, 2);
  EXPECT_EQ(game.Figure.Row, 9);
  EXPECT_EQ(game.Figure.Width, 2);
  EXPECT_EQ(game.Figure.Height, 2);
}

#ifndef NDEBUG
// Marks written into the Well itself would let a later scan see an earlier
// scan's marks; no caller may ask for that.
TEST(RunsDeathTest, FindRunsRefusesTheWellAsItsGrid) {
  TDrimmelGame game{0};
  game.Well = WellOf({"111...."});
  EXPECT_DEATH(game.FindRuns(game.Well), "");
}
#endif

}  // namespace
