/*
 * Turns gamepad buttons and stick movements into key events for the sink. Each held control is
 * recorded with the key it gives, so that controls sharing a key yield one key-up, when the last
 * of them is let go. Buttons and sticks both pass through Press and Release, which also start and
 * stop the single repeat that Tick plays out.
 */
#include "platform/gamepad.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win32.h"

namespace {

constexpr int kStickControl = 100;  // the stick's control number, after the buttons
constexpr int kKeyP = 'P';

// The key a button gives, 0 for none; directions repeat when held.
int ButtonKey(TPadButton button, bool& repeats) {
  repeats = false;
  switch (button) {
    case TPadButton::South: return VK_SPACE;
    case TPadButton::East: return VK_DOWN;  // clockwise, as the down arrow
    case TPadButton::West: return VK_UP;    // counter-clockwise, as the up arrow
    case TPadButton::Start: return VK_RETURN;
    case TPadButton::Back: return kKeyP;
    case TPadButton::North: return VK_F2;  // the settings
    case TPadButton::Up: repeats = true; return VK_UP;
    case TPadButton::Down: repeats = true; return VK_DOWN;
    case TPadButton::Left: repeats = true; return VK_LEFT;
    case TPadButton::Right: repeats = true; return VK_RIGHT;
  }
  return 0;
}

}  // namespace

void TGamepadKeys::SetRepeat(std::uint32_t delay, std::uint32_t interval) {
  delay_ = delay;
  interval_ = std::max<std::uint32_t>(interval, 1);
}

bool TGamepadKeys::Held(int vk) const {
  return std::any_of(held_.begin(), held_.end(), [&](const auto& h) { return h.second == vk; });
}

void TGamepadKeys::Press(TSource source, int vk, bool repeats, std::uint64_t now) {
  // A second down from a control already held sends nothing and leaves its key as recorded.
  if (held_.contains(source)) return;
  held_[source] = vk;
  // Every press is a key-down, even when another control holds the same key.
  sink_(vk, true, false);
  // The latest repeating press takes the repeat over from any earlier one.
  if (repeats) {
    repeating_ = source;
    repeat_.Start(now, delay_);
  }
}

void TGamepadKeys::Release(TSource source) {
  const auto it = held_.find(source);
  if (it == held_.end()) return;
  const int vk = it->second;
  // Erased before Held is asked, or the control would count itself and the key-up would never go
  // out. With West and Up both down, releasing West sends none, as Up still holds VK_UP.
  held_.erase(it);
  if (!Held(vk)) sink_(vk, false, false);
  // As on a keyboard, releasing the repeating key ends the repeat.
  if (repeating_ == source) {
    repeating_ = {-1, -1};
    repeat_.Stop();
  }
}

void TGamepadKeys::Button(int pad, TPadButton button, bool down, std::uint64_t now) {
  bool repeats = false;
  const int vk = ButtonKey(button, repeats);
  if (vk == 0) return;
  const TSource source{pad, int(button)};
  if (down) {
    Press(source, vk, repeats, now);
  } else {
    Release(source);
  }
}

void TGamepadKeys::Axis(int pad, TPadAxis axis, int value, std::uint64_t now) {
  TStick& stick = sticks_[pad];
  (axis == TPadAxis::LeftX ? stick.X : stick.Y) = value;
  const auto along = [&](TDir d) {
    switch (d) {
      case TDir::Left: return -stick.X;
      case TDir::Right: return stick.X;
      case TDir::Up: return -stick.Y;
      case TDir::Down: return stick.Y;
      case TDir::None: break;
    }
    return 0;
  };
  TDir dir = TDir::None;
  // A direction once taken lasts while its own push stays at kStickRelease or more, even if the
  // other axis is now pushed further.
  if (stick.Dir != TDir::None && along(stick.Dir) >= kStickRelease) {
    dir = stick.Dir;
  } else if (std::abs(stick.X) >= std::abs(stick.Y) && std::abs(stick.X) >= kStickPress) {
    dir = stick.X < 0 ? TDir::Left : TDir::Right;
  } else if (std::abs(stick.Y) >= kStickPress) {
    dir = stick.Y < 0 ? TDir::Up : TDir::Down;
  }
  if (dir == stick.Dir) return;
  const TSource source{pad, kStickControl};
  // All directions of a stick share one source, and Press ignores a source still held, so the old
  // key must go first.
  Release(source);
  stick.Dir = dir;
  // Indexed by TDir, so the order must match that enum.
  static constexpr int kKeys[] = {0, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  if (dir != TDir::None) Press(source, kKeys[int(dir)], true, now);
}

void TGamepadKeys::Removed(int pad) {
  // Collected first, since Release erases from held_ and would upset a loop over it.
  std::vector<TSource> sources;
  for (const auto& [source, vk] : held_) {
    if (source.first == pad) sources.push_back(source);
  }
  for (const TSource& s : sources) Release(s);
  sticks_.erase(pad);
}

std::uint64_t TGamepadKeys::NextRepeat() const { return repeat_.Next(); }

void TGamepadKeys::Tick(std::uint64_t now) {
  // The lookup throws for a source not held; Release stops the repeat along with its source.
  if (repeat_.Due(now, interval_)) sink_(held_.at(repeating_), true, true);
}
