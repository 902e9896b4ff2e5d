/*
 * Translates keyboard events into the game's keys and runs the repeat of one held key on a clock.
 * Key sends each press or release to the sink and may start the clock, which Tick then reads to
 * send repeats. pads_ holds its own copy of the sink and pace, so both setters pass changes on.
 */
#include "platform/key_input.h"

#include <algorithm>

TKeyTable IdentityKeyTable() {
  TKeyTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = std::uint8_t(i);
  return table;
}

TKeyInput::TKeyInput(TSink sink) : sink_(sink), pads_(std::move(sink)) {
  pads_.SetRepeat(Delay(), Interval());
}

std::uint32_t TKeyInput::Interval() const {
  // A rate of 30 gives 33 ms; rates above 1000 would divide to 0 and are raised to 1.
  return ownRate_ != 0 ? std::max<std::uint32_t>(1000 / ownRate_, 1) : desktopInterval_;
}

void TKeyInput::SetDesktopRepeat(std::uint32_t delay, std::uint32_t interval) {
  desktopDelay_ = delay;
  desktopInterval_ = interval;
  pads_.SetRepeat(Delay(), Interval());
}

void TKeyInput::SetOwnRepeat(std::uint32_t delay, std::uint32_t rate, const TKeySet& keys) {
  ownDelay_ = delay;
  ownRate_ = rate;
  ownKeys_ = keys;
  pads_.SetRepeat(Delay(), Interval());
  // The desktop's repeats pass again from here, so a clock left running would double them.
  if (!OwnPace()) StopRepeat();
}

void TKeyInput::Key(int vk, bool down, bool repeat, std::uint64_t now) {
  if (vk <= 0 || vk >= int(table_.size())) return;
  const int key = typing_ ? vk : table_[std::size_t(vk)];
  const bool ownPace = OwnPace() && !typing_ && ownKeys_[std::size_t(key)];
  if (!down) {
    // Compared by keyboard key, since two of them may give the same game key.
    if (vk == repeatingFrom_) StopRepeat();
    sink_(key, false, false);
    return;
  }
  if (repeat) {
    if (!ownPace) sink_(key, true, true);
    return;
  }
  // As on a keyboard, the key pressed last is the one that repeats.
  StopRepeat();
  sink_(key, true, false);
  if (ownPace) {
    repeatingFrom_ = vk;
    repeatingKey_ = key;
    repeat_.Start(now, Delay());
  }
}

void TKeyInput::StopRepeat() {
  repeatingFrom_ = 0;
  repeatingKey_ = 0;
  repeat_.Stop();
}

std::uint64_t TKeyInput::NextRepeat() const { return std::min(repeat_.Next(), pads_.NextRepeat()); }

void TKeyInput::Tick(std::uint64_t now) {
  pads_.Tick(now);
  if (repeat_.Due(now, Interval())) sink_(repeatingKey_, true, true);
}
