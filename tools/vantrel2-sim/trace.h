// The trace of a simulated run: one JSON object per line. A turn is written
// in two halves, the position before the searches and what they chose.
#pragma once

#include <cstdint>
#include <ostream>

#include "autopilot/search.h"
#include "engine/game.h"
#include "engine/landing.h"

void TraceTurnStart(std::ostream& out, int gameNumber, const TDrimmelGame& game);
void TraceTurnEnd(std::ostream& out, TAutopilotPick pick, const TDrimmelGame& game);
void TraceLanding(std::ostream& out, int gameNumber, const TDrimmelGame& game,
                  const TWellGrid& wellBefore, std::int32_t scoreBefore, TLandingResult result);
void TraceGameOver(std::ostream& out, int gameNumber, std::int32_t score, std::int32_t figures);
