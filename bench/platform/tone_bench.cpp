// What the tones cost the caller: a tone on an open device, the first after
// a second of silence (which opens the device again), and the fanfare's 32
// steps of 2 ms. Each call lasts its tone, so the first and the last should
// read 5 ms and 64 ms, and the second 5 ms and what opening the device adds.
// Run with the audio driver of the machine (SDL_AUDIODRIVER), dummy where
// there is none.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/sdl/sdl_audio.h"

namespace {

constexpr std::uint32_t kToneMs = 5;

void PlayTones(benchmark::State& state, bool reopen) {
  TSdlTones tones;
  tones.Play(1000, kToneMs);  // the device and the driver's thread are up
  for (auto _ : state) {
    if (reopen) {
      state.PauseTiming();
      tones.CloseIfSilent(tones.CloseDue());
      state.ResumeTiming();
    }
    tones.Play(1000, kToneMs);
  }
}

void BM_ToneOnOpenDevice(benchmark::State& state) { PlayTones(state, false); }
void BM_FirstToneAfterSilence(benchmark::State& state) { PlayTones(state, true); }

void BM_Fanfare(benchmark::State& state) {
  TSdlTones tones;
  tones.Play(1000, kToneMs);
  for (auto _ : state) {
    for (std::uint32_t i = 0; i <= 20; ++i) tones.Play(1500 + 120 * i, 2);
    for (std::uint32_t i = 0; i <= 10; ++i) tones.Play(1500 - 150 * i, 2);
  }
}

BENCHMARK(BM_ToneOnOpenDevice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstToneAfterSilence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fanfare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
