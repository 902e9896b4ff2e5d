// A gamepad plays as the keyboard: its buttons and directions become the
// game's own keys for its commands (those the arrow keys, Space, Enter, P and
// F2 give when nobody chose others), so every rule that reads keys (the
// computer's blocked move keys, the lock delay, any key ending a pause) holds
// for it unchanged, and keys the player gives the commands do not move its
// buttons. A held direction repeats at the keyboard's pace, as a held key
// does. Both backends feed their controller events through the one their
// key input holds (platform/key_input.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/repeat_clock.h"

enum class TPadButton { South, East, West, North, Start, Back, Up, Down, Left, Right };
enum class TPadAxis { LeftX, LeftY };

// Stick values run from -32768 to 32767, negative left and up. A direction
// is taken beyond kStickPress and kept until it falls below kStickRelease,
// so a stick resting near the edge of the dead zone does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 12000;

class TGamepadKeys {
 public:
  // Receives each key as a keyboard would send it: vk, down (else up), and
  // whether a key-down is an automatic repeat.
  using TSink = std::function<void(int vk, bool down, bool repeat)>;

  explicit TGamepadKeys(TSink sink) : sink_(std::move(sink)) {}
  void SetRepeat(std::uint32_t delay, std::uint32_t interval);

  void Button(int pad, TPadButton button, bool down, std::uint64_t now);
  void Axis(int pad, TPadAxis axis, int value, std::uint64_t now);
  // A pad went away: whatever it held is released.
  void Removed(int pad);

  // The clock time of the next repeat; UINT64_MAX when nothing repeats.
  std::uint64_t NextRepeat() const;
  // Sends the repeat that is due by now, if any.
  void Tick(std::uint64_t now);

 private:
  enum class TDir { None, Left, Right, Up, Down };
  // A control that holds a key: the pad and a control number (the buttons,
  // then the stick).
  using TSource = std::pair<int, int>;
  struct TStick {
    int X = 0, Y = 0;
    TDir Dir = TDir::None;
  };
  void Press(TSource source, int vk, bool repeats, std::uint64_t now);
  void Release(TSource source);
  bool Held(int vk) const;

  TSink sink_;
  std::uint32_t delay_ = kDefaultRepeatDelay, interval_ = kDefaultRepeatInterval;  // ms
  std::map<TSource, int> held_;  // source -> the key it holds
  std::map<int, TStick> sticks_;
  TSource repeating_{-1, -1};
  TRepeatClock repeat_;
};
