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

TEST_F(SearchTest, TurnReportsWhichSearchPlacedTheFigure) {
  struct Case {
    const char* what;
    TWellGrid well;
    TFigureCells figure;
    std::string_view pick;
  };
  const Case cases[] = {
      {"an empty well", WellOf({}), kSingle6, "quiet"},
      {"a hole that a run frees", WellOf({".....11", "11..2.3"}), kSingle1, "scoring"},
      {"a hole and no run", WellOf({"......2", "......."}), kSingle6, "fitting1"},
      {"nowhere to go", StackedWell(kHopelessDepths), kStripedBar, "none"},
  };
  for (const Case& c : cases) {
    Position(c.well, c.figure);
    EXPECT_EQ(PickName(AutopilotTurn(game)), c.pick) << c.what;
    ExpectWellRestored(c.what);
  }
  EXPECT_EQ(game.Figure.Col, 3) << "an unplaced figure stays at home";
  EXPECT_EQ(game.Figure.Row, 1);
  EXPECT_EQ(game.Figure.Cells, kStripedBar) << "four turns bring the bar back round";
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
