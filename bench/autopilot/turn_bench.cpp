// One computer-player turn: on positions taken from seeded headless games,
// and on a position where all twelve searches run and fail.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_guard.h"
#include "autopilot/headless_play.h"
#include "autopilot/measures.h"
#include "autopilot/positions.h"
#include "engine/random.h"
#include "support/set_figure.h"

namespace {

std::vector<TDrimmelGame> TypicalPositions() {
  std::vector<TDrimmelGame> positions;
  TDrimmelGame game{0};
  for (std::uint32_t seed = 1; positions.size() < 1000; ++seed) {
    Randomize(seed);
    PlayHeadlessGame(
        game, [&](const TDrimmelGame& g) { positions.push_back(g); }, nullptr);
  }
  positions.erase(positions.begin() + 1000, positions.end());
  return positions;
}

void BM_AutopilotTurn_Typical(benchmark::State& state) {
  const std::vector<TDrimmelGame> positions = TypicalPositions();
  TDrimmelGame game{0};
  std::size_t next = 0;
  TAllocationGuard guard(state);
  for (auto _ : state) {
    game = positions[next];
    next = (next + 1) % positions.size();
    benchmark::DoNotOptimize(AutopilotTurn(game));
  }
}
BENCHMARK(BM_AutopilotTurn_Typical);

void BM_AutopilotTurn_AllSearchesFail(benchmark::State& state) {
  TDrimmelGame start{0};
  start.NewGame();
  MessageQueue().Clear();
  start.Well = StackedWell(kHopelessDepths);
  SetFigure(start.Figure, kStripedBar, 3, 1);
  TDrimmelGame game{0};
  TAllocationGuard guard(state);
  for (auto _ : state) {
    game = start;
    if (AutopilotTurn(game) != TAutopilotPick::None)
      state.SkipWithError("a search placed the figure");
  }
}
BENCHMARK(BM_AutopilotTurn_AllSearchesFail);

// Whole computer games without a window, as the soak test plays them; the
// rate is figures placed per CPU second. The message queue's growth
// allocates here, so there is no allocation guard.
void BM_HeadlessGames(benchmark::State& state) {
  TDrimmelGame game{0};
  std::uint32_t seed = 0;
  std::int64_t figures = 0;
  for (auto _ : state) {
    Randomize(++seed);
    figures += PlayHeadlessGame(game, nullptr);
  }
  state.SetItemsProcessed(figures);
  state.counters["figures/game"] =
      static_cast<double>(figures) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessGames)->Unit(benchmark::kMillisecond);

// The pieces every trial placement pays for, on a half-filled well.
void BM_Measures(benchmark::State& state) {
  TDrimmelGame game{0};
  game.Well = StackedWell(kHopelessDepths);
  TAllocationGuard guard(state);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(CountHoles(game.Well)); break;
      case 1: benchmark::DoNotOptimize(CountSmoothPairs(game.Well)); break;
      case 2: benchmark::DoNotOptimize(ChainScore(game)); break;
      default: benchmark::DoNotOptimize(TFigure::Fits(game.Well, 3, kStripedBar, 5)); break;
    }
  }
}
BENCHMARK(BM_Measures)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
