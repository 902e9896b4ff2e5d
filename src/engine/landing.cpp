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

TLandingResult ResolveLanding(TDrimmelGame& game, ILandingView& view) {
  const TLandingResult chain = PlayChain(
      game, game.ViewWell,
      [&] {
        view.SetFallTimer(false);
        view.DrawWell();  // the runs, shown in the marked colour
      },
      [&](std::int32_t points) {
        if (game.Sound) {
          view.Beep(4000, 5);
          view.Delay(15);
        } else {
          view.Delay(20);
        }
        game.ClearFigureCells();
        game.ComposeView(game.ViewWell, false);
        view.DrawWell();
        game.SetScore(AddPoints(game.Score, points));
        view.ShowScore(game.Score);
      });
  if (chain.Removed > kBonusAfter) view.Bonus();
  game.BringNextFigure();
  view.SetFallTimer(true);
  return chain;
}
