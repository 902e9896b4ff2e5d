// The record fanfare: a rising then a falling sweep of 2 ms tones.
#pragma once

#include <array>

#include "platform/messages.h"

struct TTone {
  DWORD Frequency;  // Hz
  DWORD Duration;   // ms
};

// 21 rising tones from 1500 Hz, then 11 falling ones down to 0 Hz.
const std::array<TTone, 32>& FanfareTones();
// Plays FanfareTones through Beep, whether sound is on or not.
void PlayFanfare();
