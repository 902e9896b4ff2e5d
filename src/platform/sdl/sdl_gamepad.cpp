/*
 * Routes SDL controller events into the pad side of keys_ and owns the controller handles between
 * plug-in and removal. Start must have brought the controller subsystem up before pad events
 * arrive; from then on the event loop offers each event to Handle, whose result says whether it
 * was a controller event. WaitWhileOpen only waits and reads no pad itself, so its caller has to
 * pump events afterwards.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <algorithm>

#include "platform/sdl/native.h"

namespace {

// The buttons the game uses, by their place on the pad.
bool PadButton(Uint8 button, TPadButton& out) {
  // out is written only when the result is true; shoulder buttons, for example, reach the default
  // and leave it unset.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = TPadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = TPadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = TPadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = TPadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_START: out = TPadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = TPadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = TPadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = TPadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = TPadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = TPadButton::Right; return true;
    default: return false;
  }
}

}  // namespace

void TSdlGamepads::Start(SDL_Window* window) {
  if (started_) return;
  // Set before the subsystem is tried, so a failed start is not tried again.
  started_ = true;
  // Without pads the game plays on as before.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  unsigned delay = 0, interval = 0;
  if (KeyRepeatOf(window, delay, interval)) keys_.SetDesktopRepeat(delay, interval);
}

TSdlGamepads::~TSdlGamepads() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

bool TSdlGamepads::Handle(const SDL_Event& e, std::uint64_t now) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Pads present at start arrive this way too.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (c == nullptr) return true;
      // An added event carries a device index, while removal, button and axis events carry the
      // instance id, so the map is keyed by the id.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (open_.contains(id)) {
        SDL_GameControllerClose(c);  // opened twice: drop the extra reference
      } else {
        open_[id] = c;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = open_.find(e.cdevice.which);
      if (it != open_.end()) {
        // Reported while the entry still exists: the id is read from it.
        keys_.Pads().Removed(it->first);
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      TPadButton button;
      if (PadButton(e.cbutton.button, button)) {
        keys_.Pads().Button(e.cbutton.which, button, e.type == SDL_CONTROLLERBUTTONDOWN, now);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        keys_.Pads().Axis(e.caxis.which, TPadAxis::LeftX, e.caxis.value, now);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        keys_.Pads().Axis(e.caxis.which, TPadAxis::LeftY, e.caxis.value, now);
      }
      return true;
    default: return false;
  }
}

void TSdlGamepads::WaitWhileOpen(SDL_Window* window, int timeoutMs) {
  // -1 becomes 16, 5 stays 5 and 100 becomes 16.
  timeoutMs = timeoutMs < 0 ? kPadReadMs : std::min(timeoutMs, kPadReadMs);
  // Events already queued must not sit through the wait.
  if (timeoutMs == 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  WaitForDisplayInput(window, timeoutMs);
}
