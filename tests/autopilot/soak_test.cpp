#include <gtest/gtest.h>

#include "autopilot/headless_play.h"
#include "engine/random.h"
#include "engine/well_picture.h"

namespace {

// What must hold after every landing, whatever the computer did.
void ExpectSettledWell(const TDrimmelGame& game, int figure) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      const std::uint8_t cell = CellAt(game.Well, r, c);
      const bool wall = c == 0 || c == WallCol || r == FloorRow;
      if (wall) {
        ASSERT_EQ(cell, cellWall) << "figure " << figure << ": wall or floor at " << r << "," << c;
      } else if (r == 0) {
        ASSERT_EQ(cell, cellEmpty) << "figure " << figure << ": the hidden row at column " << c;
      } else {
        ASSERT_NE(cell, cellMarked) << "figure " << figure << ": a mark left at " << r << "," << c;
        ASSERT_NE(cell, cellWall) << "figure " << figure << ": a wall inside at " << r << "," << c;
      }
    }
  }
}

TEST(SoakTest, ComputerGamesKeepTheWellSound) {
  TDrimmelGame game{5};
  int figures = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    Randomize(seed);
    std::int32_t lastScore = 0;
    int landings = 0;
    const int placed = PlayHeadlessGame(
        game, nullptr,
        [&](const TDrimmelGame& g) {
          if (g.Playing) {
            ASSERT_TRUE(TFigure::Fits(g.Well, g.Figure.Col, g.Figure.Cells, g.Figure.Row))
                << "seed " << seed << ": the placed figure overlaps the well";
          }
        },
        [&](const TDrimmelGame& g) {
          ++landings;
          ExpectSettledWell(g, landings);
          EXPECT_GE(g.Score, lastScore) << "seed " << seed;
          lastScore = g.Score;
        });
    EXPECT_EQ(landings, placed) << "seed " << seed;
    EXPECT_GT(placed, 20) << "seed " << seed << ": the computer should survive a while";
    EXPECT_FALSE(game.Playing);
    figures += placed;
  }
  RecordProperty("figures", figures);
}

}  // namespace
