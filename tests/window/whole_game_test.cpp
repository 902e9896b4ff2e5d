// A whole game played to its end by scripted keys, checked as it goes.
#include <random>

#include "form_fixture.h"

namespace {

using WholeGameTest = FormFixture;

// Within one landing the k-th removed cell adds Level * k * pass * 15, and
// the pass starts at 1 and rises by at most one from cell to cell.
class ScoreFormulaCheck {
 public:
  void Observe(std::size_t landings, std::int32_t score, std::int32_t level) {
    if (landings != landings_) {
      landings_ = landings;
      removed_ = 0;
      pass_ = 1;
    }
    if (score == score_) return;
    const std::int32_t delta = score - score_;
    score_ = score;
    ++removed_;
    ++steps_;
    const std::int32_t unit = level * removed_ * 15;
    ASSERT_GT(delta, 0) << "the score only grows during a game";
    ASSERT_EQ(delta % unit, 0) << "cell " << removed_ << " added " << delta;
    const std::int32_t pass = delta / unit;
    ASSERT_TRUE(pass == pass_ || pass == pass_ + 1)
        << "cell " << removed_ << " scored in pass " << pass << " after pass " << pass_;
    pass_ = pass;
  }
  int Steps() const { return steps_; }

 private:
  std::size_t landings_ = 0;
  std::int32_t score_ = 0;
  std::int32_t removed_ = 0;
  std::int32_t pass_ = 1;
  int steps_ = 0;
};

TEST_F(WholeGameTest, ScriptedKeysPlayAGameToItsEndWithTheWellSoundAfterEveryStep) {
  StartGame();
  ScoreFormulaCheck formula;
  ProbeEachWait([&] {
    if (Game().Playing) formula.Observe(LandingTones(), Game().Score, Game().Level);
  });

  std::mt19937 script(kSeed);
  const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NUMPAD4, VK_NUMPAD6, VK_SPACE};
  int step = 0;
  for (; step < 20000 && Game().Playing; ++step) {
    const std::uint32_t pick = script() % 10;
    if (pick < std::size(keys)) {
      Press(keys[pick]);
    } else {
      Advance(20 + script() % 900);
    }
    ExpectWellAtRest("step " + std::to_string(step));
    if (HasFatalFailure()) return;
    ASSERT_EQ(Text(Form().lbLi), std::to_string(Game().Score)) << "step " << step;
  }

  EXPECT_FALSE(Game().Playing) << "the game ended within " << step << " steps";
  EXPECT_TRUE(Form().Label3->Visible());
  EXPECT_FALSE(Form().Timer1->Enabled());
  EXPECT_GT(formula.Steps(), 0) << "some cells were removed, so the formula was checked";
  EXPECT_EQ(formula.Steps(), int(RemovalTones())) << "one score step per removal tone";
  // The scripted game as recorded once: a change to the rules, the keys or
  // the timers changes what lands and scores.
  EXPECT_EQ(LandingTones(), 32u);
  EXPECT_EQ(Game().Score, 540);
}

}  // namespace
