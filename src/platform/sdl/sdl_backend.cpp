#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/cp1251.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/spawn.h"
#include "platform/win32.h"

namespace {

int BitsOf(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

class TSdlBackend : public TBackend {
 public:
  TSdlBackend() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      desktop_ = {mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate};
    }
    SDL_StopTextInput();
  }

  ~TSdlBackend() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  std::uint64_t Now() override { return SDL_GetTicks64(); }
  void Sleep(DWORD ms) override { SDL_Delay(ms); }
  void Tone(DWORD freq, DWORD ms) override { tones_.Play(freq, ms); }

  void PollEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) Translate(e);
  }

  void WaitEvents(std::uint64_t deadline) override {
    ReapChildren();
    // The wait also ends when the audio device has been silent long enough.
    deadline = std::min(deadline, tones_.CloseDue());
    int timeout = -1;
    if (deadline != UINT64_MAX) {
      const std::uint64_t now = SDL_GetTicks64();
      timeout = deadline <= now ? 0 : int(std::min<std::uint64_t>(deadline - now, INT_MAX));
    }
    SDL_Event e;
    const bool woken = SDL_WaitEventTimeout(&e, timeout) != 0;
    tones_.CloseIfSilent(SDL_GetTicks64());
    if (!woken) return;
    Translate(e);
    PollEvents();
  }

  void ShowWindow(int width, int height) override {
    width_ = width;
    height_ = height;
    if (window_ == nullptr) {
      const int x = hasPos_ ? pos_.X : int(SDL_WINDOWPOS_CENTERED);
      const int y = hasPos_ ? pos_.Y : int(SDL_WINDOWPOS_CENTERED);
      window_ = SDL_CreateWindow(title_.c_str(), x, y, width, height, SDL_WINDOW_BORDERLESS);
      if (window_ == nullptr) {
        std::fprintf(stderr, "vantrel2: cannot open the window: %s\n", SDL_GetError());
        std::exit(1);
      }
      ApplyIcon();
    } else {
      SDL_SetWindowSize(window_, width, height);
      SDL_ShowWindow(window_);
    }
    surface_ = nullptr;
  }

  void CloseWindow() override {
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
    if (window_ == nullptr || !Surface()) return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, width - x);
    h = std::min(h, height - y);
    if (w <= 0 || h <= 0) return;
    SDL_Surface* s = surface_;
    // The part of the screen the rectangle covers at the current scale.
    const int dx0 = offX_ + int(std::floor(x * scale_)), dy0 = offY_ + int(std::floor(y * scale_));
    const int dx1 = std::min(offX_ + int(std::floor((x + w) * scale_)), s->w);
    const int dy1 = std::min(offY_ + int(std::floor((y + h) * scale_)), s->h);
    if (dx1 <= dx0 || dy1 <= dy0) return;
    const bool direct = s->format->format == SDL_PIXELFORMAT_RGB888 ||
                        s->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_LockSurface(s);
    for (int dy = std::max(dy0, 0); dy < dy1; ++dy) {
      const int sy = std::min(int((dy - offY_) / scale_), height - 1);
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                   std::ptrdiff_t(dy) * s->pitch);
      const std::uint32_t* src = pixels + std::size_t(sy) * std::size_t(width);
      for (int dx = std::max(dx0, 0); dx < dx1; ++dx) {
        const std::uint32_t p = src[std::min(int((dx - offX_) / scale_), width - 1)];
        row[dx] = direct ? p
                         : SDL_MapRGB(s->format, std::uint8_t(p >> 16), std::uint8_t(p >> 8),
                                      std::uint8_t(p));
      }
    }
    SDL_UnlockSurface(s);
    const SDL_Rect rect{dx0, dy0, dx1 - dx0, dy1 - dy0};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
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
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.X, &windowed_.Y);
      SDL_Rect screen{0, 0, desktop_.Width, desktop_.Height};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
    } else {
      SDL_SetWindowSize(window_, width_, height_);
      SDL_SetWindowPosition(window_, windowed_.X, windowed_.Y);
    }
    Refresh();
  }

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
    surface_ = nullptr;
    MessageQueue().InvalidateWindow(Window());
  }

  bool Surface() {
    if (surface_ != nullptr) return true;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) return false;
    const double fit = std::min(double(surface_->w) / width_, double(surface_->h) / height_);
    scale_ = scaled_ ? (fit >= 1 ? std::floor(fit) : fit) : 1.0;
    offX_ = (surface_->w - int(width_ * scale_)) / 2;
    offY_ = (surface_->h - int(height_ * scale_)) / 2;
    // Black around a picture that does not fill the window. A window of the
    // picture's size waits for the picture itself: one update, not two.
    if (surface_->w != width_ || surface_->h != height_) {
      SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
      SDL_UpdateWindowSurface(window_);
    }
    return true;
  }

  // Window coordinates to the picture's.
  LPARAM MouseAt(int x, int y) const {
    return MakeMouseLParam(int(std::floor((x - offX_) / scale_)),
                           int(std::floor((y - offY_) / scale_)));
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
    switch (e.type) {
      case SDL_QUIT: Input(WM_CLOSE, 0, 0); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int vk = VirtualKey(e.key.keysym);
        if (vk == 0) break;
        const bool up = e.type == SDL_KEYUP;
        const UINT message =
            vk == VK_F10 ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
        Input(message, WPARAM(vk), KeyLParam(e.key.repeat != 0, up));
        break;
      }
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
          case SDL_WINDOWEVENT_FOCUS_LOST: Activation(WA_INACTIVE); break;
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

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int width_ = 800, height_ = 600;
  double scale_ = 1.0;
  int offX_ = 0, offY_ = 0;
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
};

// Not a static object: when the display connection breaks, Xlib ends the
// process from inside a call, and destructors run at exit must not touch
// the display again.
TSdlBackend* gSdl = nullptr;

}  // namespace

std::string StartSdlBackend() {
  // Presenting through the window surface without the GPU path is far
  // cheaper under X11, and a frame is on screen when the update returns.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* kNoDisplay = "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";
  const bool named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!named && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    return kNoDisplay;
  }
  // Only a real display will do: without one SDL would fall back to drawing
  // into memory, and a player would see nothing.
  if (!named) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "wayland,x11" : "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    return std::string("cannot open the display: ") + SDL_GetError();
  }
  gSdl = new TSdlBackend();
  SetBackend(gSdl);
  return {};
}

void StopSdlBackend() {
  if (gSdl == nullptr) return;
  const TDisplayMode desktop = gSdl->DesktopMode();
  gSdl->SetDisplayMode(desktop);
  SetBackend(nullptr);
  delete gSdl;
  gSdl = nullptr;
  SDL_Quit();
}
