#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/cp1251.h"
#include "platform/fonts/fonts.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/native.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/spawn.h"
#include "platform/win32.h"

namespace {

int BitsOf(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

class TSdlBackend : public TBackend {
 public:
  explicit TSdlBackend(double scale) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      desktop_ = {mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate};
    }
    SDL_StopTextInput();
    // One asked for is taken as it is; the desktop's is read and fitted to
    // the screen when the window is made.
    scale_ = scale == 0 ? 0 : std::clamp(scale, kMinScale, kMaxScale);
  }

  ~TSdlBackend() override {
    presenter_.Close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  std::uint64_t Now() override { return SDL_GetTicks64(); }
  void Sleep(DWORD ms) override { SDL_Delay(ms); }
  void Tone(DWORD freq, DWORD ms) override { tones_.Play(freq, ms); }
  void Tones(std::span<const TTone> tones) override { tones_.Play(tones); }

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
      // Made hidden while its size is not known: the desktop's factor is
      // read on the window's own connection to the display, and on Wayland
      // SDL's coordinates are pixels only on an unscaled desktop.
      const bool hidden = scale_ == 0 || wayland_;
      const double made = scale_ == 0 ? 1 : scale_;
      Uint32 flags = SDL_WINDOW_BORDERLESS | (hidden ? SDL_WINDOW_HIDDEN : 0);
      // Wayland's driver has no window surface: the picture goes through a
      // renderer, at the output's own pixels.
      if (wayland_) flags |= SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
      window_ =
          SDL_CreateWindow(title_.c_str(), x, y, Scaled(width, made), Scaled(height, made), flags);
      // Never an invisible game: a window that cannot be made, or has nothing
      // to draw on (no OpenGL for Wayland), ends the program, naming the driver.
      if (window_ == nullptr) CannotDraw("cannot open the window");
      ApplyIcon();
      if (hidden) {
        ReadPixelRatio();
        if (scale_ == 0) FitToDesktop(width, height);
        if (scale_ != made || pixelRatio_ != 1) {
          SizeWindow();
          SDL_SetWindowPosition(window_, x, y);
        }
        SDL_ShowWindow(window_);
      }
      presenter_.SetFill(!IsWholeScale(scale_));
      if (!presenter_.Open(window_, wayland_)) CannotDraw("nothing to draw the window on");
    } else {
      SizeWindow();
      SDL_ShowWindow(window_);
      presenter_.Reset();
    }
  }

  [[noreturn]] static void CannotDraw(const char* what) {
    std::fprintf(stderr, "vantrel2: %s with SDL's %s video driver: %s\n", what,
                 SDL_GetCurrentVideoDriver(), SDL_GetError());
    std::exit(1);
  }

  // SDL's window coordinates per pixel: 1, but on a scaled Wayland desktop
  // the output's factor (its drawable against its size).
  void ReadPixelRatio() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    pixelRatio_ = w > 0 && pw > 0 ? double(pw) / w : 1;
  }

  // The window at the picture's size times its factor, in SDL's coordinates.
  void SizeWindow() {
    const int w = Scaled(width_, scale_), h = Scaled(height_, scale_);
    SDL_SetWindowSize(window_, std::max(1, Scaled(w, 1 / pixelRatio_)),
                      std::max(1, Scaled(h, 1 / pixelRatio_)));
  }

  // The desktop's factor, fitted to the screen's usable area.
  void FitToDesktop(int width, int height) {
    double wanted = pixelRatio_;
    if (wanted == 1) wanted = DesktopScaleOf(window_);
    // The usable area takes a round trip to the display; only a factor
    // above 1 can be too large for it. It is in SDL's coordinates.
    SDL_Rect usable{0, 0, desktop_.Width, desktop_.Height};
    if (wanted > 1) SDL_GetDisplayUsableBounds(0, &usable);
    scale_ = FitScale(wanted, width, height, Scaled(usable.w, pixelRatio_),
                      Scaled(usable.h, pixelRatio_));
  }

  void CloseWindow() override {
    DisplayClosing();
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
    if (window_ != nullptr) shown_ = true;
  }

  std::uint32_t* WindowPixels(int width, int height) override {
    return presenter_.Direct(window_, width, height);
  }

  TScreenPoint WindowPosition() override {
    if (window_ == nullptr) return pos_;
    // The compositor places a Wayland window and does not say where.
    if (wayland_) return {};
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

  // Over the window, measured from its corner in the picture's pixels, so
  // that the pointer less the window's position is a place on the picture
  // at any factor. Wayland tells the pointer only over the window itself.
  TScreenPoint CursorPos() override {
    const TScreenPoint origin = WindowPosition();
    int x = 0, y = 0;
    if (wayland_) {
      SDL_GetMouseState(&x, &y);
    } else {
      SDL_GetGlobalMouseState(&x, &y);
      x -= origin.X;
      y -= origin.Y;
    }
    presenter_.ToPicture(x, y);
    return {origin.X + x, origin.Y + y};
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

  // Under X11 a borderless window over the whole display rather than the
  // system's full-screen state: that needs a window manager to place the
  // window, and this works with or without one. Wayland lets no client
  // place a window: there the compositor gives the full-screen state the
  // whole output.
  void ShowFullscreenScaled(bool on) override {
    if (window_ == nullptr || on == scaled_) return;
    scaled_ = on;
    presenter_.SetFill(on || !IsWholeScale(scale_));
    if (wayland_) {
      SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      if (!on) SizeWindow();
    } else if (on) {
      SDL_GetWindowPosition(window_, &windowed_.X, &windowed_.Y);
      SDL_Rect screen{0, 0, desktop_.Width, desktop_.Height};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
    } else {
      SizeWindow();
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

  void OpenUrl(const std::string& verb, const std::string& url) override {
    OpenWithDesktop(verb, url);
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
  const bool wayland_ = OnWayland();
  TSdlPresenter presenter_;
  int width_ = 800, height_ = 600;  // the picture's size
  double scale_ = 0;                // the window's factor; 0 until fitted
  double pixelRatio_ = 1;           // pixels per unit of SDL's window coordinates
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

}  // namespace

std::string StartSdlBackend(double scale) {
  // Presenting through the window surface without the GPU path is far
  // cheaper under X11, and a frame is on screen when the update returns.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Wayland has no display modes to switch to; SDL would make some up by
  // stretching a full-screen window. The game's own filling is sharper.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_MODE_EMULATION, "0");
  // The window has no border, so a decoration library would have nothing to
  // draw; without it the process also loads no plugin of its (cairo, pango,
  // fontconfig) and starts sooner.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  std::string tried;
  if (std::string problem = ChooseDisplay(tried); !problem.empty()) return problem;
  WatchDisplayErrors();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    return "cannot open the display" + tried + ": " + SDL_GetError();
  }
  QuitOnSessionEnd(true);
  gSdl = new TSdlBackend(scale);
  SetBackend(gSdl);
  return {};
}

void StopSdlBackend() {
  if (gSdl == nullptr) return;
  DisplayClosing();
  const TDisplayMode desktop = gSdl->DesktopMode();
  gSdl->SetDisplayMode(desktop);
  SetBackend(nullptr);
  delete gSdl;
  gSdl = nullptr;
  QuitOnSessionEnd(false);
  SDL_Quit();
}
