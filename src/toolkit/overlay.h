// What the toolkit draws over the window and what takes the input while it
// is open: a message box, an open pop-up menu. Internal to the toolkit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/messages.h"
#include "toolkit/graphics.h"

class TOverlay {
 public:
  virtual ~TOverlay() = default;
  // canvas covers the whole window.
  virtual void Paint(TCanvas& canvas) = 0;
  virtual void KeyDown(std::uint16_t key) = 0;
  // Mouse messages, in window coordinates.
  virtual void Mouse(UINT message, int x, int y) = 0;
};

// Open overlays, bottom to top; the top one takes the input.
std::vector<TOverlay*>& Overlays();
void OpenOverlay(TOverlay* overlay);
void CloseOverlay(TOverlay* overlay);
