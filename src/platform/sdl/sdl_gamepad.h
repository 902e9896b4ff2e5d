// Gamepads through SDL's game controller interface, plugged in and out at
// any time; their input becomes keys (platform/gamepad.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/key_input.h"

// How often open pads are read: often enough that a press is never late by
// more than a frame, far cheaper than every millisecond.
constexpr int kPadReadMs = 16;

class TSdlGamepads {
 public:
  explicit TSdlGamepads(TKeyInput& keys) : keys_(keys) {}
  ~TSdlGamepads();
  TSdlGamepads(const TSdlGamepads&) = delete;
  TSdlGamepads& operator=(const TSdlGamepads&) = delete;

  // Starts SDL's game controllers (pads already plugged in arrive as
  // events) and takes the keyboard's repeat from the window's display.
  // Called once the window shows, so that start-up does not wait for it.
  void Start(SDL_Window* window);
  bool Started() const { return started_; }
  // Takes a controller event (true) or leaves the event alone (false).
  bool Handle(const SDL_Event& e, std::uint64_t now);
  bool AnyOpen() const { return !open_.empty(); }
  // While a pad is open SDL's own wait would wake every millisecond to read
  // it; this waits for the display's input or timeoutMs (-1: none), at most
  // kPadReadMs, and leaves the reading to the next pump of events.
  void WaitWhileOpen(SDL_Window* window, int timeoutMs);

 private:
  TKeyInput& keys_;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  bool started_ = false;
};
