// A tone as the game asks for one.
#pragma once

#include "platform/messages.h"

struct TTone {
  DWORD Frequency;  // Hz; 0 is silence of the tone's length
  DWORD Duration;   // ms
};
