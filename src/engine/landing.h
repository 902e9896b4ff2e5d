// The resolution of a landing: runs vanish cell by cell with their animation,
// sound and points, further passes follow while sinking cells form new runs,
// then the next figure enters.
#pragma once

#include <cstdint>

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

// What one landing removed: cells in all, and the passes that removed any.
struct TLandingResult {
  std::int32_t Removed = 0;
  std::int32_t Passes = 0;
};

// Runs after a figure has landed (gnLanded). Each removed cell earns
// Level * removed-so-far * pass * 15; six or more removed cells flash the
// bonus. Ends with BringNextFigure and the fall timer started.
TLandingResult ResolveLanding(TDrimmelGame& game, ILandingView& view);

// The points of one removed cell: the removed-so-far count includes it and
// runs on across passes; pass counts from 1.
std::int32_t LandingPoints(std::uint8_t level, std::int32_t removed, std::int32_t pass);
