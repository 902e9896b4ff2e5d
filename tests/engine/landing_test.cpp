/*
 * Plays out what follows a landing and checks the order in which ResolveLanding asks the view to
 * draw, wait, beep and show the score. FakeView turns each request into a string, so a whole
 * sequence can be compared as a list. ResolveLanding marks runs, removes them cell by cell,
 * repeats while new runs form, and finishes with the timer on and an attempt to bring in the next
 * figure. Each removed cell adds 15 times the count removed so far, times the level, times the
 * pass number.
 */
#include "engine/landing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/random.h"
#include "support/set_figure.h"
#include "support/well_picture.h"

namespace {

using TCalls = std::vector<std::string>;
using TCodes = std::vector<WPARAM>;

// Records what the landing asks of the window, one string per call.
class FakeView : public ILandingView {
 public:
  explicit FakeView(const TDrimmelGame& game) : game_(game) {}
  void DrawWell() override {
    // Counting the marks still in ViewWell shows that the view was composed again before each
    // draw: a run of three gives 3, 2, 1, then a plain draw.
    int marks = 0;
    for (std::uint8_t cell : game_.ViewWell) marks += cell == cellMarked;
    calls.push_back(marks > 0 ? "draw " + std::to_string(marks) + " marked" : "draw");
  }
  void Delay(std::uint32_t ms) override { calls.push_back("delay " + std::to_string(ms)); }
  void Beep(std::uint32_t freq, std::uint32_t ms) override {
    calls.push_back("beep " + std::to_string(freq) + " " + std::to_string(ms));
  }
  void SetFallTimer(bool enabled) override { calls.push_back(enabled ? "timer on" : "timer off"); }
  void ShowScore(std::int32_t score) override { calls.push_back("score " + std::to_string(score)); }
  void Bonus() override { calls.push_back("bonus"); }

  TCalls calls;

 private:
  const TDrimmelGame& game_;
};

class LandingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageQueue().Clear();
    Randomize(5);
    game.NewGame();
  }
  void TearDown() override { MessageQueue().Clear(); }

  // The moment after a landing: the figure (a single cell, already part of
  // `well`) is still the current figure; the queue is empty.
  void LandedOn(const TLines& well, std::uint8_t level) {
    game.Well = well.empty() ? WellOf({}) : WellOf(well);
    // SetLevel posts a code of its own, so the queue is emptied after it.
    game.SetLevel(level);
    SetFigure(game.Figure, 2, 1, 3, 17);
    TakeNotifications();
  }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(view.calls.begin(), view.calls.end(), call));
  }

  TDrimmelGame game{9};
  // Holds a reference to game, so game must be declared first.
  FakeView view{game};
};

TEST_F(LandingTest, NoRunGivesNoPointsAndOnlyStartsTheTimer) {
  LandedOn({"...1..."}, 1);
  const TWellGrid well = game.Well;
  // Without a run the fall timer is not stopped first, so "timer off" is missing and only "timer
  // on" is recorded.
  ResolveLanding(game, view);
  EXPECT_EQ(view.calls, (TCalls{"timer on"}));
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.Well, well);
  EXPECT_EQ(TakeNotifications(), (TCodes{gnNextReady, gnFigureEntered}));
  EXPECT_EQ(game.Figure.Row, 1) << "the next figure has entered";
}

TEST_F(LandingTest, RunOfThreeVanishesCellByCellScoring15_45_90) {
  LandedOn({"..111.."}, 1);
  ResolveLanding(game, view);
  // clang-format off
  EXPECT_EQ(view.calls, (TCalls{
                            "timer off", "draw 3 marked",                 //
                            "delay 20", "draw 2 marked", "score 15",       //
                            "delay 20", "draw 1 marked", "score 45",       //
                            "delay 20", "draw", "score 90",                //
                            "timer on",
                        }));
  // clang-format on
  EXPECT_EQ(game.Score, 90);
  EXPECT_EQ(game.Well, WellOf({}));
  EXPECT_EQ(TakeNotifications(),
            (TCodes{gnScoreChanged, gnScoreChanged, gnScoreChanged, gnNextReady, gnFigureEntered}));
}

TEST_F(LandingTest, WithSoundEachCellBeepsAndWaitsTheRestOfItsStep) {
  LandedOn({"..111.."}, 1);
  game.Sound = true;
  ResolveLanding(game, view);
  // The 5 ms beep and the 15 ms delay add up to the 20 ms that a silent step waits.
  EXPECT_EQ(Count("beep 4000 5"), 3);
  EXPECT_EQ(Count("delay 15"), 3);
  EXPECT_EQ(Count("delay 20"), 0);
}

TEST_F(LandingTest, ScoresAndBonusFollowLevelRemovedAndPass) {
  // The three 1s go first; the 2 from row 15 then sinks to row 18 beside the other two and forms a
  // second run.
  const TLines twoPasses = {"2......", "1......", "1......", "122...."};
  struct Case {
    const char* what;
    TLines well;
    std::uint8_t level;
    std::int32_t score;
    int passes;
    bool bonus;
  };
  // Five cells at level 1 give 15 * (1 + 2 + 3 + 4 + 5) = 225 without a bonus; six bring it,
  // whether they go in one pass or in two. Two passes give 90 + 2 * 15 * (4 + 5 + 6) = 540,
  // doubled at level 2.
  const Case cases[] = {
      {"one run at level 1", {"..111.."}, 1, 90, 1, false},
      {"one run at level 3", {"..111.."}, 3, 270, 1, false},
      {"crossing runs, five cells in one pass",
       {"3......", "3......", "333...."},
       1,
       225,
       1,
       false},
      {"six in a row", {"444444."}, 1, 315, 1, true},
      {"a second pass of three at level 1", twoPasses, 1, 540, 2, true},
      {"a second pass of three at level 2", twoPasses, 2, 1080, 2, true},
  };
  for (const Case& c : cases) {
    view.calls.clear();
    game.SetScore(0);
    LandedOn(c.well, c.level);
    ResolveLanding(game, view);
    EXPECT_EQ(game.Score, c.score) << c.what;
    EXPECT_EQ(Count("timer off"), c.passes) << c.what;
    EXPECT_EQ(Count("bonus"), c.bonus ? 1 : 0) << c.what;
    EXPECT_EQ(view.calls.back(), "timer on") << c.what;
    EXPECT_EQ(game.Well, WellOf({})) << c.what;
  }
}

TEST_F(LandingTest, SecondPassCarriesTheRemovedCountOn) {
  LandedOn({"2......", "1......", "1......", "122...."}, 1);
  ResolveLanding(game, view);
  TCalls scores;
  for (const std::string& call : view.calls) {
    if (call.rfind("score", 0) == 0) scores.push_back(call);
  }
  // 15, 30, 45 in pass 1; then 2 * 15 * 4, 5, 6 in pass 2.
  EXPECT_EQ(scores,
            (TCalls{"score 15", "score 45", "score 90", "score 210", "score 360", "score 540"}));
  EXPECT_EQ(view.calls[view.calls.size() - 2], "bonus");
}

// The fall tick and the keys redraw the well with the falling figure in it.
// Once the landed figure's cells begin to vanish, such a view must show only
// the Well, or the vanished cells would appear again.
TEST_F(LandingTest, TheLandedFigureAddsNothingToAViewOnceItsCellsVanish) {
  class FigureView : public FakeView {
   public:
    explicit FigureView(TDrimmelGame& g) : FakeView(g), engine_(g) {}
    // ShowScore is called after each cell is removed, which makes it the moment to compose a view
    // with the figure, as a fall tick would.
    void ShowScore(std::int32_t score) override {
      FakeView::ShowScore(score);
      TWellGrid withFigure{};
      engine_.ComposeView(withFigure, true);
      frames.push_back(LinesOf(withFigure, 18).front());
    }
    TLines frames;  // row 18 after each removed cell

   private:
    TDrimmelGame& engine_;
  };
  LandedOn({"..111.."}, 1);
  SetFigure(game.Figure, 2, 1, 3, 18);  // the run's middle cell
  FigureView figureView(game);
  ResolveLanding(game, figureView);
  // The figure's cell is in column 4 and is the second to vanish. Had the figure kept it, the
  // first two frames would read "...1*..".
  EXPECT_EQ(figureView.frames, (TLines{"...**..", "....*..", "......."}));
}

TEST_F(LandingTest, AScoreNearTheTopStaysAtTheLargestValue) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  LandedOn({"..111.."}, 1);
  // A plain 32-bit sum would overflow on the third cell: the room left is 50, and 15 + 30 + 45 is
  // 90.
  game.SetScore(kTop - 50);
  ResolveLanding(game, view);
  EXPECT_EQ(game.Score, kTop);
  TCalls scores;
  for (const std::string& call : view.calls) {
    if (call.rfind("score", 0) == 0) scores.push_back(call);
  }
  // 15 and 30 still fit below the top; the last cell's 45 would pass it.
  EXPECT_EQ(scores, (TCalls{"score " + std::to_string(kTop - 35),
                            "score " + std::to_string(kTop - 5), "score " + std::to_string(kTop)}));
}

TEST_F(LandingTest, TimerStartsEvenWhenTheNextFigureHasNoRoom) {
  TLines well(18, ".......");
  // Eighteen lines end at row 18, so this first one is row 1 and its cell lies at (1, 4). The gap
  // below keeps it there while the run at row 18 is removed.
  well[0] = "...5...";  // the entry cell of every shape
  well[17] = "..111..";
  LandedOn(well, 1);
  ResolveLanding(game, view);
  EXPECT_EQ(view.calls.back(), "timer on");
  EXPECT_FALSE(game.Playing);
  const TCodes codes = TakeNotifications();
  // Score codes come first and are not compared; the size check keeps codes.end() - 3 within the
  // list.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(TCodes(codes.end() - 3, codes.end()),
            (TCodes{gnNextReady, gnPlayingChanged, gnGameOver}));
}

}  // namespace
