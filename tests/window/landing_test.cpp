// Landings as the player sees them: tones, the vanishing cells, the score,
// the bonus flash, and the notifications that follow.
#include <algorithm>
#include <tuple>

#include "form_fixture.h"

namespace {

struct TFrame {
  std::uint64_t At;
  std::string Score;
  bool Bonus;
  bool GameOver;
  TWellGrid Well;
};

class LandingTest : public FormFixture {
 protected:
  // Records what a player could see change while the program waits, also
  // inside the landing animation: one frame per change.
  void RecordFrames() {
    ProbeEachWait([this] {
      TFrame f{Now(), Text(Form().lbLi), Form().LBBonus->Visible(), Form().Label3->Visible(),
               Game().Well};
      const bool changed = frames_.empty() || frames_.back().Score != f.Score ||
                           frames_.back().Bonus != f.Bonus ||
                           frames_.back().GameOver != f.GameOver || frames_.back().Well != f.Well;
      if (changed) frames_.push_back(f);
      if (RemovalTones() == 1 && firstRemoval_.empty()) {
        for (const TCell& c : marked_) firstRemoval_.push_back(CellPixel(c.Row, c.Col));
      }
    });
  }

  // Starts a game, fills the well, puts the figure's matrix with its column 1
  // over well column col, drops it, and lets the landing play out.
  void LandOn(const std::vector<TCell>& well, const TFigureCells& figure, int col) {
    StartGame();
    SetWell(well);
    SetFigure(figure, 1, col - 1);
    Press(VK_SPACE);
    Advance(2000);
  }

  std::vector<std::string> Scores() const {
    std::vector<std::string> scores;
    for (const TFrame& f : frames_) {
      if (scores.empty() || scores.back() != f.Score) scores.push_back(f.Score);
    }
    return scores;
  }

  // Times at which the bonus label appeared or disappeared.
  std::vector<std::uint64_t> BonusChanges() const {
    std::vector<std::uint64_t> changes;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
      if (frames_[i].Bonus != frames_[i - 1].Bonus) changes.push_back(frames_[i].At);
    }
    return changes;
  }

  // The cells that emptied, in order, for wells where nothing sinks.
  std::vector<std::pair<int, int>> Vanished() const {
    std::vector<std::pair<int, int>> cells;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
      for (int r = 1; r < FloorRow; ++r) {
        for (int c = 1; c < WallCol; ++c) {
          const bool wasFull = CellAt(frames_[i - 1].Well, r, c) != cellEmpty;
          const bool isEmpty = CellAt(frames_[i].Well, r, c) == cellEmpty;
          if (wasFull && isEmpty) cells.emplace_back(r, c);
        }
      }
    }
    return cells;
  }

  std::vector<TFrame> frames_;
  std::vector<TCell> marked_;  // cells whose screen pixels are taken at the first removal
  std::vector<std::uint32_t> firstRemoval_;
};

const TFigureCells kSingleRed = {0, 1, 0, 0, 0, 0, 0, 0, 0};
// The red row 17 vanishes; the stacks above sink and line up three yellow
// cells on a falling diagonal, the second pass: six cells, the bonus.
const std::vector<FormFixture::TCell> kTwoPasses = {{18, 1, 3}, {18, 2, 4}, {18, 3, 2}, {17, 1, 1},
                                                    {17, 2, 1}, {16, 1, 5}, {16, 2, 2}, {15, 1, 2}};

TEST_F(LandingTest, ALandingWithoutARunOnlyBringsTheNextFigure) {
  RecordFrames();
  LandOn({{18, 1, 2}}, kSingleRed, 3);
  EXPECT_EQ(LandingTones(), 1u);
  EXPECT_EQ(RemovalTones(), 0u);
  EXPECT_EQ(Scores(), std::vector<std::string>{"0"});
  EXPECT_EQ(CellAt(Game().Well, 18, 3), 1) << "the figure stays where it landed";
  EXPECT_TRUE(Game().Playing);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_EQ(BonusChanges().size(), 0u);
  EXPECT_LT(Game().Figure.Row, 4) << "the next figure has entered at the top";
}

// A rising diagonal: its cells lie in three rows, so the order shows.
TEST_F(LandingTest, ARunOfThreeVanishesTopmostFirstAboutTwentyMsApart) {
  marked_ = {{16, 3, 0}, {17, 2, 0}, {18, 1, 0}};
  RecordFrames();
  LandOn({{18, 1, 1}, {18, 2, 2}, {17, 2, 1}, {18, 3, 5}, {17, 3, 3}}, kSingleRed, 3);

  EXPECT_EQ(Vanished(), (std::vector<std::pair<int, int>>{{16, 3}, {17, 2}, {18, 1}}));
  EXPECT_EQ(Scores(), (std::vector<std::string>{"0", "15", "45", "90"}));
  EXPECT_EQ(Game().Score, 90);
  EXPECT_EQ(firstRemoval_, (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF}))
      << "the run shows white before its first cell vanishes";

  const auto removals = Tones(4000, 5);
  ASSERT_EQ(removals.size(), 3u);
  EXPECT_EQ(removals[1].Start - removals[0].Start, 20u);
  EXPECT_EQ(removals[2].Start - removals[1].Start, 20u);
  EXPECT_GE(removals[0].Start, Tones(4000, 15)[0].Start + 15) << "after the landing tone";
  // The cells that did not belong to the run stay, nothing above sank.
  EXPECT_EQ(CellAt(Game().Well, 18, 2), 2);
  EXPECT_EQ(CellAt(Game().Well, 18, 3), 5);
  EXPECT_EQ(CellAt(Game().Well, 17, 3), 3);
}

struct TChainCase {
  const char* name;
  std::vector<FormFixture::TCell> well;
  TFigureCells figure;
  std::vector<std::string> scores;
  int bonusFlashes;
};

class ChainTest : public LandingTest, public ::testing::WithParamInterface<TChainCase> {};

TEST_P(ChainTest, ScoresEachCellAndFlashesTheBonusFromSixCells) {
  const TChainCase& c = GetParam();
  RecordFrames();
  LandOn(c.well, c.figure, 3);
  EXPECT_EQ(Scores(), c.scores);
  EXPECT_EQ(Text(Form().lbLi), c.scores.back());
  EXPECT_EQ(RemovalTones(), c.scores.size() - 1);
  EXPECT_FALSE(Form().LBBonus->Visible());
  const auto changes = BonusChanges();
  ASSERT_EQ(changes.size(), std::size_t(c.bonusFlashes * 2));
  // Shown 80, 130 and 180 ms, hidden 70 ms in between.
  const std::uint64_t shown[] = {80, 130, 180};
  for (int i = 0; i < c.bonusFlashes; ++i) {
    EXPECT_EQ(changes[2 * i + 1] - changes[2 * i], shown[i]) << "flash " << i + 1;
    if (i > 0) {
      EXPECT_EQ(changes[2 * i] - changes[2 * i - 1], 70u) << "before flash " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Landings, ChainTest,
    ::testing::Values(
        TChainCase{"RunOfThree", {{18, 1, 1}, {18, 2, 1}}, kSingleRed, {"0", "15", "45", "90"}, 0},
        TChainCase{"FiveInARowNoBonus",
                   {{18, 1, 1}, {18, 2, 1}, {18, 4, 1}, {18, 5, 1}},
                   kSingleRed,
                   {"0", "15", "45", "90", "150", "225"},
                   0},
        TChainCase{
            "TwoPasses", kTwoPasses, kSingleRed, {"0", "15", "45", "90", "210", "360", "540"}, 3}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Without flashes only the look changes: the vanishing cells are a dim frame
// rather than white, the bonus stays up from the first flash's start to the
// last one's end, and the cells, the scores and every time are the same.
TEST_F(LandingTest, FewerFlashesKeepTheLandingsCellsScoresAndTimes) {
  struct TRun {
    std::vector<std::tuple<std::uint64_t, std::string, TWellGrid>> Play;  // score or cells changed
    std::vector<std::uint64_t> Bonus;
    std::vector<std::uint64_t> Tones;
    std::vector<std::uint32_t> Marked;  // the red run's cells as its first cell goes
  };
  std::vector<TRun> runs;
  for (const bool flashes : {true, false}) {
    TearDown();
    SetUp();
    Form().Settings.Flashes = flashes;
    frames_.clear();
    firstRemoval_.clear();
    marked_ = {{17, 1, 0}, {17, 2, 0}, {17, 3, 0}};
    RecordFrames();
    LandOn(kTwoPasses, kSingleRed, 3);
    TRun run{{}, BonusChanges(), {}, firstRemoval_};
    for (const TFrame& f : frames_) {
      if (run.Play.empty() || std::get<1>(run.Play.back()) != f.Score ||
          std::get<2>(run.Play.back()) != f.Well) {
        run.Play.emplace_back(f.At, f.Score, f.Well);
      }
    }
    for (const TSimTone& t : Sim().Tones()) run.Tones.push_back(t.Start);
    EXPECT_EQ(Game().Score, 540);
    runs.push_back(run);
  }
  const TRun& flashing = runs[0];
  const TRun& steady = runs[1];
  EXPECT_EQ(steady.Play, flashing.Play);
  EXPECT_EQ(steady.Tones, flashing.Tones);
  ASSERT_EQ(flashing.Bonus.size(), 6u);
  EXPECT_EQ(steady.Bonus,
            (std::vector<std::uint64_t>{flashing.Bonus.front(), flashing.Bonus.back()}));
  EXPECT_EQ(flashing.Marked, std::vector<std::uint32_t>(3, 0xFFFFFF));
  EXPECT_EQ(steady.Marked, std::vector<std::uint32_t>(3, 0x000000)) << "hollow, not white";
}

// The landing's notifications are handled after the landing: the score shows
// first, then the game ends, and the fall timer the landing restarted stops.
TEST_F(LandingTest, AScoringLandingThatEndsTheGameShowsTheScoreThenGameOver) {
  // Column 4, where every figure enters, is full up to row 1 without a run.
  std::vector<TCell> well = {{18, 1, 1}, {18, 2, 1}};
  for (int r = 1; r <= 18; ++r) well.push_back({r, 4, std::uint8_t(r % 2 == 0 ? 2 : 3)});
  RecordFrames();
  LandOn(well, kSingleRed, 3);

  EXPECT_FALSE(Game().Playing);
  EXPECT_TRUE(Form().Label3->Visible());
  EXPECT_FALSE(Form().Timer1->Enabled());
  EXPECT_FALSE(Form().Timer3->Enabled());
  auto over =
      std::find_if(frames_.begin(), frames_.end(), [](const TFrame& f) { return f.GameOver; });
  ASSERT_NE(over, frames_.end());
  ASSERT_NE(over, frames_.begin());
  EXPECT_EQ(over->Score, "90");
  EXPECT_EQ(std::prev(over)->Score, "90") << "the score was on screen before GAME OVER";
}

TEST_F(LandingTest, GameOverStopsBothTimersAlsoDuringALockDelay) {
  StartGame();
  Press(VK_SPACE);
  ASSERT_TRUE(Form().Timer3->Enabled());
  Press(VK_RETURN);
  EXPECT_FALSE(Form().Timer1->Enabled());
  EXPECT_FALSE(Form().Timer3->Enabled());
  EXPECT_TRUE(Form().Label3->Visible());
  EXPECT_EQ(Text(Form().Label3), "GAME OVER");
  Advance(5000);
  EXPECT_EQ(LandingTones(), 0u) << "nothing falls after the end";
}

// Five red rows open only in column 3: a red cell dropped there removes all
// 31 cells, 20 ms each, then flashes the bonus, about 1.4 s in all. A quit
// (a signal, the window's close button) at the first removal ends the program
// within a second all the same.
TEST_F(LandingTest, AQuitDuringALongLandingEndsTheProgramWithinASecond) {
  std::vector<TCell> well;
  for (int r = 14; r <= 18; ++r) {
    for (int c = 1; c < WallCol; ++c) {
      if (c != 3) well.push_back({r, c, 1});
    }
  }
  std::uint64_t closedAt = 0;
  ProbeEachWait([&] {
    if (closedAt == 0 && RemovalTones() == 1) {
      closedAt = Now();
      Sim().RequestClose();
    }
  });
  LandOn(well, kSingleRed, 3);
  ASSERT_NE(closedAt, 0u) << "the landing removed nothing";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_LE(Now() - closedAt, 1000u);
}

}  // namespace
