// The run scan and the single-cell collapse on a full well and an empty one.
#include <benchmark/benchmark.h>

#include "alloc_guard.h"
#include "autopilot/positions.h"
#include "engine/game.h"

namespace {

const std::array<int, 7> kFull = {0, 0, 0, 0, 0, 0, 0};
const std::array<int, 7> kEmpty = {18, 18, 18, 18, 18, 18, 18};

void BM_FindRuns(benchmark::State& state, std::array<int, 7> depths) {
  TDrimmelGame game{0};
  game.Well = StackedWell(depths);
  TAllocationGuard guard(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.FindRuns(game.TrialWell));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_FindRuns, full_well, kFull);
BENCHMARK_CAPTURE(BM_FindRuns, empty_well, kEmpty);

// Removes the bottom cell of a full column (the longest walk) or, on an
// empty well, scans everything and finds no mark.
void BM_CollapseStep(benchmark::State& state, std::array<int, 7> depths) {
  TDrimmelGame game{0};
  TWellGrid start = StackedWell(depths);
  if (depths[6] == 0) CellAt(start, 18, 7) = cellMarked;
  TAllocationGuard guard(state);
  for (auto _ : state) {
    game.Well = start;
    benchmark::DoNotOptimize(game.CollapseStep(game.Well));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_CollapseStep, full_well, kFull);
BENCHMARK_CAPTURE(BM_CollapseStep, empty_well, kEmpty);

}  // namespace

BENCHMARK_MAIN();
