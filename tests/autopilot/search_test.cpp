#include "autopilot/search.h"

#include <gtest/gtest.h>

#include "autopilot/measures.h"
#include "autopilot/positions.h"
#include "engine/random.h"
#include "support/set_figure.h"
#include "support/well_picture.h"

namespace {

const TFigureCells kSingle6 = {0, 6, 0, 0, 0, 0, 0, 0, 0};
const TFigureCells kSingle1 = {0, 1, 0, 0, 0, 0, 0, 0, 0};

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageQueue().Clear();
    Randomize(1);
    game.NewGame();
  }
  void TearDown() override { MessageQueue().Clear(); }

  // A running game at `level` whose figure has just entered at its home place.
  void Position(const TWellGrid& well, const TFigureCells& cells, std::uint8_t level = 1) {
    game.Well = well;
    game.Level = level;
    SetFigure(game.Figure, cells, 3, 1);
    TakeNotifications();
    wellBefore = well;
  }

  // The search left the Well as it found it and posted nothing.
  void ExpectWellRestored(const char* what) {
    EXPECT_EQ(game.Well, wellBefore) << what;
    EXPECT_TRUE(TakeNotifications().empty()) << what;
  }

  TDrimmelGame game{3};
  TWellGrid wellBefore{};
};

TEST_F(SearchTest, QuietGivesUpAtOnceOnAWellWithHoles) {
  Position(WellOf({"1......", "......."}), kStripedBar);
  game.SavedWell.fill(5);
  EXPECT_FALSE(SearchQuietMove(game));
  EXPECT_EQ(game.Figure.Cells, kStripedBar);
  EXPECT_EQ(game.Figure.Col, 3);
  EXPECT_EQ(game.Figure.Row, 1);
  EXPECT_EQ(game.SavedWell[100], 5) << "no copy taken";
  ExpectWellRestored("holes");
}

TEST_F(SearchTest, QuietTakesTheDeepestLandingTheRightmostOnATie) {
  // Columns 2 and 5 share the deepest surface; a strict comparison would
  // keep column 2.
  Position(StackedWell({12, 14, 12, 13, 14, 12, 12}), kSingle6);
  ASSERT_TRUE(SearchQuietMove(game));
  EXPECT_EQ(game.Figure.Col, 4);
  EXPECT_EQ(game.Figure.Row, 14);
  EXPECT_EQ(game.Figure.Cells, kSingle6) << "a single cell never turns";
  ExpectWellRestored("tie");
}

TEST_F(SearchTest, QuietKeepsTheStackOutOfRowNine) {
  struct Case {
    int depth;
    bool placed;
  };
  for (const Case c : {Case{9, false}, Case{10, true}}) {
    Position(StackedWell({c.depth, c.depth, c.depth, c.depth, c.depth, c.depth, c.depth}),
             kSingle6);
    EXPECT_EQ(SearchQuietMove(game), c.placed) << "depth " << c.depth;
    ExpectWellRestored("row nine");
  }
}

TEST_F(SearchTest, QuietStopsOnlyAboveTheThreePassChainScore) {
  // A single cell of colour 1 dropped into column 3 sets off three passes of
  // three cells (1620 points a level); the last cell of the second variant
  // stretches the third pass to four. Column 1, tried first, is quiet.
  const TLines exact = {".2.....", "11.....", "4623...", "54323.."};
  const TLines over = {".2.....", "11.....", "4623...", "543233."};
  struct Case {
    const char* what;
    TLines well;
    std::uint8_t level;
    bool placed;
  };
  const Case cases[] = {
      {"exactly the limit at level 1", exact, 1, true},
      {"exactly the limit at level 2", exact, 2, true},
      {"over the limit at level 1", over, 1, false},
      {"over the limit at level 2", over, 2, false},
  };
  for (const Case& c : cases) {
    Position(WellOf(c.well), kSingle1, c.level);
    EXPECT_EQ(SearchQuietMove(game), c.placed) << c.what;
    if (!c.placed) {
      EXPECT_EQ(game.Figure.Col, 3) << c.what;
      EXPECT_EQ(game.Figure.Row, 1) << c.what;
    }
    ExpectWellRestored(c.what);
  }
}

TEST_F(SearchTest, ScoringKeepsTheEarlierOfEqualScoresUnlessALaterOneRemovesAHole) {
  // A cell of colour 1 in column 3 or in column 5 completes a run of three.
  // Only the run in row 17 frees the gap under column 6, when there is one.
  struct Case {
    const char* what;
    TLines well;
    int col;
    int row;
  };
  const Case cases[] = {
      {"no hole: the earlier stays", {".....11", "11..243"}, 2, 18},
      {"a hole: the later replaces it", {".....11", "11..2.3"}, 4, 17},
  };
  for (const Case& c : cases) {
    Position(WellOf(c.well), kSingle1);
    ASSERT_TRUE(SearchScoringMove(game)) << c.what;
    EXPECT_EQ(game.Figure.Col, c.col) << c.what;
    EXPECT_EQ(game.Figure.Row, c.row) << c.what;
    ExpectWellRestored(c.what);
  }
}

TEST_F(SearchTest, ScoringFindsNothingWithoutARunOrAFreedHole) {
  Position(StackedWell({12, 14, 12, 13, 14, 12, 12}), kSingle6);
  EXPECT_FALSE(SearchScoringMove(game));
  EXPECT_EQ(game.Figure.Col, 3);
  EXPECT_EQ(game.Figure.Row, 1);
  ExpectWellRestored("nothing");
}

TEST_F(SearchTest, FittingAcceptsAMatchSpotOnlyAtToleranceTen) {
  // Column 7's floor cell ends a row of two 1s; column 6 beside it is not a
  // match spot. The last qualifying column wins.
  struct Case {
    std::uint8_t tolerance;
    int col;
    int row;
  };
  for (const Case c : {Case{1, 5, 17}, Case{9, 5, 17}, Case{10, 6, 18}}) {
    Position(WellOf({"....11."}), kSingle6);
    ASSERT_TRUE(SearchFittingMove(game, c.tolerance)) << int{c.tolerance};
    EXPECT_EQ(game.Figure.Col, c.col) << int{c.tolerance};
    EXPECT_EQ(game.Figure.Row, c.row) << int{c.tolerance};
    ExpectWellRestored("tolerance");
  }
}

// Whole turns on positions worked out by hand: which search places the
// figure, and where and how turned it ends. Matrices are row-major; the
// figure enters at column 3, row 1 (its middle column over well column 4).
TEST_F(SearchTest, TurnPlacesTheFigureWhereTheRulesSay) {
  const TFigureCells corner = {0, 1, 0, 2, 3, 0, 0, 0, 0};
  const TFigureCells cornerTurnedOnce = {0, 0, 0, 1, 3, 0, 0, 2, 0};    // counter-clockwise
  const TFigureCells cornerTurnedThrice = {0, 2, 0, 0, 3, 1, 0, 0, 0};  // counter-clockwise
  const TFigureCells stripedBarLying = {0, 0, 0, 4, 2, 1, 0, 0, 0};     // kStripedBar, 3 turns
  const TFigureCells bar145 = {0, 1, 0, 0, 4, 0, 0, 5, 0};
  const TFigureCells single2 = {0, 2, 0, 0, 0, 0, 0, 0, 0};
  const TFigureCells single3 = {0, 3, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* what;
    TWellGrid well;
    TFigureCells figure;
    std::uint8_t level;
    std::string_view pick;
    TFigureCells cells;
    int col, row;
  };
  const Case cases[] = {
      // Standing on its flat side, as it enters and after three turns, the
      // corner leaves no hole (the other two would hang a cell over one).
      // Each orientation starts its threshold again, so the last of these
      // wins, at its rightmost deepest place: column 5, cells in well
      // columns 6 and 7.
      {"an empty well", WellOf({}), corner, 1, "quiet", cornerTurnedThrice, 5, 17},
      // Column 1 would complete the 2s of row 14 (90 points: not quiet). The
      // threshold is the runner-up depth 11, which the cells landing on row
      // 11 (depth 12) pass; the deepest depth, 14, they would not.
      {"the quiet threshold is the runner-up depth",
       WellOf({".345612", ".612345", ".225612", "5612345", "2345612", "5612345", "2345612"}),
       single2, 1, "quiet", single2, 6, 11},
      // Columns 1 to 4 and 7 land equally deep; column 4's cell would start a
      // row of 1s and column 7's end one, so column 3 is the last taken.
      {"a match spot is passed over", WellOf({"....11."}), single2, 1, "quiet", single2, 2, 18},
      // The bar's last orientation (three turns) lies on row 17 at columns 1
      // to 4; column 7's stack keeps it off column 5. At column 4 its right
      // cell, a 1, sits diagonally above the 1 at (18, 7), which makes the
      // cell over its middle a match spot once the bar is in the well; the
      // test reads the well as it was before the move, so column 4 is taken.
      {"the match spot is judged on the well before the move",
       WellOf({"......3", "......4", "......6", "2352351"}), kStripedBar, 1, "quiet",
       stripedBarLying, 4, 16},
      // The lying bar's depth is its row + its height, 16 + 1; it is tested
      // at (column + 1, 16), above its middle cell. A depth of row + width,
      // 19, would test (6, 18), the cell after the two 6s, and pass over
      // column 5.
      {"the landing depth counts the figure's rows", WellOf({"2356623"}), kStripedBar, 1, "quiet",
       stripedBarLying, 5, 16},
      // Column 5 reaches row 2: nothing is quiet (row 9 is taken), and the
      // corner turns once at its home place but no further. Every search
      // after the first starts with it turned, and only the step down from
      // column 3 to column 4 takes it without a hole, at depth 15, the
      // deepest free depth.
      {"a turn refused at the home place",
       WellOf({"....6..", "....3..", "....6..", "....3..", "....6..", "....3..", "....6..",
               "....3..", "....6..", "....3..", "....6..", "....3..", "....6..", "561.3..",
               "2345612", "5612345", "2345612"}),
       corner, 1, "fitting1", cornerTurnedOnce, 3, 13},
      // Lying across columns 3 to 5, the bar's 1 completes row 15; columns 1
      // and 2 close up into runs of four: 90 + 1800 points, above 1620, so
      // the quiet search stops with the bar lying. That chain leaves holes
      // under the bar's far end, and nothing else scores. The fitting search
      // starts lying; the last orientation it tries is the bar standing as it
      // entered, and it takes column 7.
      {"the early stop leaves the figure turned",
       WellOf({"32.....", "32.....", "11.....", "32.6...", "32.3...", "65.4..."}), bar145, 1,
       "fitting1", bar145, 6, 16},
      // Nothing is quiet (row 9), nothing scores. Column 7 lands deepest, on
      // a spot that would end a row of 6s; columns 2 to 6 land at depth 13,
      // three rows short of the deepest free depth, 16.
      {"the fitting threshold is the deepest free depth",
       WellOf({"5......", "2......", "5......", "2......", "561234.", "234561.", "561234.",
               "234566.", "5612345", "2345612"}),
       kSingle1, 1, "fitting3", kSingle1, 5, 12},
      // Column 2 lands at depth 17 and raises the threshold to it; the other
      // columns, at depth 15, reach the deepest free depth 16 with the
      // tolerance but not 17.
      {"a fitting placement raises the threshold",
       WellOf({"5......", "2......", "5......", "2......", "5......", "2......", "5.12345",
               "2.45612", "5612345", "2345612"}),
       kSingle1, 1, "fitting1", kSingle1, 1, 16},
      // Column 3 reaches row 9: nothing is quiet. Columns 2 and 5 each
      // complete a column of 3s (90 points). Column 2's leaves no two
      // neighbouring columns within a row of each other, so the later, equal
      // column 5 is taken.
      {"the scoring search keeps a smooth pair",
       WellOf({"..1....", "..4....", "..1..4.", "..4..1.", "..12.4.", "..45.1.", "5312.4.",
               "234531.", "5612345", "2345612"}),
       single3, 1, "scoring", single3, 4, 15},
      // The hole stops the quiet search. Column 3 completes row 18; column 5
      // completes row 17 and so frees the hole, and a freed hole wins.
      {"a run that frees a hole", WellOf({".....11", "11..2.3"}), kSingle1, 1, "scoring", kSingle1,
       4, 17},
      // Columns 1 to 6 land at depth 19 and raise the threshold to it;
      // column 7, at 17, falls short even with the tolerance.
      {"a hole and no run", WellOf({"......2", "......."}), kSingle6, 1, "fitting1", kSingle6, 5,
       18},
      // Every standing place leaves neighbouring columns rows apart and every
      // lying one bridges a hole; four turns per search bring the bar round.
      {"nowhere to go", StackedWell(kHopelessDepths), kStripedBar, 1, "none", kStripedBar, 3, 1},
  };
  for (const Case& c : cases) {
    Position(c.well, c.figure, c.level);
    EXPECT_EQ(PickName(AutopilotTurn(game)), c.pick) << c.what;
    EXPECT_EQ(game.Figure.Cells, c.cells) << c.what;
    EXPECT_EQ(game.Figure.Col, c.col) << c.what;
    EXPECT_EQ(game.Figure.Row, c.row) << c.what;
    ExpectWellRestored(c.what);
  }
}

TEST_F(SearchTest, PickNamesCoverEveryTolerance) {
  EXPECT_EQ(PickName(TAutopilotPick::None), "none");
  EXPECT_EQ(PickName(TAutopilotPick::Scoring), "scoring");
  for (int t = 1; t <= 10; ++t) {
    const auto pick =
        static_cast<TAutopilotPick>(static_cast<int>(TAutopilotPick::Fitting1) + t - 1);
    EXPECT_EQ(PickName(pick), "fitting" + std::to_string(t));
  }
}

TEST_F(SearchTest, SearchesOnAnEndedGameTryOnlyTheHomePlace) {
  Position(WellOf({}), kSingle6);
  game.StopGame();
  TakeNotifications();
  // Undropped, the figure hangs over a column of holes.
  EXPECT_EQ(PickName(AutopilotTurn(game)), "none");
  EXPECT_EQ(game.Figure.Col, 3);
  EXPECT_EQ(game.Figure.Row, 1);
  ExpectWellRestored("ended game");
}

}  // namespace
