// What a tone costs before it sounds. The device closes after a second of
// silence, so the first tone after a pause pays for opening it again; this
// compares that with a tone on a device that is still open. Run with the
// audio driver of the machine (SDL_AUDIODRIVER), dummy where there is none.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/sdl/sdl_audio.h"

namespace {

constexpr std::uint32_t kToneMs = 5;

// Play returns once the tone has been heard, so both include the tone and one
// buffer; their difference is what reopening the device adds.
void PlayTones(benchmark::State& state, bool reopen) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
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
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BM_ToneOnOpenDevice(benchmark::State& state) { PlayTones(state, false); }
void BM_FirstToneAfterSilence(benchmark::State& state) { PlayTones(state, true); }

BENCHMARK(BM_ToneOnOpenDevice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstToneAfterSilence)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
