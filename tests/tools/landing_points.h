// Whether a landing's score gain fits what it removed. Each removed cell
// earns Level * k * pass * 15, k counting the landing's removed cells from 1;
// every pass removes a run of at least three. The per-pass split is not
// known, so a gain is accepted between the two extreme splits.
#pragma once

#include <cstdint>

inline bool GainFitsLanding(std::int64_t level, std::int64_t removed, std::int64_t passes,
                            std::int64_t gain) {
  if (removed == 0 || passes == 0 || gain == 0) return removed == 0 && passes == 0 && gain == 0;
  if (level < 1 || removed < 3 * passes || gain % (15 * level) != 0) return false;
  const std::int64_t units = gain / (15 * level);  // the sum of k * pass
  // Sum of k * pass(k) where the passes are consecutive blocks of sizes c[p].
  auto sumFor = [&](bool bigFirst) {
    std::int64_t sum = 0, k = 0;
    for (std::int64_t pass = 1; pass <= passes; ++pass) {
      const bool big = bigFirst ? pass == 1 : pass == passes;
      const std::int64_t size = big ? removed - 3 * (passes - 1) : 3;
      for (std::int64_t i = 0; i < size; ++i) sum += ++k * pass;
    }
    return sum;
  };
  return units >= sumFor(true) && units <= sumFor(false);
}
