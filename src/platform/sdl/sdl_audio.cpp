#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

TSdlTones::~TSdlTones() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool TSdlTones::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "vantrel2: no sound (%s); tones are silent\n", SDL_GetError());
    failed_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "vantrel2: no audio device (%s); tones are silent\n", SDL_GetError());
    failed_ = true;
    return false;
  }
  rate_ = have.freq;
  bufferMs_ = int(have.samples) * 1000 / have.freq + 1;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TSdlTones::Play(std::uint32_t freq, std::uint32_t ms) {
  if (freq == 0 || !Open()) {
    SDL_Delay(ms);
    return;
  }
  // A square wave at a fifth of full scale: the tone generator's timbre.
  const std::size_t count = std::size_t(rate_) * ms / 1000;
  std::vector<std::int16_t> samples(count);
  constexpr std::int16_t kLevel = 6500;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t phase = std::uint64_t(i) * freq * 2 / std::uint64_t(rate_);
    samples[i] = (phase & 1) == 0 ? kLevel : std::int16_t(-kLevel);
  }
  SDL_QueueAudio(device_, samples.data(), std::uint32_t(count * sizeof(std::int16_t)));
  while (SDL_GetQueuedAudioSize(device_) > 0) SDL_Delay(1);
  SDL_Delay(std::uint32_t(bufferMs_));
  lastToneEnd_ = SDL_GetTicks64();
}

void TSdlTones::CloseIfSilent(std::uint64_t now) {
  if (device_ == 0 || now < CloseDue()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

std::uint64_t TSdlTones::CloseDue() const {
  return device_ == 0 ? UINT64_MAX : lastToneEnd_ + kCloseAfter;
}
