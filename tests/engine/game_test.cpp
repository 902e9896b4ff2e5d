/*
 * Drives TDrimmelGame through its calls and compares both its fields and the notification codes it
 * posts for its window. The fixture starts a game, puts a chosen figure in place of the drawn one
 * and empties the queue, so a test sees just the codes of the step it exercises. In the well
 * pictures the last line is row 18 and the first character is column 1. The bar and the single
 * cell fill column Col + 1, so Col 3 means column 4.
 */
#include "engine/game.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/random.h"
#include "support/set_figure.h"
#include "support/well_picture.h"

namespace {

constexpr HWND kWindow = 77;
// Shape numbers for SetFigure: the bar is one column wide and three rows high, the single fills
// one cell.
constexpr int kBar = 0, kSingle = 2;
using TCodes = std::vector<WPARAM>;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageQueue().Clear();
    Randomize(11);
  }
  void TearDown() override { MessageQueue().Clear(); }

  // A running game with an empty well and the given figure, queue emptied.
  void StartWith(int shape, std::uint8_t col, std::uint8_t row) {
    // NewGame draws a figure of its own and posts several codes, so the chosen figure is set after
    // it and the queue is emptied last.
    game.NewGame();
    SetFigure(game.Figure, shape, 1, col, row);
    TakeNotifications();
  }

  TDrimmelGame game{kWindow};
};

TEST_F(GameTest, CreatedWithItsInitialValues) {
  EXPECT_FALSE(game.Playing);
  EXPECT_FALSE(game.Paused);
  EXPECT_EQ(game.Interval, 0);
  EXPECT_EQ(game.Level, 0);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.NotifyWindow, kWindow);
  EXPECT_EQ(game.Well, WellOf({}));
  EXPECT_EQ(game.NextWell, WellOf({}));
  EXPECT_EQ(game.ViewWell, WellOf({}));
  EXPECT_EQ(game.Figure.Cells, TFigureCells{});
  EXPECT_FALSE(game.Sound);
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(GameTest, FirstNewGamePostsItsSequenceAndShowsTheFigure) {
  game.NewGame();
  TMsg msg;
  // The first message is taken whole to check its window and parameters. TakeNotifications then
  // returns the codes that remain, which is why the list below does not begin with this
  // gnIntervalChanged.
  ASSERT_TRUE(MessageQueue().Get(msg, 0));
  EXPECT_EQ(msg.hwnd, kWindow);
  EXPECT_EQ(msg.message, WM_USER);
  EXPECT_EQ(msg.lParam, 0);
  EXPECT_EQ(msg.wParam, gnIntervalChanged);
  EXPECT_EQ(TakeNotifications(), (TCodes{gnLevelChanged, gnScoreChanged, gnPlayingChanged,
                                         gnNextReady, gnIntervalChanged, gnStarted}));
  EXPECT_EQ(game.Interval, 930);
  EXPECT_EQ(game.Level, 1);
  EXPECT_EQ(game.Score, 0);
  EXPECT_TRUE(game.Playing);
  EXPECT_EQ(game.Figure.Col, 3);
  EXPECT_EQ(game.Figure.Row, 1);
  EXPECT_EQ(game.NextFigure.Col, 3);
  EXPECT_EQ(game.NextFigure.Row, 1);
  EXPECT_NE(CellAt(game.ViewWell, 1, 4), cellEmpty) << "every shape fills (1, 4)";
  EXPECT_EQ(game.Well, WellOf({})) << "the figure is not part of the well";
  TWellGrid expected = WellOf({});
  game.Figure.StampInto(expected);
  EXPECT_EQ(game.ViewWell, expected);
}

TEST_F(GameTest, LaterNewGamePostsIntervalOnlyWhenItChanges) {
  struct Case {
    const char* what;
    std::uint8_t levelAtEnd;
    TCodes expected;
  };
  const Case cases[] = {
      {"ended at level 1",
       1,
       {gnLevelChanged, gnScoreChanged, gnPlayingChanged, gnNextReady, gnStarted}},
      {"ended at level 5",
       5,
       {gnIntervalChanged, gnLevelChanged, gnScoreChanged, gnPlayingChanged, gnNextReady,
        gnIntervalChanged, gnStarted}},
  };
  for (const Case& c : cases) {
    game.NewGame();
    // SetLevel leaves the interval at 930. After level 5 the next NewGame posts gnIntervalChanged
    // twice: the interval leaves 930 before the level returns to 1 and is back at 930 before
    // gnStarted. After level 1 neither step changes it.
    game.SetLevel(c.levelAtEnd);
    game.StopGame();
    TakeNotifications();
    game.NewGame();
    EXPECT_EQ(TakeNotifications(), c.expected) << c.what;
    EXPECT_EQ(game.Interval, 930) << c.what;
    EXPECT_EQ(game.Score, 0) << c.what;
    game.StopGame();
  }
}

TEST_F(GameTest, GuardedOperationsDoNothingWhilePausedOrWithNoGame) {
  using TOp = std::function<void(TDrimmelGame&)>;
  const std::pair<const char*, TOp> ops[] = {
      {"StepDown", [](TDrimmelGame& g) { EXPECT_FALSE(g.StepDown()); }},
      {"ShiftFigure left", [](TDrimmelGame& g) { EXPECT_FALSE(g.ShiftFigure(shiftLeft)); }},
      {"ShiftFigure right", [](TDrimmelGame& g) { EXPECT_FALSE(g.ShiftFigure(shiftRight)); }},
      {"RotateFigure", [](TDrimmelGame& g) { g.RotateFigure(rotateCW); }},
      {"DropFigure", [](TDrimmelGame& g) { g.DropFigure(g.Well); }},
      {"BringNextFigure", [](TDrimmelGame& g) { g.BringNextFigure(); }},
  };
  for (bool paused : {true, false}) {
    for (const auto& [name, op] : ops) {
      TDrimmelGame g{kWindow};
      g.NewGame();
      // A bar in mid-well has room to fall, shift and turn, so an operation that ignored the guard
      // would show in the fields compared below.
      SetFigure(g.Figure, kBar, 2, 3, 5);
      if (paused) {
        g.SetPaused(true);
      } else {
        g.StopGame();
      }
      TakeNotifications();
      const TFigure figure = g.Figure;
      const TFigure next = g.NextFigure;
      const TWellGrid well = g.Well;
      op(g);
      const std::string what = std::string(name) + (paused ? " while paused" : " with no game");
      EXPECT_EQ(g.Figure.Cells, figure.Cells) << what;
      EXPECT_EQ(g.Figure.Col, figure.Col) << what;
      EXPECT_EQ(g.Figure.Row, figure.Row) << what;
      EXPECT_EQ(g.NextFigure.Cells, next.Cells) << what;
      EXPECT_EQ(g.Well, well) << what;
      EXPECT_TRUE(TakeNotifications().empty()) << what;
    }
  }
}

TEST_F(GameTest, SettersPostByTheirOwnRules) {
  game.NewGame();
  TakeNotifications();
  struct Case {
    const char* what;
    std::function<void(TDrimmelGame&)> op;
    TCodes expected;
  };
  // The cases share one game and run in order: 930 is the same interval only until the second case
  // sets 500. Interval, playing and pause post on a change; level and score post even for an
  // unchanged value.
  const Case cases[] = {
      {"same interval", [](TDrimmelGame& g) { g.SetInterval(930); }, {}},
      {"new interval", [](TDrimmelGame& g) { g.SetInterval(500); }, {gnIntervalChanged}},
      {"same level", [](TDrimmelGame& g) { g.SetLevel(1); }, {gnLevelChanged}},
      {"same score", [](TDrimmelGame& g) { g.SetScore(0); }, {gnScoreChanged}},
      {"same playing", [](TDrimmelGame& g) { g.SetPlaying(true); }, {}},
      {"same pause", [](TDrimmelGame& g) { g.SetPaused(false); }, {}},
      {"pause and resume",
       [](TDrimmelGame& g) {
         g.SetPaused(true);
         g.SetPaused(false);
       },
       {gnPauseChanged, gnPauseChanged}},
  };
  for (const Case& c : cases) {
    c.op(game);
    EXPECT_EQ(TakeNotifications(), c.expected) << c.what;
  }
  game.SetLevel(13);
  EXPECT_EQ(game.Level, 12);
  game.SetLevel(255);
  EXPECT_EQ(game.Level, 12);
}

TEST_F(GameTest, PauseNeedsAGameAndStopKeepsIt) {
  game.SetPaused(true);
  EXPECT_FALSE(game.Paused);
  EXPECT_TRUE(TakeNotifications().empty());

  // Playing was already false, so no gnPlayingChanged comes before gnGameOver; further down, with
  // a game running, both are posted.
  game.StopGame();
  EXPECT_EQ(TakeNotifications(), (TCodes{gnGameOver})) << "no game under way";

  game.NewGame();
  game.SetPaused(true);
  TakeNotifications();
  game.StopGame();
  EXPECT_EQ(TakeNotifications(), (TCodes{gnPlayingChanged, gnGameOver}));
  EXPECT_FALSE(game.Playing);
  EXPECT_TRUE(game.Paused);
}

TEST_F(GameTest, ShiftStopsAtColumnZeroWallsAndCells) {
  struct Case {
    const char* what;
    TWellGrid well;
    std::uint8_t col;
    std::uint8_t direction;
    bool moves;
  };
  // The bar fills rows 16 to 18. At Col 6 it stands in column 7, next to the wall in column 8; at
  // Col 3 a single cell at row 16, column 5 is enough to block it. A left shift from Col 0 must be
  // refused, or the unsigned byte would wrap to 255.
  const Case cases[] = {
      {"left from column 0", WellOf({}), 0, shiftLeft, false},
      {"left to column 0, the cells beside the wall", WellOf({}), 1, shiftLeft, true},
      {"right into the right wall", WellOf({}), 6, shiftRight, false},
      {"right onto a cell", WellOf({"....1..", ".......", "......."}), 3, shiftRight, false},
      {"unknown direction", WellOf({}), 3, 2, false},
  };
  for (const Case& c : cases) {
    StartWith(kBar, c.col, 16);
    game.Well = c.well;
    const bool moved = game.ShiftFigure(c.direction);
    EXPECT_EQ(moved, c.moves) << c.what;
    const int expectedCol = !c.moves ? c.col : c.direction == shiftLeft ? c.col - 1 : c.col + 1;
    EXPECT_EQ(game.Figure.Col, expectedCol) << c.what;
    EXPECT_EQ(game.Figure.Row, 16) << c.what;
    EXPECT_TRUE(TakeNotifications().empty()) << c.what;
    game.StopGame();
  }
}

TEST_F(GameTest, RefusedRotationLeavesTheFigure) {
  // The bar stands beside the left wall, where the turn is refused although the well is empty.
  // Moved to column 3, the same bar turns and is three wide.
  StartWith(kBar, 0, 5);
  const TFigure before = game.Figure;
  game.RotateFigure(rotateCW);
  EXPECT_EQ(game.Figure.Cells, before.Cells);
  EXPECT_EQ(game.Figure.Width, 1);
  game.Figure.Col = 3;
  game.RotateFigure(rotateCCW);
  EXPECT_EQ(game.Figure.Width, 3);
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(GameTest, DropGoesStraightDownAndLandsOnTheNextStep) {
  StartWith(kBar, 3, 1);
  game.Well = WellOf({"...1...", "...2..."});  // column 4 filled at rows 17, 18
  game.DropFigure(game.Well);
  EXPECT_EQ(game.Figure.Row, 14);
  game.DropFigure(game.Well);
  EXPECT_EQ(game.Figure.Row, 14) << "already resting";
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(CellAt(game.Well, 16, 4), cellEmpty) << "a drop writes nothing";

  // StepDown returns true when the figure cannot move, and it is this call that writes the bar
  // into the Well and posts gnLanded.
  EXPECT_TRUE(game.StepDown());
  EXPECT_EQ(TakeNotifications(), (TCodes{gnLanded}));
  EXPECT_EQ(LinesOf(game.Well, 14),
            (TLines{"...1...", "...1...", "...1...", "...1...", "...2..."}));
  EXPECT_EQ(game.Figure.Row, 14) << "the landed figure stays until the next one enters";
}

TEST_F(GameTest, StepDownMovesOneRowUntilItCannot) {
  StartWith(kSingle, 3, 16);
  // False means that the figure moved. The single fits down to row 18; the third call meets the
  // floor at row 19 and lands.
  EXPECT_FALSE(game.StepDown());
  EXPECT_EQ(game.Figure.Row, 17);
  EXPECT_FALSE(game.StepDown());
  EXPECT_EQ(game.Figure.Row, 18);
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_TRUE(game.StepDown());
  EXPECT_EQ(TakeNotifications(), (TCodes{gnLanded}));
}

TEST_F(GameTest, EmptiedFigureAtTheLastRowLandsInsteadOfWrapping) {
  // Without cells nothing can block the figure, not even below the grid, so it falls until its row
  // byte is 255. One more row would wrap to 0, so StepDown must report a landing, which here
  // stamps nothing.
  StartWith(kSingle, 3, 250);
  game.ClearFigureCells();
  game.DropFigure(game.Well);
  EXPECT_EQ(game.Figure.Row, 255);
  EXPECT_TRUE(game.StepDown());
  EXPECT_EQ(game.Figure.Row, 255);
  EXPECT_EQ(game.Well, WellOf({}));
}

TEST_F(GameTest, NextFigureEntersWithTheLevelsInterval) {
  game.NewGame();
  // SetLevel holds 13 at 12 but leaves the interval alone; BringNextFigure is what moves it from
  // 930 to level 12's 160.
  game.SetLevel(13);
  TakeNotifications();
  const TFigure next = game.NextFigure;
  game.BringNextFigure();
  EXPECT_EQ(TakeNotifications(), (TCodes{gnIntervalChanged, gnNextReady, gnFigureEntered}));
  EXPECT_EQ(game.Interval, 160);
  EXPECT_EQ(game.Figure.Cells, next.Cells);
  EXPECT_EQ(game.Figure.Col, 3);
  EXPECT_EQ(game.Figure.Row, 1);
  EXPECT_TRUE(game.Playing);
}

TEST_F(GameTest, GameEndsWhenTheNextFigureHasNoRoom) {
  game.NewGame();
  CellAt(game.Well, 1, 4) = 3;  // every shape fills (1, 4) at the entry place
  TakeNotifications();
  const TFigure next = game.NextFigure;
  // The blocked figure still becomes the current one at row 1, but gnPlayingChanged and gnGameOver
  // take the place of gnFigureEntered. At level 1 the interval is already 930, so no interval code
  // is posted.
  game.BringNextFigure();
  EXPECT_EQ(TakeNotifications(), (TCodes{gnNextReady, gnPlayingChanged, gnGameOver}));
  EXPECT_FALSE(game.Playing);
  EXPECT_EQ(game.Figure.Cells, next.Cells);
  EXPECT_EQ(game.Figure.Row, 1);
}

TEST_F(GameTest, ComposeViewCopiesTheWellAndStampsTheFigureOnRequest) {
  StartWith(kSingle, 3, 10);
  game.Well = WellOf({"1......"});
  game.ComposeView(game.ViewWell, false);
  EXPECT_EQ(game.ViewWell, game.Well);
  game.ComposeView(game.ViewWell, true);
  EXPECT_EQ(CellAt(game.ViewWell, 10, 4), 1);
  EXPECT_EQ(CellAt(game.Well, 10, 4), cellEmpty);
  // Source and target are the same grid here, so the copy changes nothing and only the stamp
  // remains.
  game.ComposeView(game.Well, true);
  EXPECT_EQ(CellAt(game.Well, 10, 4), 1) << "composing into the Well itself lands the figure there";
}

TEST_F(GameTest, MoveFigureToIsAFitTestedJumpWithNoGuard) {
  // No game was started, yet the jump works. Col 7 would put the bar into the wall in column 8,
  // and row 17 would take its third cell into floor row 19; a refusal keeps the old place.
  SetFigure(game.Figure, kBar, 2, 3, 1);
  EXPECT_TRUE(game.MoveFigureTo(game.Well, 5, 12));
  EXPECT_EQ(game.Figure.Col, 5);
  EXPECT_EQ(game.Figure.Row, 12);
  EXPECT_FALSE(game.MoveFigureTo(game.Well, 7, 12));
  EXPECT_FALSE(game.MoveFigureTo(game.Well, 5, 17));
  EXPECT_EQ(game.Figure.Col, 5);
  EXPECT_EQ(game.Figure.Row, 12);
}

}  // namespace
