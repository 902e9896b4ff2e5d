// The computer player's move search. Each search tries every reachable column
// in each of four orientations of the Figure, plays the placement forward on
// the game's own grids (restoring Well after every trial), and on success
// moves and drops the figure to the chosen place. Nothing is posted and
// nothing allocated.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/game.h"

// A placement that sets off no run, leaves no hole and keeps the stack low.
bool SearchQuietMove(TDrimmelGame& game);
// The best-scoring placement that adds no holes, or one that removes holes.
bool SearchScoringMove(TDrimmelGame& game);
// A placement that adds no holes and lands within tolerance (1..10) rows of
// the deepest column.
bool SearchFittingMove(TDrimmelGame& game, std::uint8_t tolerance);

// Which search placed the figure in one turn.
enum class TAutopilotPick : std::uint8_t {
  None,
  Quiet,
  Scoring,
  Fitting1,  // Fitting1 + (t - 1) for tolerance t, up to Fitting10
  Fitting10 = Fitting1 + 9,
};

// One turn of the computer player, for the figure that has just entered:
// the quiet search, then the scoring one, then fitting with tolerance 1..10,
// up to the first that places the figure. The caller redraws afterwards.
TAutopilotPick AutopilotTurn(TDrimmelGame& game);

// "quiet", "scoring", "fitting1".."fitting10" or "none".
std::string_view PickName(TAutopilotPick pick);
