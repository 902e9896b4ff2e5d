// Tones on the default audio device: S16 mono, a small buffer. The device is
// open only while tones sound: SDL's mixing thread wakes for every buffer,
// silent or not, as long as a device is open.
#pragma once

#include <cstdint>

class TSdlTones {
 public:
  // Silence after which the device is closed, ms.
  static constexpr std::uint64_t kCloseAfter = 1000;

  ~TSdlTones();
  // Plays the tone and returns when it has been heard; sleeps, never spins.
  // Without a device it waits the tone's length in silence.
  void Play(std::uint32_t freq, std::uint32_t ms);
  // Closes the device once kCloseAfter ms have passed since the last tone
  // ended; now is SDL's clock (SDL_GetTicks64).
  void CloseIfSilent(std::uint64_t now);
  // When CloseIfSilent has something to do; UINT64_MAX while no device is open.
  std::uint64_t CloseDue() const;
  bool DeviceOpen() const { return device_ != 0; }

 private:
  bool Open();
  bool failed_ = false;  // no sound here: do not try again
  std::uint32_t device_ = 0;
  int rate_ = 0;
  int bufferMs_ = 0;
  std::uint64_t lastToneEnd_ = 0;
};
