// vantrel2-sim: plays the real window headless with the computer player and
// prints what the games came to. The same seed replays the same games, so
// the trace of a run is the same byte for byte.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/sim_backend.h"
#include "simulation.h"
#include "toolkit/application.h"
#include "toolkit/graphics.h"
#include "window/form.h"

namespace {

// Zero games and empty paths mean not given: ParseArgs rejects a zero count, while an empty path
// just leaves that output out.
struct TArgs {
  std::uint32_t Seed = 0;
  int Games = 0;
  std::string TracePath;
  std::string ScreenshotPath;
  bool Symbols = false;  // the screenshot shows the cells' symbols
  TSimDrawing Drawing = TSimDrawing::Skip;
};

// The whole text has to be the number: from_chars skips no leading blanks, and the check of end
// rejects a tail, so 12x gives nullopt. So does a value out of range for T, or a minus sign when T
// is unsigned.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<TArgs> ParseArgs(int argc, char** argv) {
  TArgs args;
  // Zero is a valid seed, so args.Seed alone can't tell whether --seed was given.
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--draw") {
      args.Drawing = TSimDrawing::Draw;
      continue;
    }
    if (flag == "--symbols") {
      args.Symbols = true;
      continue;
    }
    // From here on a flag needs the next argument as its value, and the increment of i keeps that
    // value from being read as a flag in the next round.
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    if (flag == "--seed") {
      const auto seed = ParseNumber<std::uint32_t>(value);
      if (!seed) return std::nullopt;
      args.Seed = *seed;
      seedGiven = true;
    } else if (flag == "--games") {
      const auto games = ParseNumber<int>(value);
      if (!games || *games < 1) return std::nullopt;
      args.Games = *games;
    } else if (flag == "--trace" && !value.empty()) {
      args.TracePath = value;
    } else if (flag == "--screenshot" && !value.empty()) {
      args.ScreenshotPath = value;
    } else {
      return std::nullopt;
    }
  }
  if (!seedGiven || args.Games == 0) return std::nullopt;
  return args;
}

void PrintStats(const TSimStats& stats, double cpuSeconds) {
  // The 64-bit start value makes accumulate add in 64 bits, though the counts themselves are
  // 32-bit.
  const std::int64_t figures =
      std::accumulate(stats.Figures.begin(), stats.Figures.end(), std::int64_t{0});
  const std::int64_t total =
      std::accumulate(stats.Scores.begin(), stats.Scores.end(), std::int64_t{0});
  const std::int32_t best =
      stats.Scores.empty() ? 0 : *std::max_element(stats.Scores.begin(), stats.Scores.end());
  const double games = double(stats.Scores.size());
  // Whole seconds, the rest cut off: 3,725,900 ms gives 3725, printed below as 1h 02m 05s.
  const std::uint64_t s = stats.VirtualMs / 1000;
  std::printf("games: %zu\n", stats.Scores.size());
  std::printf("figures: %lld\n", static_cast<long long>(figures));
  std::printf("mean score: %.1f\n", games > 0 ? double(total) / games : 0.0);
  std::printf("median score: %.1f\n", MedianScore(stats.Scores));
  std::printf("best score: %d\n", best);
  std::printf(
      "virtual time: %llu ms (%lluh %02llum %02llus)\n",
      static_cast<unsigned long long>(stats.VirtualMs), static_cast<unsigned long long>(s / 3600),
      static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
  std::printf("cpu time: %.3f s\n", cpuSeconds);
  std::printf("figures per cpu second: %.0f\n",
              cpuSeconds > 0 ? double(figures) / cpuSeconds : 0.0);
}

// The window two minutes into a computer game from the same seed, as a
// picture (the statistics' run has ended its loop by then).
bool SaveScreenshot(std::uint32_t seed, const std::string& path, bool symbols) {
  // Drawing is on here whatever --draw said, since the picture has to be composed.
  TSimulation simulation(seed, TSimDrawing::Draw);
  if (symbols) simulation.Backend().PressKey('C');
  simulation.Backend().PressKey('A');
  // Run is not called, so gamesWanted_ stays 0 and GameOver never terminates the loop, even if a
  // game ends within the two minutes.
  Application->RunFor(120'000);
  return simulation.Backend().SavePng(path);
}

// Plays the games, prints their statistics and writes the trace; the exit code.
int PlayGames(const TArgs& args) {
  // The trace is opened before the simulation exists, because TSimulation moves the current
  // directory to a scratch folder that is deleted with it; a relative path opened later would end
  // up there. Being declared first, the stream also outlives the simulation, which keeps a bare
  // pointer to it.
  std::ofstream trace;
  if (!args.TracePath.empty()) {
    trace.open(args.TracePath, std::ios::binary | std::ios::trunc);
    if (!trace) {
      std::fprintf(stderr, "vantrel2-sim: cannot write %s\n", args.TracePath.c_str());
      return 1;
    }
  }
  // Started before the constructor, so the CPU time includes creating the window.
  const std::clock_t cpuStart = std::clock();
  TSimulation simulation(args.Seed, args.Drawing);
  if (trace.is_open()) simulation.SetTrace(&trace);
  const TSimStats stats = simulation.Run(args.Games);
  const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const std::size_t boxes = simulation.Backend().Boxes().size();
  PrintStats(stats, cpuSeconds);
  if (boxes > 0) std::fprintf(stderr, "vantrel2-sim: %zu message boxes were shown\n", boxes);
  if (!trace.is_open()) return 0;
  // Closing flushes the last buffered output, and a stream's failure flag stays set, so the one
  // check after it catches a failed write anywhere in the run.
  trace.close();
  if (trace.fail()) {
    std::fprintf(stderr, "vantrel2-sim: cannot write %s\n", args.TracePath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TArgs> args = ParseArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr,
                 "usage: %s --seed S --games N [--trace FILE] [--draw] [--screenshot FILE.png] "
                 "[--symbols]\n",
                 argc > 0 ? argv[0] : "vantrel2-sim");
    return 2;
  }
  try {
    // The simulation in PlayGames is gone once it returns, so the screenshot's own one never
    // shares the global Application or the current directory with it.
    const int rc = PlayGames(*args);
    if (rc != 0) return rc;
    if (!args->ScreenshotPath.empty() &&
        !SaveScreenshot(args->Seed, args->ScreenshotPath, args->Symbols)) {
      std::fprintf(stderr, "vantrel2-sim: cannot write %s\n", args->ScreenshotPath.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantrel2-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
