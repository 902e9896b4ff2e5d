// The computer player's games without a window: the same engine calls the
// window makes on a landing, with a view that draws and waits for nothing.
#pragma once

#include <functional>

#include "autopilot/search.h"
#include "engine/landing.h"
#include "engine/level_counter.h"

class TNullLandingView : public ILandingView {
 public:
  void DrawWell() override {}
  void Delay(std::uint32_t) override {}
  void Beep(std::uint32_t, std::uint32_t) override {}
  void SetFallTimer(bool) override {}
  void ShowScore(std::int32_t) override {}
  void Bonus() override {}
};

using TGameHook = std::function<void(const TDrimmelGame&)>;

// Plays one game from NewGame to game over, the computer placing every
// figure. The hooks, when given, see the game just before each turn, just
// after it, and just after each landing has been resolved. Returns the
// figures placed.
inline int PlayHeadlessGame(TDrimmelGame& game, const TGameHook& beforeTurn,
                            const TGameHook& afterTurn = nullptr,
                            const TGameHook& afterLanding = nullptr) {
  TNullLandingView view;
  int figures = 0;
  std::int32_t ticks = 0;
  game.NewGame();
  while (game.Playing) {
    MessageQueue().Clear();
    if (beforeTurn) beforeTurn(game);
    AutopilotTurn(game);
    if (afterTurn) afterTurn(game);
    ++figures;
    bool landed = false;
    while (!landed) {
      landed = game.StepDown();
      CountLevelTick(game, ticks);
    }
    ResolveLanding(game, view);
    if (afterLanding) afterLanding(game);
  }
  MessageQueue().Clear();
  return figures;
}
