/*
 * Plays whole computer games from fixed seeds and checks the well after each landing. Randomize
 * comes before PlayHeadlessGame starts the new game, so a seed settles the whole run, and one game
 * object serves all seeds in turn. The hooks watch the game from inside the loop.
 */
#include <gtest/gtest.h>

#include "autopilot/headless_play.h"
#include "engine/random.h"
#include "support/well_invariants.h"

namespace {

TEST(SoakTest, ComputerGamesKeepTheWellSoundAndEndAsRecorded) {
  // Each seed's game as recorded once from a run: figures placed and final
  // score. A change to the rules or the search changes them.
  struct Game {
    std::uint32_t seed;
    int figures;
    std::int32_t score;
  };
  const Game games[] = {{1, 85, 10845},  {2, 205, 59670}, {3, 322, 250395}, {4, 92, 7710},
                        {5, 115, 11280}, {6, 233, 82365}, {7, 337, 244815}, {8, 734, 839910}};
  TDrimmelGame game{5};
  int figures = 0;
  for (const Game& g : games) {
    Randomize(g.seed);
    std::int32_t lastScore = 0;
    int landings = 0;
    const int placed = PlayHeadlessGame(
        game, nullptr,
        [&](const TDrimmelGame& after) {
          if (after.Playing) {
            ASSERT_TRUE(
                TFigure::Fits(after.Well, after.Figure.Col, after.Figure.Cells, after.Figure.Row))
                << "seed " << g.seed << ": the placed figure overlaps the well";
          }
        },
        [&](const TDrimmelGame& landed) {
          // A failed ASSERT in a hook leaves only the hook: the game plays on, so the count is
          // raised before the check.
          ++landings;
          ASSERT_EQ(WellFault(landed.Well), "") << "seed " << g.seed << ", figure " << landings;
          EXPECT_GE(landed.Score, lastScore) << "seed " << g.seed;
          lastScore = landed.Score;
        });
    // The landing hook runs once for each figure placed, so both counts must agree.
    EXPECT_EQ(landings, placed) << "seed " << g.seed;
    EXPECT_EQ(placed, g.figures) << "seed " << g.seed;
    EXPECT_EQ(game.Score, g.score) << "seed " << g.seed;
    EXPECT_FALSE(game.Playing);
    figures += placed;
  }
  RecordProperty("figures", figures);
}

}  // namespace
