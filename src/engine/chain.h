// The chain a landing sets off, and what each removed cell scores: one rule
// for the landing that plays it on screen and for the computer player that
// plays it ahead in its head.
#pragma once

#include <cstdint>

#include "engine/game.h"

// What one chain removed: cells in all, and the passes that removed any.
struct TLandingResult {
  std::int32_t Removed = 0;
  std::int32_t Passes = 0;
};

// The points of one removed cell: the removed-so-far count includes it and
// runs on across passes; pass counts from 1.
inline std::int32_t LandingPoints(std::uint8_t level, std::int32_t removed, std::int32_t pass) {
  return level * removed * pass * 15;
}

// Plays the chain of the Well: while FindRuns marks runs in `marks`, a new
// pass, told to onPass(); then each CollapseStep of the Well removes one
// cell, told to onCell(points) with the cell's LandingPoints at game.Level.
template <class TOnPass, class TOnCell>
TLandingResult PlayChain(TDrimmelGame& game, TWellGrid& marks, TOnPass onPass, TOnCell onCell) {
  TLandingResult chain;
  while (game.FindRuns(marks)) {
    ++chain.Passes;
    onPass();
    while (game.CollapseStep(game.Well)) {
      ++chain.Removed;
      onCell(LandingPoints(game.Level, chain.Removed, chain.Passes));
    }
  }
  return chain;
}
