#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/cp1251.h"
#include "platform/fonts/fonts.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/spawn.h"
#include "platform/win32.h"

// Last: Xlib's macros (None, Status...) would clash with names above.
#include <SDL_syswm.h>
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

int BitsOf(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

class TSdlBackend : public TBackend {
 public:
  explicit TSdlBackend(int scale) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      desktop_ = {mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate};
    }
    SDL_StopTextInput();
    // One asked for is taken as it is; the desktop's is read and fitted to
    // the screen when the window is made.
    scale_ = scale == 0 ? 0 : std::clamp(scale, 1, kMaxScale);
  }

  ~TSdlBackend() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  std::uint64_t Now() override { return SDL_GetTicks64(); }
  void Sleep(DWORD ms) override { SDL_Delay(ms); }
  void Tone(DWORD freq, DWORD ms) override { tones_.Play(freq, ms); }

  // SDL turns a signal into a quit event once its events are pumped.
  bool QuitAsked() override { return SDL_QuitRequested() || TBackend::QuitAsked(); }

  void PollEvents() override {
    // Gamepads start once the window has shown its first picture, not on
    // the way to it.
    if (shown_) pads_.Start(window_);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) Translate(e);
  }

  void WaitEvents(std::uint64_t deadline) override {
    ReapChildren();
    if (shown_) pads_.Start(window_);
    // The wait also ends when the audio device has been silent long enough.
    deadline = std::min(deadline, tones_.CloseDue());
    SDL_Event e;
    if (pads_.AnyOpen()) {
      pads_.WaitWhileOpen(window_, WaitTimeout(deadline));
    } else if (SDL_WaitEventTimeout(&e, WaitTimeout(deadline)) != 0) {
      Translate(e);
    }
    tones_.CloseIfSilent(SDL_GetTicks64());
    PollEvents();
    Keys().Tick(SDL_GetTicks64());
  }

  void ShowWindow(int width, int height) override {
    width_ = width;
    height_ = height;
    if (window_ == nullptr) {
      const int x = hasPos_ ? pos_.X : int(SDL_WINDOWPOS_CENTERED);
      const int y = hasPos_ ? pos_.Y : int(SDL_WINDOWPOS_CENTERED);
      // Made hidden while its factor is not known: the desktop's is read
      // on the window's own connection to the display.
      const int made = scale_ == 0 ? 1 : scale_;
      window_ = SDL_CreateWindow(title_.c_str(), x, y, width * made, height * made,
                                 SDL_WINDOW_BORDERLESS | (scale_ == 0 ? SDL_WINDOW_HIDDEN : 0));
      if (window_ == nullptr) {
        std::fprintf(stderr, "vantrel2: cannot open the window: %s\n", SDL_GetError());
        std::exit(1);
      }
      ApplyIcon();
      if (scale_ == 0) {
        FitToDesktop(width, height);
        if (scale_ != made) {
          SDL_SetWindowSize(window_, width * scale_, height * scale_);
          SDL_SetWindowPosition(window_, x, y);
        }
        SDL_ShowWindow(window_);
      }
    } else {
      SDL_SetWindowSize(window_, width * scale_, height * scale_);
      SDL_ShowWindow(window_);
    }
    presenter_.Reset();
  }

  // The desktop's factor, fitted to the screen's usable area.
  void FitToDesktop(int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const char* resources = nullptr;
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
      resources = XResourceManagerString(info.info.x11.display);
    }
    const int wanted = DesktopScaleFrom(resources, SDL_getenv("GDK_SCALE"));
    // The usable area takes a round trip to the display; only a factor
    // above 1 can be too large for it.
    SDL_Rect usable{0, 0, desktop_.Width, desktop_.Height};
    if (wanted > 1) SDL_GetDisplayUsableBounds(0, &usable);
    scale_ = FitScale(wanted, width, height, usable.w, usable.h);
  }

  void CloseWindow() override {
    gClosing = true;
    if (window_ != nullptr) SDL_HideWindow(window_);
  }

  void SetTitle(const std::string& utf8) override {
    title_ = utf8;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, utf8.c_str());
  }

  void SetIcon(const std::uint32_t* pixels, int width, int height) override {
    icon_.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
    iconW_ = width;
    iconH_ = height;
    ApplyIcon();
  }

  void Minimize() override {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
  }

  void Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
               int h) override {
    presenter_.Present(window_, pixels, width, height, x, y, w, h);
    if (window_ != nullptr && !shown_) {
      shown_ = true;
      FirstFrameShown();
    }
  }

  std::uint32_t* WindowPixels(int width, int height) override {
    return presenter_.Direct(window_, width, height);
  }

  TScreenPoint WindowPosition() override {
    if (window_ == nullptr) return pos_;
    TScreenPoint p;
    SDL_GetWindowPosition(window_, &p.X, &p.Y);
    return p;
  }

  void MoveWindow(int left, int top) override {
    pos_ = {left, top};
    hasPos_ = true;
    // The scaled picture covers the display; the place is taken on leaving.
    if (scaled_) {
      windowed_ = pos_;
    } else if (window_ != nullptr) {
      SDL_SetWindowPosition(window_, left, top);
    }
  }

  void SetTextInput(bool on) override {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }

  void SetCursorPos(int x, int y) override { SDL_WarpMouseGlobal(x, y); }

  TScreenPoint CursorPos() override {
    TScreenPoint p;
    SDL_GetGlobalMouseState(&p.X, &p.Y);
    return p;
  }

  TDisplayMode DesktopMode() override { return desktop_; }

  TDisplayMode CurrentMode() override {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return desktop_;
    return {mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate};
  }

  bool HasDisplayMode(const TDisplayMode& mode) override {
    SDL_DisplayMode found{};
    return IsDesktop(mode) || Find(mode, found);
  }

  void SetDisplayMode(const TDisplayMode& mode) override {
    if (window_ == nullptr) return;
    SDL_DisplayMode found{};
    if (IsDesktop(mode)) {
      SDL_SetWindowFullscreen(window_, 0);
      ShowFullscreenScaled(false);
    } else if (Find(mode, found)) {
      SDL_SetWindowDisplayMode(window_, &found);
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    }
    Refresh();
  }

  // A borderless window over the whole display rather than the system's
  // full-screen state: that needs a window manager to place the window,
  // and this works with or without one.
  void ShowFullscreenScaled(bool on) override {
    if (window_ == nullptr || on == scaled_) return;
    scaled_ = on;
    presenter_.SetFill(on);
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.X, &windowed_.Y);
      SDL_Rect screen{0, 0, desktop_.Width, desktop_.Height};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
    } else {
      SDL_SetWindowSize(window_, width_ * scale_, height_ * scale_);
      SDL_SetWindowPosition(window_, windowed_.X, windowed_.Y);
    }
    Refresh();
  }

  const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) override {
    return ::RenderText(font, utf8);
  }
  int TextWidth(const TFontRequest& font, const std::string& utf8) override {
    return ::TextWidth(font, utf8);
  }
  int FontHeight(const TFontRequest& font) override { return ::FontHeight(font); }

  void OpenUrl(const std::string& /*verb*/, const std::string& url) override {
    OpenWithDesktop(url);
  }

  int MessageBoxShown(const std::string&, const std::string&, UINT) override { return 0; }

 private:
  bool IsDesktop(const TDisplayMode& m) const {
    return m.Width == desktop_.Width && m.Height == desktop_.Height &&
           m.Refresh == desktop_.Refresh;
  }

  bool Find(const TDisplayMode& m, SDL_DisplayMode& out) const {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode d{};
      if (SDL_GetDisplayMode(0, i, &d) == 0 && d.w == m.Width && d.h == m.Height &&
          d.refresh_rate == m.Refresh) {
        out = d;
        return true;
      }
    }
    return false;
  }

  void ApplyIcon() {
    if (window_ == nullptr || icon_.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(icon_.data(), iconW_, iconH_, 32, iconW_ * 4,
                                              0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (s == nullptr) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }

  // The surface changed size: fetch it again and have the picture repainted.
  void Refresh() {
    presenter_.Reset();
    MessageQueue().InvalidateWindow(Window());
  }

  // Window coordinates to the picture's.
  LPARAM MouseAt(int x, int y) const {
    presenter_.ToPicture(x, y);
    return MakeMouseLParam(x, y);
  }

  // How long SDL may wait for input, in ms (-1: no limit). A held key or
  // gamepad direction repeats at its time. Pads are found when they are plugged in
  // only while SDL looks, so with none open it looks once a second.
  int WaitTimeout(std::uint64_t deadline) const {
    deadline = std::min(deadline, Keys().NextRepeat());
    const std::uint64_t now = SDL_GetTicks64();
    if (pads_.Started() && !pads_.AnyOpen()) deadline = std::min(deadline, now + kPadLookMs);
    if (deadline == UINT64_MAX) return -1;
    return deadline <= now ? 0 : int(std::min<std::uint64_t>(deadline - now, INT_MAX));
  }

  void Input(UINT message, WPARAM wParam, LPARAM lParam) {
    MessageQueue().PostInput(TMsg{Window(), message, wParam, lParam});
  }

  void Activation(WPARAM state) {
    if (state == lastActivation_) return;
    lastActivation_ = state;
    Input(WM_ACTIVATE, state, 0);
  }

  void Translate(const SDL_Event& e) {
    if (pads_.Handle(e, SDL_GetTicks64())) return;
    switch (e.type) {
      case SDL_QUIT: Input(WM_CLOSE, 0, 0); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const auto key = KeyEventMessage(e.key)) {
          Keys().Key(int(key->wParam), e.type == SDL_KEYDOWN, IsKeyRepeat(key->lParam),
                     SDL_GetTicks64());
        }
        break;
      case SDL_TEXTINPUT:
        for (char c : Cp1251(e.text.text)) Input(WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        break;
      case SDL_MOUSEMOTION: Input(WM_MOUSEMOVE, 0, MouseAt(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        UINT message = 0;
        if (e.button.button == SDL_BUTTON_LEFT) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        if (e.button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (message != 0) Input(message, 0, MouseAt(e.button.x, e.button.y));
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: Activation(WA_ACTIVE); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Keys().StopRepeat();
            Activation(WA_INACTIVE);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            Input(WM_ACTIVATE, WA_INACTIVE | (WPARAM(1) << 16), 0);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Refresh(); break;
          case SDL_WINDOWEVENT_EXPOSED: MessageQueue().InvalidateWindow(Window()); break;
          case SDL_WINDOWEVENT_CLOSE: Input(WM_CLOSE, 0, 0); break;
          default: break;
        }
        break;
      default: break;
    }
  }

  static constexpr std::uint64_t kPadLookMs = 1000;

  SDL_Window* window_ = nullptr;
  bool shown_ = false;  // a picture has been presented in the window
  TSdlPresenter presenter_;
  int width_ = 800, height_ = 600;  // the picture's size
  int scale_ = 0;                   // the window's whole factor; 0 until fitted
  bool scaled_ = false;
  TScreenPoint windowed_;  // the window's place before the scaled picture
  std::string title_;
  std::vector<std::uint32_t> icon_;
  int iconW_ = 0, iconH_ = 0;
  TScreenPoint pos_;
  bool hasPos_ = false;
  TDisplayMode desktop_{800, 600, 32, 60};
  WPARAM lastActivation_ = WA_INACTIVE;
  TSdlTones tones_;
  TSdlGamepads pads_{Keys()};
};

// Not a static object: when the display connection breaks, Xlib ends the
// process from inside a call, and destructors run at exit must not touch
// the display again.
TSdlBackend* gSdl = nullptr;

// SDL turns SIGINT and SIGTERM into a quit that the loops honour; a hang-up
// (the terminal or the session going away) is handed to the same handler,
// so that it too ends the program in order rather than on the spot.
void (*gQuitHandler)(int) = nullptr;
void OnHangUp(int) { gQuitHandler(SIGTERM); }

void QuitOnHangUp(bool on) {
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

}  // namespace

std::string StartSdlBackend(int scale) {
  // Presenting through the window surface without the GPU path is far
  // cheaper under X11, and a frame is on screen when the update returns.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!named && x11 == nullptr && wayland == nullptr) {
    return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  // Named in the error, so the player sees which display could not be opened.
  std::string tried;
  if (wayland != nullptr) tried = std::string(" WAYLAND_DISPLAY=\"") + wayland + "\"";
  if (x11 != nullptr) tried += std::string(" DISPLAY=\"") + x11 + "\"";
  // Only a real display will do: without one SDL would fall back to drawing
  // into memory, and a player would see nothing.
  if (!named) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr ? "wayland,x11" : "x11");
  }
  // Before SDL's start, so that SDL's own handler hands errors on to ours.
  // SDL puts back what it found at its start: a second start finds ours.
  gClosing = false;
  if (const XErrorHandler earlier = XSetErrorHandler(OnXError); earlier != OnXError) {
    gEarlierXErrors = earlier;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    return "cannot open the display" + tried + ": " + SDL_GetError();
  }
  QuitOnHangUp(true);
  gSdl = new TSdlBackend(scale);
  SetBackend(gSdl);
  return {};
}

void StopSdlBackend() {
  if (gSdl == nullptr) return;
  FinishFontPreparation();
  gClosing = true;
  const TDisplayMode desktop = gSdl->DesktopMode();
  gSdl->SetDisplayMode(desktop);
  SetBackend(nullptr);
  delete gSdl;
  gSdl = nullptr;
  QuitOnHangUp(false);
  SDL_Quit();
}
