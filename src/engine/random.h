// The program's one pseudo-random generator. The rules draw from it; the
// window seeds it once from the clock, and a test or tool seeds it with a
// fixed value to replay a game exactly.
#pragma once

#include <cstdint>

void Randomize(std::uint32_t seed);
// Seeds from the system clock.
void RandomizeFromClock();
// A uniform draw from 0 to n - 1 (n > 0), the same sequence on every platform.
std::uint32_t Random(std::uint32_t n);
