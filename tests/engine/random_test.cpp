/*
 * Checks that a seed fixes the whole sequence of draws and that Random(n) stays below n and is
 * even.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
  auto draws = [](std::uint32_t seed) {
    Randomize(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random(6));
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
}

TEST(RandomTest, DrawsCoverTheRangeEvenly) {
  Randomize(3);
  for (std::uint32_t n : {1u, 4u, 6u, 0x80000001u}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random(n), n);
  }
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) ++counts[Random(6)];
  // 60000 draws over six values average 10000 each; a margin of 600 is more than six standard
  // deviations.
  for (int count : counts) {
    EXPECT_GT(count, 9400);
    EXPECT_LT(count, 10600);
  }
}

}  // namespace
