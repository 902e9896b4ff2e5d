// Keys as a key source hands them on (the keyboard's translation, a
// gamepad), each with the time it came, and the loop's passing time.
#pragma once

#include <cstdint>
#include <ostream>

struct TKey {
  int Vk;
  bool Down, Repeat;
  std::uint64_t At;
  bool operator==(const TKey&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TKey& k) {
  return os << k.Vk << (k.Down ? (k.Repeat ? " repeat" : " down") : " up") << " @" << k.At;
}

// Lets time pass to t as a loop would, waking the source for every due
// repeat.
template <class TSource>
void RunTo(TSource& source, std::uint64_t& now, std::uint64_t t) {
  while (source.NextRepeat() <= t) {
    now = source.NextRepeat();
    source.Tick(now);
  }
  now = t;
}
