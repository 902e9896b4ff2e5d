// The level rise that rides on the fall tick: every 55th fall tick of a game
// raises the level by one, up to MaxLevel.
#pragma once

#include <cstdint>

#include "engine/game.h"

constexpr std::int32_t kTicksPerLevel = 55;

// Counts one fall tick. ticks, kept by the caller, counts the fall ticks since
// the last rise. A paused game's ticks do not count; with no game, or at the
// top level, the count goes on without a rise.
void CountLevelTick(TDrimmelGame& game, std::int32_t& ticks);
