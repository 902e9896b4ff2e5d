#include "engine/landing.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kBonusAfter = 5;  // more removed cells than this flash the bonus

// A score near the top stays at the largest value instead of wrapping round.
std::int32_t AddPoints(std::int32_t score, std::int32_t points) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(
      std::int64_t{score} + points, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t LandingPoints(std::uint8_t level, std::int32_t removed, std::int32_t pass) {
  return level * removed * pass * 15;
}

TLandingResult ResolveLanding(TDrimmelGame& game, ILandingView& view) {
  std::int32_t removed = 0;
  std::int32_t pass = 0;
  while (game.FindRuns(game.ViewWell)) {
    view.SetFallTimer(false);
    view.DrawWell();  // the runs, shown in the marked colour
    ++pass;
    while (game.CollapseStep(game.Well)) {
      ++removed;
      if (game.Sound) {
        view.Beep(4000, 5);
        view.Delay(15);
      } else {
        view.Delay(20);
      }
      game.ClearFigureCells();
      game.ComposeView(game.ViewWell, false);
      view.DrawWell();
      game.SetScore(AddPoints(game.Score, LandingPoints(game.Level, removed, pass)));
      view.ShowScore(game.Score);
    }
  }
  if (removed > kBonusAfter) view.Bonus();
  game.BringNextFigure();
  view.SetFallTimer(true);
  return {removed, pass};
}
