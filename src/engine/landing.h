// The resolution of a landing: runs vanish cell by cell with their animation,
// sound and points, further passes follow while sinking cells form new runs,
// then the next figure enters.
#pragma once

#include <cstdint>

#include "engine/chain.h"
#include "engine/game.h"

// What the landing needs from the window.
class ILandingView {
 public:
  virtual void DrawWell() = 0;                                  // paint ViewWell at once
  virtual void Delay(std::uint32_t ms) = 0;                     // blocking wait, game paused
  virtual void Beep(std::uint32_t freq, std::uint32_t ms) = 0;  // Hz, ms
  virtual void SetFallTimer(bool enabled) = 0;
  virtual void ShowScore(std::int32_t score) = 0;  // score label, window updated at once
  virtual void Bonus() = 0;

 protected:
  ~ILandingView() = default;
};

// Runs after a figure has landed (gnLanded): plays the chain (engine/chain.h)
// on screen, cell by cell, with its sound and points; six or more removed
// cells flash the bonus. Ends with BringNextFigure and the fall timer started.
TLandingResult ResolveLanding(TDrimmelGame& game, ILandingView& view);
