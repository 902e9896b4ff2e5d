// The one interface both backends implement: the real one (SDL2) and the
// simulated one the tests and the headless simulator run on. The Win32
// stand-ins and the toolkit reach the machine only through Backend().
// Strings crossing this interface are UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/key_input.h"
#include "platform/messages.h"
#include "platform/text_image.h"
#include "platform/tone.h"

struct TDisplayMode {
  int Width = 0;
  int Height = 0;
  int Bits = 0;
  int Refresh = 0;  // Hz
  bool operator==(const TDisplayMode&) const = default;
};

struct TScreenPoint {
  int X = 0;
  int Y = 0;
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  // Milliseconds since some fixed start; 64-bit, never wraps.
  virtual std::uint64_t Now() = 0;
  // Blocks without handling messages.
  virtual void Sleep(DWORD ms) = 0;
  // Sounds a tone and returns when it has ended; freq 0 is silence.
  virtual void Tone(DWORD freq, DWORD ms) = 0;
  // Sounds the tones one after another with no gap between them and returns
  // when the last has ended.
  virtual void Tones(std::span<const TTone> tones) {
    for (const TTone& tone : tones) Tone(tone.Frequency, tone.Duration);
  }

  // Moves the input that has arrived into MessageQueue(); never blocks.
  virtual void PollEvents() = 0;
  // As PollEvents, but first waits until input arrives or the clock reaches
  // deadline (UINT64_MAX: no deadline).
  virtual void WaitEvents(std::uint64_t deadline) = 0;
  // Whether a quit (a signal, the window's close button) waits to be
  // handled, so that a blocking wait can cut itself short. Never blocks, and
  // queues no input.
  virtual bool QuitAsked() { return MessageQueue().HasInput(WM_CLOSE); }

  // The window. Input is queued addressed to the attached handle. The
  // window appears at the first ShowWindow, centred on the desktop.
  virtual void AttachWindow(HWND hwnd) { window_ = hwnd; }
  HWND Window() const { return window_; }
  virtual void ShowWindow(int width, int height) = 0;
  virtual void CloseWindow() = 0;
  virtual void SetTitle(const std::string& utf8) = 0;
  // 0x00RRGGBB pixels, row-major.
  virtual void SetIcon(const std::uint32_t* pixels, int width, int height) = 0;
  virtual void Minimize() = 0;
  // Shows the part (x, y, w, h) of a picture of the whole client area.
  virtual void Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
                       int h) = 0;
  // The window's own picture, when a picture of this size can be composed
  // straight into it (rows of `width` 0x00RRGGBB pixels), or null. Presenting
  // from it copies nothing. Changes of the window's size or mode may move it:
  // ask again before each use; fresh memory holds no picture yet.
  virtual std::uint32_t* WindowPixels(int /*width*/, int /*height*/) { return nullptr; }
  virtual TScreenPoint WindowPosition() = 0;
  virtual void MoveWindow(int left, int top) = 0;
  // Typed characters arrive as WM_CHAR only while text input is on.
  virtual void SetTextInput(bool on) = 0;
  // The keyboard and the pads as the game hears them: the backend feeds its
  // key and controller events in, and they come out as key messages.
  TKeyInput& Keys() { return keys_; }
  const TKeyInput& Keys() const { return keys_; }

  virtual void SetCursorPos(int x, int y) = 0;  // screen coordinates
  virtual TScreenPoint CursorPos() = 0;

  // The mode the desktop had at start.
  virtual TDisplayMode DesktopMode() = 0;
  virtual TDisplayMode CurrentMode() = 0;
  // The display lists the size at that refresh rate; any depth counts.
  virtual bool HasDisplayMode(const TDisplayMode& mode) = 0;
  // Switches to the mode in full screen; the desktop mode leaves full screen.
  virtual void SetDisplayMode(const TDisplayMode& mode) = 0;
  // Full screen at the desktop's own mode, the picture scaled up and
  // centred on black: for displays without the window's size.
  virtual void ShowFullscreenScaled(bool on) = 0;

  // Text in the system's fonts: one line rasterised (UTF-8; empty gives an
  // empty image), the width it would have, and the height of a line.
  virtual const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) = 0;
  virtual int TextWidth(const TFontRequest& font, const std::string& utf8) = 0;
  virtual int FontHeight(const TFontRequest& font) = 0;

  // Opens a URL with the desktop's handler; verb is "" or "open".
  virtual void OpenUrl(const std::string& verb, const std::string& url) = 0;

  // A message box is about to be shown. A non-zero result answers it at
  // once (the simulated backend's scripted answers); 0 lets the user answer.
  virtual int MessageBoxShown(const std::string& text, const std::string& caption, UINT type) = 0;

 private:
  void PostKey(int vk, bool down, bool repeat);

  HWND window_ = 0;
  TKeyInput keys_{[this](int vk, bool down, bool repeat) { PostKey(vk, down, repeat); }};
};

// The backend in use; aborts with a message when none is installed.
TBackend& Backend();
bool HasBackend();
// Installs a backend (nullptr removes it). The caller keeps ownership.
void SetBackend(TBackend* backend);

// lParam of mouse messages: client x in the low word, y in the high word.
constexpr LPARAM MakeMouseLParam(int x, int y) {
  return LPARAM((std::uint32_t(std::uint16_t(x))) | (std::uint32_t(std::uint16_t(y)) << 16));
}
constexpr int MouseX(LPARAM lp) { return std::int16_t(std::uint16_t(lp & 0xFFFF)); }
constexpr int MouseY(LPARAM lp) { return std::int16_t(std::uint16_t((lp >> 16) & 0xFFFF)); }

// lParam of key messages: repeat count 1, bit 30 when the key was already
// down (auto-repeat), bits 30 and 31 on release.
constexpr LPARAM KeyLParam(bool repeat, bool up) {
  return LPARAM(1u | (repeat || up ? (1u << 30) : 0u) | (up ? (1u << 31) : 0u));
}
constexpr bool IsKeyRepeat(LPARAM lp) { return (std::uint32_t(lp) & (1u << 30)) != 0; }
