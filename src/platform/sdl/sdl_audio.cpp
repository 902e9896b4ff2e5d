#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <thread>

TSdlToneDevice::~TSdlToneDevice() {
  Close();
  if (started_) SDL_AudioQuit();
}

bool TSdlToneDevice::Open(int& rate, int& bufferSamples, TRender render, void* user,
                          std::string& error) {
  if (!started_) {
    // Once a driver has played, only it is tried again: the others would
    // only fail their own way (ALSA's library prints its failures).
    if (SDL_AudioInit(driver_.empty() ? nullptr : driver_.c_str()) != 0) {
      error = SDL_GetError();
      return false;
    }
    started_ = true;
  }
  render_ = render;
  user_ = user;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // 10.7 ms at 48 kHz: a tone goes on the stream a buffer after its call.
  // Half this broke tones up now and then on a busy machine: the server
  // holds about one buffer, and a late wake of the device's thread emptied it.
  want.samples = 512;
  want.callback = &TSdlToneDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    SDL_AudioQuit();
    started_ = false;
    return false;
  }
  driver_ = SDL_GetCurrentAudioDriver();
  rate = have.freq;
  bufferSamples = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TSdlToneDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool TSdlToneDevice::Lost(std::string& error) {
  // SDL stops a device whose server or hardware went away, and keeps
  // calling back as if it played.
  if (device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return false;
  error = "the sound server or device went away";
  return true;
}

void TSdlToneDevice::Lock() { SDL_LockAudioDevice(device_); }
void TSdlToneDevice::Unlock() { SDL_UnlockAudioDevice(device_); }

std::uint64_t TSdlToneDevice::NowUs() {
  const std::uint64_t ticks = SDL_GetPerformanceCounter();
  const std::uint64_t perSecond = SDL_GetPerformanceFrequency();
  return ticks / perSecond * 1000000 + ticks % perSecond * 1000000 / perSecond;
}

void TSdlToneDevice::SleepUs(std::uint64_t us) {
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void TSdlToneDevice::Callback(void* user, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<TSdlToneDevice*>(user);
  self->render_(self->user_, reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void TSdlTones::CloseIfSilent(std::uint64_t now) {
  if (now >= CloseDue()) sequencer_.Close();
}

TSdlTones::TSdlTones() : ticksStartUs_(device_.NowUs() - SDL_GetTicks64() * 1000) {}

std::uint64_t TSdlTones::CloseDue() const {
  const std::uint64_t due = sequencer_.CloseDueUs();
  if (due == UINT64_MAX) return UINT64_MAX;
  return due <= ticksStartUs_ ? 0 : (due - ticksStartUs_ + 999) / 1000;
}
