// The record fanfare: a rising then a falling sweep of 2 ms tones.
#pragma once

#include <array>

#include "platform/tone.h"

// 21 rising tones from 1500 Hz, then 11 falling ones down to 0 Hz.
const std::array<TTone, 32>& FanfareTones();
// Plays FanfareTones as one unbroken sound, whether sound is on or not.
void PlayFanfare();
