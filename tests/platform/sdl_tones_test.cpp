// Tones through the real audio path, recorded by SDL's disk driver into a
// folder of the test's own: the samples written are checked, not the timing.
// That driver takes its buffers at its own pace (ahead of the clock on a
// quiet machine, behind it on a busy one), so the tests wait for the sound
// to reach the file before they look.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::int16_t> Recorded(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = std::int16_t(std::uint16_t(static_cast<unsigned char>(bytes[2 * i])) |
                              std::uint16_t(static_cast<unsigned char>(bytes[2 * i + 1])) << 8);
  }
  return samples;
}

// Waits until the file holds a sound and some silence after it. The driver's
// writes are buffered, so the file trails the stream; ten seconds is only
// there so that a tone that never comes fails instead of hanging.
void WaitForTheSoundToEnd(const fs::path& path) {
  for (int tries = 0; tries < 2000; ++tries) {
    const std::vector<std::int16_t> s = Recorded(path);
    const auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
    if (last != s.rend() && last != s.rbegin()) return;
    SDL_Delay(5);
  }
  FAIL() << "no whole sound in " << path << " after 10 s";
}

// Expects the recording to hold one sound, count samples of a square wave at
// the tone level whose half-periods are half samples long, beginning with a
// whole positive one.
void ExpectOneSquareWave(const std::vector<std::int16_t>& s, std::size_t half, std::size_t count) {
  const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_NE(first, s.end()) << "no sound";
  const auto end = std::find(first, s.end(), std::int16_t{0});
  ASSERT_EQ(std::size_t(end - first), count);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(first[std::ptrdiff_t(i)], (i / half) % 2 == 0 ? 6500 : -6500) << "sample " << i;
  }
  EXPECT_EQ(std::find_if(end, s.end(), [](std::int16_t v) { return v != 0; }), s.end())
      << "one sound only";
}

int Threads() {
  return int(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

class SdlTonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("vantrel-tones-");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Recording().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir_);
  }

  fs::path Recording() const { return dir_ / "tones.raw"; }

  fs::path dir_;
};

// The stream is 48 kHz mono: 100 ms of 1000 Hz is 4800 samples in
// half-periods of 24.
TEST_F(SdlTonesTest, ToneIsASquareWaveOfItsFrequencyAndLength) {
  {
    TSdlTones tones;
    tones.Play(1000, 100);
    ASSERT_NO_FATAL_FAILURE(WaitForTheSoundToEnd(Recording()));
  }
  ExpectOneSquareWave(Recorded(Recording()), 24, 4800);
}

// SDL's mixing thread wakes for every buffer while a device is open, even a
// silent one: the device closes after a second of silence, and the next
// tone opens it again and sounds whole.
TEST_F(SdlTonesTest, DeviceClosesAfterASecondOfSilenceAndReopensForTheNextTone) {
  const int before = Threads();
  TSdlTones tones;
  EXPECT_EQ(tones.CloseDue(), UINT64_MAX) << "nothing to close before the first tone";
  const std::uint64_t called = SDL_GetTicks64();
  tones.Play(1000, 20);
  const std::uint64_t returned = SDL_GetTicks64();
  ASSERT_TRUE(tones.DeviceOpen());
  EXPECT_GT(Threads(), before) << "the mixing thread runs while a tone may follow";
  // A second after the tone ended: no sooner than 20 ms after the call, no
  // later than the call's return (a millisecond either way for whole ticks).
  EXPECT_GE(tones.CloseDue(), called + 20 + TSdlTones::kCloseAfter - 1);
  EXPECT_LE(tones.CloseDue(), returned + TSdlTones::kCloseAfter + 1);

  tones.CloseIfSilent(tones.CloseDue() - 1);
  EXPECT_TRUE(tones.DeviceOpen()) << "not yet a second";
  tones.CloseIfSilent(tones.CloseDue());
  EXPECT_FALSE(tones.DeviceOpen());
  EXPECT_EQ(Threads(), before) << "no thread left to wake";
  EXPECT_EQ(tones.CloseDue(), UINT64_MAX);

  // The disk driver starts its file afresh when the device opens again.
  tones.Play(500, 100);
  EXPECT_TRUE(tones.DeviceOpen());
  ASSERT_NO_FATAL_FAILURE(WaitForTheSoundToEnd(Recording()));
  tones.CloseIfSilent(UINT64_MAX - 1);
  EXPECT_FALSE(tones.DeviceOpen());
  ExpectOneSquareWave(Recorded(Recording()), 48, 4800);
}

}  // namespace
