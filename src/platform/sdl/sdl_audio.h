// Tones on the default audio device, S16 mono in small buffers, laid on the
// stream by TToneSequencer. The device is open only while tones sound: SDL's
// mixing thread wakes for every buffer, silent or not, while a device is open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/tone_sequencer.h"

// SDL's audio output as the sequencer sees it. SDL's audio starts with the
// first open; after a failed open it is stopped again, so that the next try
// starts the driver afresh (a sound server that was down may be up by then).
class TSdlToneDevice final : public IToneDevice {
 public:
  ~TSdlToneDevice() override;
  bool Open(int& rate, int& bufferSamples, TRender render, void* user, std::string& error) override;
  void Close() override;
  bool Lost(std::string& error) override;
  void Lock() override;
  void Unlock() override;
  std::uint64_t NowUs() override;
  void SleepUs(std::uint64_t us) override;

 private:
  static void Callback(void* user, std::uint8_t* stream, int bytes);
  std::uint32_t device_ = 0;
  bool started_ = false;  // SDL's audio is ours to stop
  std::string driver_;    // the driver that last opened a device
  TRender render_ = nullptr;
  void* user_ = nullptr;
};

class TSdlTones {
 public:
  // Silence after which the device is closed, ms.
  static constexpr std::uint64_t kCloseAfter = TToneSequencer::kCloseAfterUs / 1000;

  TSdlTones();

  // Plays the tone and returns when it has ended; sleeps, never spins.
  // Without a device it waits the tone's length in silence.
  void Play(std::uint32_t freq, std::uint32_t ms) { sequencer_.Play(freq, ms); }
  // Plays the tones back to back and returns when the last has ended.
  void Play(std::span<const TTone> tones) { sequencer_.Play(tones); }
  // Closes the device once kCloseAfter ms have passed since the last tone
  // ended; now is SDL's clock (SDL_GetTicks64).
  void CloseIfSilent(std::uint64_t now);
  // When CloseIfSilent has something to do, on SDL's clock; UINT64_MAX while
  // no device is open.
  std::uint64_t CloseDue() const;
  bool DeviceOpen() const { return sequencer_.DeviceOpen(); }

 private:
  TSdlToneDevice device_;
  TToneSequencer sequencer_{device_};
  std::uint64_t ticksStartUs_;  // SDL_GetTicks64's zero on the device's clock
};
