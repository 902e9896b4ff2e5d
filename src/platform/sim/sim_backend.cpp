/*
 * Runs the program against a virtual clock: now_ moves on when the program sleeps, plays a tone or
 * waits for events, not with real time. Mouse, text and window messages are posted straight to the
 * message queue, while keys and pads go through Keys(), mostly stamped with now_. Sleeping and
 * waiting also run the scheduled actions that have come due, and these may post input or schedule
 * more. Tones, boxes, links and the presented picture are kept for the test to look at afterwards.
 */
#include "platform/sim/sim_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/cp1251.h"
#include "platform/fonts/fonts.h"
#include "platform/sim/png_writer.h"
#include "platform/win32.h"

// screen_ can be sized from screenW_ and screenH_ because they are declared before it; keep that
// order in the class.
TSimBackend::TSimBackend() : screen_(std::size_t(screenW_) * std::size_t(screenH_), 0) {
  MessageQueue().Clear();
  SetBackend(this);
}

TSimBackend::~TSimBackend() {
  // Another backend may have been installed since, and that one must stay.
  if (HasBackend() && &Backend() == this) SetBackend(nullptr);
}

void TSimBackend::After(DWORD ms, std::function<void()> action) {
  // The due time is fixed here: at 1,000,000, After(250, ...) is due at 1,000,250. With 0 ms the
  // action waits for the next poll or sleep.
  scheduled_.push_back({now_ + ms, std::move(action)});
}

void TSimBackend::Input(UINT message, WPARAM wParam, LPARAM lParam) {
  MessageQueue().PostInput(TMsg{Window(), message, wParam, lParam});
}

void TSimBackend::PressKey(int vk, int repeats) {
  KeyDown(vk);
  for (int i = 0; i < repeats; ++i) KeyDown(vk, true);
  KeyUp(vk);
}

void TSimBackend::KeyDown(int vk, bool repeat) { Keys().Key(vk, true, repeat, now_); }

void TSimBackend::KeyUp(int vk) { Keys().Key(vk, false, false, now_); }

void TSimBackend::Type(const std::string& utf8) {
  if (!textInput_) return;
  // Going through unsigned char keeps bytes above 127 positive: 0xC0 arrives as 192, not
  // sign-extended.
  for (char c : Cp1251(utf8)) Input(WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

void TSimBackend::MoveMouse(int x, int y) {
  // The cursor is kept in screen coordinates, the message in client ones: with the window at (112,
  // 84), a move to (10, 20) puts the cursor at (122, 104).
  cursor_ = {windowPos_.X + x, windowPos_.Y + y};
  Input(WM_MOUSEMOVE, 0, MakeMouseLParam(x, y));
}

void TSimBackend::MouseDown(int x, int y, TSimButton button) {
  MoveMouse(x, y);
  Input(button == TSimButton::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0, MakeMouseLParam(x, y));
}

void TSimBackend::MouseUp(int x, int y, TSimButton button) {
  // Moves the cursor without posting WM_MOUSEMOVE, so a scripted drag needs its own MoveMouse
  // before the release.
  cursor_ = {windowPos_.X + x, windowPos_.Y + y};
  Input(button == TSimButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, MakeMouseLParam(x, y));
}

void TSimBackend::Click(int x, int y, TSimButton button) {
  MouseDown(x, y, button);
  MouseUp(x, y, button);
}

void TSimBackend::Activate(bool byClick) {
  minimized_ = false;
  active_ = true;
  Input(WM_ACTIVATE, byClick ? WA_CLICKACTIVE : WA_ACTIVE, 0);
}

void TSimBackend::Deactivate(bool minimized) {
  active_ = false;
  Keys().StopRepeat();
  // The minimised flag goes in the high word: Deactivate(true) sends wParam 0x10000.
  Input(WM_ACTIVATE, WA_INACTIVE | (minimized ? WPARAM(1) << 16 : 0), 0);
}

void TSimBackend::RequestClose() { Input(WM_CLOSE, 0, 0); }

void TSimBackend::PadButton(int pad, TPadButton button, bool down) {
  Keys().Pads().Button(pad, button, down, now_);
}

void TSimBackend::PadAxis(int pad, TPadAxis axis, int value) {
  Keys().Pads().Axis(pad, axis, value, now_);
}

void TSimBackend::PadRemoved(int pad) { Keys().Pads().Removed(pad); }

int TSimBackend::MessageBoxShown(const std::string& text, const std::string& caption, UINT type) {
  // The default answer depends only on the Yes/No bit, so icon bits don't matter: 0x14 still gives
  // IDNO. A scripted answer, 0 included, replaces it.
  int answer = (type & MB_YESNO) == MB_YESNO ? IDNO : IDOK;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back({text, caption, type, answer});
  return answer;
}

void TSimBackend::Sleep(DWORD ms) {
  now_ += ms;
  RunDueActions();
}

void TSimBackend::Tone(DWORD freq, DWORD ms) {
  // Recorded before Sleep moves the clock, so that Start is when the tone begins.
  if (recordTones_) tones_.push_back({freq, ms, now_});
  Sleep(ms);
}

void TSimBackend::RunDueActions() {
  // An action may schedule more; take the due ones out before running them.
  for (;;) {
    // The search starts afresh each round, since an action may have changed the vector. Of several
    // due actions, the one scheduled first runs first.
    auto due = std::find_if(scheduled_.begin(), scheduled_.end(),
                            [&](const TScheduled& s) { return s.At <= now_; });
    if (due == scheduled_.end()) return;
    auto action = std::move(due->Action);
    scheduled_.erase(due);
    // Already erased, so an action that sleeps and comes back into this function cannot run itself
    // again.
    action();
  }
}

void TSimBackend::PollEvents() {
  RunDueActions();
  Keys().Tick(now_);
}

void TSimBackend::WaitEvents(std::uint64_t deadline) {
  PollEvents();
  // Waiting messages are handled at the present time; the clock moves only when there is nothing
  // to do.
  if (MessageQueue().HasPostedOrInput()) return;
  // Jumps to the nearest event: at 1,000,000 with a deadline of 1,000,500 and an action at
  // 1,000,250, the clock goes to 1,000,250.
  std::uint64_t next = std::min(deadline, Keys().NextRepeat());
  for (const auto& s : scheduled_) next = std::min(next, s.At);
  // No deadline, key repeat or action is left to end the wait, so stop with a message instead of
  // looping forever.
  if (next == std::numeric_limits<std::uint64_t>::max()) {
    std::fputs("vantrel2 (simulated): the program waits for input that nothing will give\n",
               stderr);
    std::abort();
  }
  // A deadline or action already past must not turn the clock back.
  now_ = std::max(now_, next);
  PollEvents();
}

void TSimBackend::ShowWindow(int width, int height) {
  shown_ = true;
  // The picture is cleared only when the size changes; showing the window again at the same size
  // keeps it.
  if (width != screenW_ || height != screenH_) {
    screenW_ = width;
    screenH_ = height;
    screen_.assign(std::size_t(width) * std::size_t(height), 0);
  }
}

void TSimBackend::SetIcon(const std::uint32_t* pixels, int width, int height) {
  iconW_ = width;
  iconH_ = height;
  icon_.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
}

void TSimBackend::Minimize() {
  minimized_ = true;
  // The window manager takes the focus away from a minimised window.
  if (active_) Deactivate(false);
}

void TSimBackend::Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
                          int h) {
  ++presents_;
  // Clips the rectangle to both the picture and the screen, which share coordinates. With both 800
  // wide, x = 790 and w = 20 copies columns 790 to 799.
  const int x0 = std::max({x, 0}), y0 = std::max({y, 0});
  const int x1 = std::min({x + w, width, screenW_}), y1 = std::min({y + h, height, screenH_});
  // The x0 < x1 test keeps a rectangle that lies wholly outside from giving a negative length to
  // copy.
  for (int row = y0; row < y1 && x0 < x1; ++row) {
    const std::uint32_t* from = pixels + std::size_t(row) * std::size_t(width) + std::size_t(x0);
    std::copy(from, from + (x1 - x0),
              screen_.begin() +
                  std::ptrdiff_t(std::size_t(row) * std::size_t(screenW_) + std::size_t(x0)));
  }
}

std::uint32_t TSimBackend::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= screenW_ || y >= screenH_) return 0;
  return screen_[std::size_t(y) * std::size_t(screenW_) + std::size_t(x)];
}

bool TSimBackend::SavePng(const std::string& path) const {
  return WritePng(path, screen_.data(), screenW_, screenH_);
}

void TSimBackend::SetCursorPos(int x, int y) {
  // Kept on the current mode's screen: at 1024 x 768, (2000, -5) becomes (1023, 0).
  cursor_ = {std::clamp(x, 0, current_.Width - 1), std::clamp(y, 0, current_.Height - 1)};
}

void TSimBackend::SetDesktopMode(const TDisplayMode& mode) {
  desktop_ = mode;
  current_ = mode;
  if (!HasDisplayMode(mode)) modes_.push_back(mode);
}

bool TSimBackend::HasDisplayMode(const TDisplayMode& mode) {
  return std::any_of(modes_.begin(), modes_.end(), [&](const TDisplayMode& m) {
    // Colour depth is not compared, so modes differing only in Bits count as the same.
    return m.Width == mode.Width && m.Height == mode.Height && m.Refresh == mode.Refresh;
  });
}

void TSimBackend::SetDisplayMode(const TDisplayMode& mode) {
  applied_.push_back(mode);
  const bool isDesktop = mode.Width == desktop_.Width && mode.Height == desktop_.Height &&
                         mode.Refresh == desktop_.Refresh;
  // Stores desktop_ itself, as mode may differ in Bits and Fullscreen() compares current_ with
  // desktop_.
  current_ = isDesktop ? desktop_ : mode;
  if (isDesktop) scaled_ = false;
}

const TTextImage& TSimBackend::RenderText(const TFontRequest& font, const std::string& utf8) {
  // The leading :: reaches the free function; without it this method would call itself.
  return ::RenderText(font, utf8);
}

int TSimBackend::TextWidth(const TFontRequest& font, const std::string& utf8) {
  return ::TextWidth(font, utf8);
}

int TSimBackend::FontHeight(const TFontRequest& font) { return ::FontHeight(font); }

void TSimBackend::OpenUrl(const std::string& verb, const std::string& url) {
  links_.push_back({verb, url});
}
