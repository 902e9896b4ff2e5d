// Counts every global operator new in the benchmark binary, so a benchmark
// can show that its loop allocates nothing.
#pragma once

#include <cstdint>

std::uint64_t AllocationCount();
