/*
 * Keeps posted messages and input in two queues, while repaints and timers are state from which
 * Get makes a message only when it is asked. Get tries the sources in a fixed order and returns at
 * the first that has something, so a timer waits as long as posts, input or a repaint are pending.
 * The caller supplies the time; nothing here reads a clock or blocks.
 */
#include "platform/messages.h"

#include <algorithm>
#include <limits>
#include <utility>

void TMessageQueue::Post(const TMsg& msg) { posted_.push_back(msg); }

void TMessageQueue::PostInput(const TMsg& msg) { input_.push_back(msg); }

bool TMessageQueue::HasInput(UINT message) const {
  return std::ranges::any_of(input_, [&](const TMsg& m) { return m.message == message; });
}

void TMessageQueue::InvalidateWindow(HWND hwnd) {
  InvalidatePart(hwnd);
  wholePending_ = true;
}

// Repeated requests merge into one WM_PAINT, addressed to the window named last.
void TMessageQueue::InvalidatePart(HWND hwnd) {
  paintPending_ = true;
  paintWindow_ = hwnd;
}

bool TMessageQueue::TakeWholePaint() { return std::exchange(wholePending_, false); }

// Drops the pending WM_PAINT only; wholePending_ stays set until TakeWholePaint or Clear.
void TMessageQueue::ValidateWindow() { paintPending_ = false; }

void TMessageQueue::SetTimer(HWND hwnd, UINT id, UINT interval, std::uint64_t now) {
  if (interval == 0) interval = 1;
  for (auto& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.due = now + interval;
      return;
    }
  }
  timers_.push_back({hwnd, id, interval, now + interval});
}

void TMessageQueue::KillTimer(HWND hwnd, UINT id) {
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

bool TMessageQueue::Get(TMsg& msg, std::uint64_t now) {
  if (!posted_.empty()) {
    msg = posted_.front();
    posted_.pop_front();
    return true;
  }
  if (!input_.empty()) {
    msg = input_.front();
    input_.pop_front();
    return true;
  }
  if (paintPending_) {
    // Cleared on retrieval, so an invalidation made during painting brings another WM_PAINT.
    paintPending_ = false;
    msg = TMsg{paintWindow_, WM_PAINT, 0, 0};
    return true;
  }
  Timer* first = nullptr;
  for (auto& t : timers_) {
    if (t.due <= now && (first == nullptr || t.due < first->due)) first = &t;
  }
  if (first != nullptr) {
    // With due 100 and interval 50, a call at 120 sets the next tick to 150, one at 170 to 220.
    msg = TMsg{first->hwnd, WM_TIMER, first->id, 0};
    // One pending tick at most: ticks missed while the thread was busy are
    // not made up for.
    first->due =
        first->due + first->interval > now ? first->due + first->interval : now + first->interval;
    return true;
  }
  return false;
}

std::uint64_t TMessageQueue::NextTimerDue() const {
  std::uint64_t due = std::numeric_limits<std::uint64_t>::max();
  for (const auto& t : timers_) due = std::min(due, t.due);
  return due;
}

void TMessageQueue::Clear() {
  posted_.clear();
  input_.clear();
  paintPending_ = false;
  wholePending_ = false;
  timers_.clear();
}

TMessageQueue& MessageQueue() {
  static TMessageQueue queue;
  return queue;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageQueue().Post(TMsg{hwnd, msg, wParam, lParam});
  return 1;
}
