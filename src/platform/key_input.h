// The keys the game hears. The keyboard's keys are translated into the keys
// the game's commands are written for before anything handles them, so that
// every rule that reads keys holds for keys of the player's choice; gamepads
// give the game's keys already and are not translated. Held keys repeat at
// the desktop's own pace unless the player chose another: the keys given to
// the game's chosen keys (moving and turning) then repeat here, on the
// clock, and the desktop's repeats of them are dropped. Both backends feed
// their keyboard and pad events through the one their base holds.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/gamepad.h"
#include "platform/repeat_clock.h"

// For each of the keyboard's virtual keys, the game's key it gives.
using TKeyTable = std::array<std::uint8_t, 256>;
// Every key gives itself.
TKeyTable IdentityKeyTable();
// A set of the game's keys, by virtual-key code.
using TKeySet = std::bitset<256>;

class TKeyInput {
 public:
  using TSink = TGamepadKeys::TSink;

  explicit TKeyInput(TSink sink);

  void SetTable(const TKeyTable& table) { table_ = table; }
  // While text is typed the keys are the keyboard's own: a name takes the
  // letters and the Enter the player presses, whatever commands they have.
  void SetTyping(bool on) { typing_ = on; }

  // The desktop's keyboard repeat, as the backend reads it (ms).
  void SetDesktopRepeat(std::uint32_t delay, std::uint32_t interval);
  // The player's own: a delay in ms and a rate in repeats a second, each 0
  // for the desktop's, for the game's keys in `keys`. Pads take it too.
  void SetOwnRepeat(std::uint32_t delay, std::uint32_t rate, const TKeySet& keys);

  // A key of the keyboard: its virtual-key code, pressed or released, and
  // whether it is the desktop's automatic repeat of a held key.
  void Key(int vk, bool down, bool repeat, std::uint64_t now);
  // A held key stops repeating (the window lost the keyboard).
  void StopRepeat();

  TGamepadKeys& Pads() { return pads_; }
  // The clock time of the next repeat of a held key or direction.
  std::uint64_t NextRepeat() const;
  // Sends the repeats due by now.
  void Tick(std::uint64_t now);

 private:
  bool OwnPace() const { return ownDelay_ != 0 || ownRate_ != 0; }
  std::uint32_t Delay() const { return ownDelay_ != 0 ? ownDelay_ : desktopDelay_; }
  std::uint32_t Interval() const;

  TSink sink_;
  TGamepadKeys pads_;
  TKeyTable table_ = IdentityKeyTable();
  bool typing_ = false;
  std::uint32_t desktopDelay_ = kDefaultRepeatDelay, desktopInterval_ = kDefaultRepeatInterval;
  std::uint32_t ownDelay_ = 0, ownRate_ = 0;  // ms, repeats a second; 0: the desktop's
  TKeySet ownKeys_;
  int repeatingFrom_ = 0;  // the keyboard's key repeating at the player's pace, 0 none
  int repeatingKey_ = 0;   // the game's key it gives
  TRepeatClock repeat_;
};
