/*
 * Turns fall ticks into level rises; the fall interval itself follows later, in BringNextFigure.
 */
#include "engine/level_counter.h"

void CountLevelTick(TDrimmelGame& game, std::int32_t& ticks) {
  if (game.Paused) return;
  ++ticks;
  if (ticks < kTicksPerLevel) return;
  if (!game.Playing) return;
  if (game.Level >= game.MaxLevel) return;
  game.SetLevel(static_cast<std::uint8_t>(game.Level + 1));
  ticks = 0;
}
