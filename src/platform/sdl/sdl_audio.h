// Tones on the default audio device: opened once, S16 mono, a small buffer.
#pragma once

#include <cstdint>

class TSdlTones {
 public:
  ~TSdlTones();
  // Plays the tone and returns when it has been heard; sleeps, never spins.
  // Without a device it waits the tone's length in silence.
  void Play(std::uint32_t freq, std::uint32_t ms);

 private:
  bool Open();
  bool tried_ = false;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  int bufferMs_ = 0;
};
