// When a held key repeats: after a delay, then at every interval.
#pragma once

#include <cstdint>

// The X server's own pace, for a desktop whose keyboard repeat cannot be read.
constexpr std::uint32_t kDefaultRepeatDelay = 660;    // ms
constexpr std::uint32_t kDefaultRepeatInterval = 40;  // ms

class TRepeatClock {
 public:
  void Start(std::uint64_t now, std::uint32_t delay) { next_ = now + delay; }
  void Stop() { next_ = UINT64_MAX; }
  bool Running() const { return next_ != UINT64_MAX; }
  // The clock time of the next repeat; UINT64_MAX when nothing repeats.
  std::uint64_t Next() const { return next_; }
  // True when a repeat is due by now, and the one after it is then set. One
  // repeat per wake: a loop held up for a while gets no burst of them.
  bool Due(std::uint64_t now, std::uint32_t interval) {
    if (next_ == UINT64_MAX || now < next_) return false;
    next_ += interval;
    if (next_ <= now) next_ = now + interval;
    return true;
  }

 private:
  std::uint64_t next_ = UINT64_MAX;
};
