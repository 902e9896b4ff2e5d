#include "results/fanfare.h"

#include "platform/win32.h"

const std::array<TTone, 32>& FanfareTones() {
  static const std::array<TTone, 32> tones = [] {
    std::array<TTone, 32> t{};
    for (int i = 0; i <= 20; ++i) t[std::size_t(i)] = {DWORD(1500 + 120 * i), 2};
    // The last step asks for 0 Hz: silence for its 2 ms.
    for (int i = 0; i <= 10; ++i) t[std::size_t(21 + i)] = {DWORD(1500 - 150 * i), 2};
    return t;
  }();
  return tones;
}

void PlayFanfare() { BeepSeries(FanfareTones()); }
