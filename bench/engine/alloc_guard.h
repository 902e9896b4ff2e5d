// Reports a benchmark loop's allocations per iteration and fails the
// benchmark when there are any.
#pragma once

#include <benchmark/benchmark.h>

#include "alloc_count.h"

class TAllocationGuard {
 public:
  explicit TAllocationGuard(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
  ~TAllocationGuard() {
    const auto allocations = static_cast<double>(AllocationCount() - start_);
    state_.counters["allocs/iter"] = allocations / static_cast<double>(state_.iterations());
    if (allocations != 0) state_.SkipWithError("the loop allocated");
  }
  TAllocationGuard(const TAllocationGuard&) = delete;
  TAllocationGuard& operator=(const TAllocationGuard&) = delete;

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};
