#include "engine/random.h"

#include <cassert>
#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

void Randomize(std::uint32_t seed) { Generator().seed(seed); }

void RandomizeFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Randomize(static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::uint32_t Random(std::uint32_t n) {
  assert(n > 0);
  // Rejection keeps every value equally likely: draws in the top partial
  // block of 2^32 mod n values are thrown away.
  const std::uint32_t reject = static_cast<std::uint32_t>(-n) % n;
  std::uint32_t draw = 0;
  do {
    draw = static_cast<std::uint32_t>(Generator()());
  } while (draw < reject);
  return draw % n;
}
