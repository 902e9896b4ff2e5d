// The game's time: the lock delay after a drop, the level rise, the pause and
// the blocking wait.
#include <algorithm>
#include <string>

#include "form_fixture.h"

namespace {

using TimersTest = FormFixture;

const TFigureCells kBar = {0, 1, 0, 0, 2, 0, 0, 3, 0};

class LockDelayTest : public FormFixture {
 protected:
  // Starts a game whose fall interval is `interval`, drops a bar, and returns
  // the clock at the drop.
  std::uint64_t DropWithInterval(std::int32_t interval) {
    StartGame();
    Game().SetInterval(interval);
    Settle();
    EXPECT_EQ(Form().Timer1->Interval(), UINT(interval));
    SetFigure(kBar, 1, 3);
    const std::uint64_t dropped = Now();
    Press(VK_SPACE);
    return dropped;
  }
};

struct TLockCase {
  std::int32_t interval;
  int tick;  // 20 ms lock-delay ticks until the lock
};

class LockWithoutKeysTest : public LockDelayTest,
                            public ::testing::WithParamInterface<TLockCase> {};

// The counter runs 1, 2, 4, 7, 13, 23, 41, 74, 133, 239, 430, 774, 1393 and
// the figure locks on the first value above the fall interval.
TEST_P(LockWithoutKeysTest, LocksOnTheTickThatPassesTheInterval) {
  const TLockCase c = GetParam();
  const std::uint64_t dropped = DropWithInterval(c.interval);
  Advance(c.tick * 20 - 1);
  EXPECT_EQ(LandingTones(), 0u) << "not locked before that tick";
  Advance(1);
  ASSERT_EQ(LandingTones(), 1u);
  EXPECT_EQ(Tones(4000, 15)[0].Start - dropped, std::uint64_t(c.tick * 20));
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_FALSE(Form().Timer3->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Intervals, LockWithoutKeysTest,
                         ::testing::Values(TLockCase{1000, 12}, TLockCase{930, 12},
                                           TLockCase{774, 12}, TLockCase{773, 11},
                                           TLockCase{239, 10}, TLockCase{160, 9}),
                         [](const auto& tc) {
                           return "Interval" + std::to_string(tc.param.interval) + "ms";
                         });

TEST_F(LockDelayTest, AKeyBeforeEveryTickKeepsTheFigureMovable) {
  DropWithInterval(930);
  for (int tick = 0; tick < 100; ++tick) {
    Press('Z');  // any key that gets past the guards counts, with or without a command
    Advance(20);
  }
  EXPECT_EQ(LandingTones(), 0u);
  EXPECT_EQ(Form().GraceCount, 1u);
  Press(VK_LEFT);
  EXPECT_EQ(Game().Figure.Col, 2) << "still movable after two seconds";
  // The next tick takes the key; twelve more without one lock the figure.
  Advance(13 * 20 - 1);
  EXPECT_EQ(LandingTones(), 0u);
  Advance(1);
  EXPECT_EQ(LandingTones(), 1u);
}

TEST_F(LockDelayTest, AFigureMovedOverAGapFallsOnWithTheFallTicks) {
  StartGame();
  SetWell({{18, 1, 4}, {17, 1, 5}, {16, 1, 6}});
  SetFigure(kBar, 1, 0);  // in column 1, above the stack
  Press(VK_SPACE);
  EXPECT_EQ(Game().Figure.Row, 13);
  Press(VK_RIGHT);  // over the empty column 2; the first tick takes the key
  Advance(13 * 20);
  EXPECT_EQ(LandingTones(), 0u) << "the lock tick moved it one row down instead";
  EXPECT_EQ(Game().Figure.Row, 14);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_FALSE(Form().Timer3->Enabled());
}

TEST_F(TimersTest, TheLevelRisesOnEvery55thFallTickUpTo12) {
  struct Case {
    bool playing;
    std::uint8_t level;
    std::int32_t ticksBefore;
    std::uint8_t levelAfter;
    std::int32_t ticksAfter;
  };
  const Case cases[] = {
      {false, 1, 54, 1, 55},   // no game: counted, never reset
      {true, 1, 53, 1, 54},    // the 54th tick: not yet
      {true, 1, 54, 2, 0},     // the 55th tick: level 2, count from 0
      {true, 11, 54, 12, 0},   // the last rise
      {true, 12, 54, 12, 55},  // at 12 the count goes on
      {true, 12, 900, 12, 901},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << int(c.level) << ", " << c.ticksBefore
                                      << " ticks, playing " << c.playing);
    if (c.playing && !Game().Playing) StartGame();
    Game().SetLevel(c.level);
    Settle();
    Form().LevelTicks = c.ticksBefore;
    Advance(Form().Timer1->Interval());
    EXPECT_EQ(Form().LevelTicks, c.ticksAfter);
    EXPECT_EQ(Game().Level, c.levelAfter);
    EXPECT_EQ(Text(Form().lbLe), std::to_string(c.levelAfter));
  }
}

TEST_F(TimersTest, FallTicksCountFromTheGameStart) {
  Advance(3000);
  EXPECT_EQ(Form().LevelTicks, 3) << "ticks before the first game are counted too";
  StartGame();
  EXPECT_EQ(Form().LevelTicks, 0);
  Advance(930 * 2);
  EXPECT_EQ(Form().LevelTicks, 2);
  EXPECT_EQ(Game().Figure.Row, 3);
}

TEST_F(TimersTest, APausedGameStandsStillUntilAKey) {
  StartGame();
  Press('P');
  const std::uint8_t row = Game().Figure.Row;
  const std::int32_t ticks = Form().LevelTicks;
  Advance(10'000);
  EXPECT_EQ(Game().Figure.Row, row);
  EXPECT_EQ(Form().LevelTicks, ticks);
  Press('Z');
  EXPECT_FALSE(Game().Paused);
  Advance(930);
  EXPECT_EQ(Game().Figure.Row, row + 1);
}

TEST_F(TimersTest, DelayWaitsWithTheGamePausedAndHandlesNoMessages) {
  StartGame();
  std::vector<bool> pausedDuring;
  ProbeEachWait([&] { pausedDuring.push_back(Game().Paused); });
  Sim().PressKey(VK_LEFT);  // queued: handled only after the wait
  const std::uint8_t col = Game().Figure.Col;
  const std::uint64_t start = Now();
  Form().Delay(200);
  EXPECT_EQ(Now() - start, 200u);
  EXPECT_FALSE(Game().Paused) << "resumed afterwards";
  ASSERT_FALSE(pausedDuring.empty());
  EXPECT_EQ(std::count(pausedDuring.begin(), pausedDuring.end(), false), 0);
  EXPECT_EQ(Game().Figure.Col, col) << "the key waited";
  Settle();
  EXPECT_EQ(Game().Figure.Col, col - 1);
}

TEST_F(TimersTest, DelayEndsAtOnceWhenItsEndWouldPassTheTickCountWrap) {
  StartGame();
  Sim().SetClock(0xFFFFFFFFull - 100);
  const std::uint64_t start = Now();
  Form().Delay(200);
  EXPECT_EQ(Now(), start);
  EXPECT_FALSE(Game().Paused);
}

TEST_F(TimersTest, DelayAlsoEndsAPauseThatWasThereBefore) {
  StartGame();
  Press('P');
  Form().Delay(50);
  EXPECT_FALSE(Game().Paused);
}

}  // namespace
