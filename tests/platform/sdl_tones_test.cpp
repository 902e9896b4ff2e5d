// Tones through the real audio path, recorded by SDL's disk driver: the
// samples written are checked, not the timing (that driver runs fast).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace {

std::vector<std::int16_t> Recorded(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = std::int16_t(std::uint16_t(static_cast<unsigned char>(bytes[2 * i])) |
                              std::uint16_t(static_cast<unsigned char>(bytes[2 * i + 1])) << 8);
  }
  return samples;
}

// Sign changes of the square wave: two per period.
int Flips(const std::vector<std::int16_t>& s) {
  int flips = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] != 0 && s[i - 1] != 0 && (s[i] > 0) != (s[i - 1] > 0)) ++flips;
  }
  return flips;
}

TEST(SdlTonesTest, ToneIsASquareWaveOfItsFrequencyAndLength) {
  const std::string path = ::testing::TempDir() + "vantrel_tones.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    TSdlTones tones;
    tones.Play(1000, 100);
    tones.Play(0, 50);  // silence, while the device takes the end of the tone
  }
  const std::vector<std::int16_t> samples = Recorded(path);
  std::vector<std::int16_t> sound;
  for (std::int16_t s : samples) {
    if (s != 0) sound.push_back(s);
  }
  // 100 ms at 48 kHz; the device may run at another rate, so allow some.
  EXPECT_NEAR(double(sound.size()), 4800.0, 400.0);
  const double seconds = double(sound.size()) / 48000.0;
  EXPECT_NEAR(Flips(sound) / 2.0 / seconds, 1000.0, 60.0);
  for (std::int16_t s : sound) ASSERT_EQ(std::abs(int(s)), 6500);
}

int Threads() {
  return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                           std::filesystem::directory_iterator()));
}

// SDL's mixing thread wakes for every buffer while a device is open, even a
// silent one: the device closes after a second of silence, and the next
// tone opens it again and sounds whole.
TEST(SdlTonesTest, DeviceClosesAfterASecondOfSilenceAndReopensForTheNextTone) {
  const std::string path = ::testing::TempDir() + "vantrel_tones_reopen.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  const int before = Threads();
  TSdlTones tones;
  EXPECT_EQ(tones.CloseDue(), UINT64_MAX) << "nothing to close before the first tone";
  tones.Play(1000, 20);
  ASSERT_TRUE(tones.DeviceOpen());
  EXPECT_GT(Threads(), before) << "the mixing thread runs while a tone may follow";
  const std::uint64_t ended = SDL_GetTicks64();
  EXPECT_LE(tones.CloseDue(), ended + TSdlTones::kCloseAfter + 1);
  EXPECT_GT(tones.CloseDue(), ended + TSdlTones::kCloseAfter - 50);

  tones.CloseIfSilent(tones.CloseDue() - 1);
  EXPECT_TRUE(tones.DeviceOpen()) << "not yet a second";
  tones.CloseIfSilent(tones.CloseDue());
  EXPECT_FALSE(tones.DeviceOpen());
  EXPECT_EQ(Threads(), before) << "no thread left to wake";
  EXPECT_EQ(tones.CloseDue(), UINT64_MAX);

  // The disk driver starts its file afresh when the device opens again.
  tones.Play(500, 100);
  EXPECT_TRUE(tones.DeviceOpen());
  tones.Play(0, 50);  // the device takes the end of the tone
  tones.CloseIfSilent(UINT64_MAX - 1);
  std::vector<std::int16_t> sound;
  for (std::int16_t s : Recorded(path)) {
    if (s != 0) sound.push_back(s);
  }
  EXPECT_NEAR(double(sound.size()), 4800.0, 400.0);
  EXPECT_NEAR(Flips(sound) / 2.0 / (double(sound.size()) / 48000.0), 500.0, 40.0);
}

}  // namespace
