// The window message queue: what the game posts to itself, what the user
// types and clicks, repaint requests and timer ticks, in the retrieval order
// the game's timing depends on.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using BOOL = int;

// A window handle; the game has one window, but the queue keeps the
// addressee so a hook can see whom a message was for.
using HWND = std::uintptr_t;

constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_USER = 0x0400;

// The mouse's moves and the buttons the game knows, pressed or released.
constexpr bool IsMouseMessage(UINT m) {
  return m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN ||
         m == WM_RBUTTONUP;
}

struct TMsg {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// One thread's queue. Retrieval order: posted messages in posting order, then
// input in arrival order, then one WM_PAINT when a repaint is pending, then at
// most one WM_TIMER per due timer. Times are the platform clock's
// milliseconds (64-bit, never wrapping).
class TMessageQueue {
 public:
  void Post(const TMsg& msg);
  void PostInput(const TMsg& msg);
  // The whole window needs painting (shown, exposed, resized, or asked for).
  void InvalidateWindow(HWND hwnd);
  // Parts of it do, which its form keeps account of.
  void InvalidatePart(HWND hwnd);
  void ValidateWindow();
  // Whether the whole window was asked for since the last call.
  bool TakeWholePaint();

  // A timer ticks every interval ms from now on; setting it again restarts
  // its countdown. An interval of 0 is treated as 1 ms.
  void SetTimer(HWND hwnd, UINT id, UINT interval, std::uint64_t now);
  void KillTimer(HWND hwnd, UINT id);

  // Takes the next message due at `now`; false when nothing is waiting.
  bool Get(TMsg& msg, std::uint64_t now);
  bool HasPostedOrInput() const { return !posted_.empty() || !input_.empty(); }
  // Whether input of this kind waits to be taken.
  bool HasInput(UINT message) const;
  bool PaintPending() const { return paintPending_; }

  // The earliest time a timer comes due, or UINT64_MAX with no timer.
  std::uint64_t NextTimerDue() const;
  void Clear();

 private:
  struct Timer {
    HWND hwnd;
    UINT id;
    UINT interval;
    std::uint64_t due;
  };
  std::deque<TMsg> posted_;
  std::deque<TMsg> input_;
  bool paintPending_ = false;
  bool wholePending_ = false;
  HWND paintWindow_ = 0;
  std::vector<Timer> timers_;
};

// The queue of the program's one thread.
TMessageQueue& MessageQueue();

// Posts to the thread's queue; never waits. Always succeeds.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
