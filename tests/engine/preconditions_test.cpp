// The documented preconditions of the grid and the random draw are checked in
// builds with assertions (the sanitizer build is one): a breach stops the
// program at once instead of reading outside the grid or dividing by zero.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/well.h"

namespace {

TEST(PreconditionsDeathTest, ABreachStopsTheProgram) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TWellGrid grid{};
  const TWellGrid& constGrid = grid;
  EXPECT_DEATH(CellAt(grid, kGridRows, 0), "InGrid");
  EXPECT_DEATH(CellAt(grid, 0, kGridCols), "InGrid");
  EXPECT_DEATH(CellAt(grid, -1, 0), "InGrid");
  EXPECT_DEATH((void)CellAt(constGrid, 0, -1), "InGrid");
  EXPECT_DEATH((void)LoadCells(grid, kGridRows * kGridCols - 7), "sizeof cells");
  EXPECT_DEATH((void)LoadCells(grid, -1), "sizeof cells");
  EXPECT_DEATH((void)Random(0), "n > 0");
#endif
}

}  // namespace
