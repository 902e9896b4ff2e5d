#include <SDL.h>
#include <poll.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/sdl/desktop.h"
#include "platform/sdl/native.h"

// Last: Xlib's macros (None, Status...) would clash with names above.
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Xlib's own handler ends the process with status 1 on any protocol error.
// Once the window is closing, a request still on its way to it may fail
// harmlessly (a BadWindow from X_SendEvent has been seen after a quit); that
// must not turn an orderly exit into a failed one. Before then, errors go to
// the handler that was there before ours.
std::atomic<bool> gClosing{false};
XErrorHandler gEarlierXErrors = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (!gClosing && gEarlierXErrors != nullptr) return gEarlierXErrors(display, error);
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "vantrel2: X error while closing the window, ignored: %s (request %d)\n",
               text, int(error->request_code));
  return 0;
}

// The window's connection to the X server, or null on another display.
Display* X11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return info.info.x11.display;
}

// SDL turns SIGINT and SIGTERM into a quit that the loops honour; a hang-up
// (the terminal or the session going away) is handed to the same handler,
// so that it too ends the program in order rather than on the spot.
void (*gQuitHandler)(int) = nullptr;
void OnHangUp(int) { gQuitHandler(SIGTERM); }

}  // namespace

std::string ChooseDisplay(std::string& named) {
  const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!chosen && x11 == nullptr && wayland == nullptr) {
    return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  // Named in the error, so the player sees which display could not be opened.
  named.clear();
  if (wayland != nullptr) named = std::string(" WAYLAND_DISPLAY=\"") + wayland + "\"";
  if (x11 != nullptr) named += std::string(" DISPLAY=\"") + x11 + "\"";
  // Only a real display will do: without one SDL would fall back to drawing
  // into memory, and a player would see nothing.
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr ? "wayland,x11" : "x11");
  return {};
}

void WatchDisplayErrors() {
  // Before SDL's start, so that SDL's own handler hands errors on to ours.
  // SDL puts back what it found at its start: a second start finds ours.
  gClosing = false;
  if (const XErrorHandler earlier = XSetErrorHandler(OnXError); earlier != OnXError) {
    gEarlierXErrors = earlier;
  }
}

void DisplayClosing() { gClosing = true; }

double DesktopScaleOf(SDL_Window* window) {
  // Read on the window's own connection to the display.
  Display* display = X11DisplayOf(window);
  const char* resources = display != nullptr ? XResourceManagerString(display) : nullptr;
  return DesktopScaleFrom(resources, SDL_getenv("GDK_SCALE"));
}

bool KeyRepeatOf(SDL_Window* window, unsigned& delay, unsigned& interval) {
  Display* display = X11DisplayOf(window);
  return display != nullptr && XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval) &&
         delay > 0 && interval > 0;
}

void WaitForDisplayInput(SDL_Window* window, int timeoutMs) {
  Display* display = X11DisplayOf(window);
  if (display == nullptr) {
    SDL_Delay(Uint32(timeoutMs));
    return;
  }
  // Input the display library has already read would not make its
  // connection readable: it goes to the next pump at once.
  if (XEventsQueued(display, QueuedAlready) > 0) return;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  poll(&fd, 1, timeoutMs);
}

void QuitOnSessionEnd(bool on) {
  struct sigaction term {
  }, hangUp{};
  if (!on) {
    if (gQuitHandler != nullptr) ::signal(SIGHUP, SIG_DFL);
    gQuitHandler = nullptr;
    return;
  }
  // A hang-up the parent chose to ignore (nohup) stays ignored.
  if (::sigaction(SIGTERM, nullptr, &term) != 0 || (term.sa_flags & SA_SIGINFO) != 0 ||
      term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN ||
      ::sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler == SIG_IGN) {
    return;
  }
  gQuitHandler = term.sa_handler;
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGHUP, &action, nullptr);
}
