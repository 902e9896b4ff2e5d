// The tones' sequencing on a fake audio device with a virtual clock: the
// device takes a buffer exactly every buffer's time while it is open, and
// keeps every sample of each stream it was opened for; a sleep wakes a
// little late, as a real one does.
#include "platform/sdl/tone_sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 256;
constexpr std::uint64_t kBufferUs = kBuffer * 1000000ull / kRate;  // 5333 us
constexpr std::uint64_t kWakeLateUs = 150;

class TFakeDevice final : public IToneDevice {
 public:
  bool failOpen = false;
  bool lost = false;      // this opening's device went away
  bool stalled = false;   // takes no more samples
  int stallingOpens = 0;  // so many next opens take their first buffer and no more
  int opens = 0;          // tries, successful or not
  std::uint64_t now = 5000000;
  std::uint64_t wakeLateUs = kWakeLateUs;          // how late every sleep wakes
  std::vector<std::vector<std::int16_t>> streams;  // one per successful open
  std::vector<std::uint64_t> renderUs;             // when each buffer of the last stream was taken

  bool Open(int& rate, int& bufferSamples, TRender render, void* user,
            std::string& error) override {
    ++opens;
    if (failOpen) {
      error = "no server";
      return false;
    }
    rate = kRate;
    bufferSamples = kBuffer;
    lost = stalled = false;
    stopsAfterFirst_ = stallingOpens > 0;
    if (stallingOpens > 0) --stallingOpens;
    render_ = render;
    user_ = user;
    open_ = true;
    openUs_ = now;
    streams.emplace_back();
    renderUs.clear();
    return true;
  }
  void Close() override { open_ = false; }
  bool Lost(std::string& error) override {
    if (lost) error = "gone";
    return lost;
  }
  void Lock() override {}
  void Unlock() override {}
  std::uint64_t NowUs() override { return now; }
  void SleepUs(std::uint64_t us) override { Advance(us + wakeLateUs); }

  // Lets time pass, the device taking its buffers on time.
  void Advance(std::uint64_t us) {
    const std::uint64_t until = now + us;
    while (open_ && !stalled && !(stopsAfterFirst_ && !renderUs.empty()) &&
           NextRenderUs() <= until) {
      now = NextRenderUs();
      std::vector<std::int16_t>& stream = streams.back();
      stream.resize(stream.size() + kBuffer);
      render_(user_, stream.data() + stream.size() - kBuffer, kBuffer);
      renderUs.push_back(now);
    }
    now = until;
  }
  // The server asks for a buffer now, ahead of its time.
  void TakeNow() {
    std::vector<std::int16_t>& stream = streams.back();
    stream.resize(stream.size() + kBuffer);
    render_(user_, stream.data() + stream.size() - kBuffer, kBuffer);
    renderUs.push_back(now);
  }
  bool IsOpen() const { return open_; }

 private:
  TRender render_ = nullptr;
  void* user_ = nullptr;
  bool open_ = false;
  bool stopsAfterFirst_ = false;
  std::uint64_t openUs_ = 0;
  // Buffers are taken on the stream's own clock, to the microsecond.
  std::uint64_t NextRenderUs() const {
    return openUs_ + renderUs.size() * kBuffer * 1000000ull / kRate;
  }
};

// A stretch of sound in a stream: first sample and length, in samples.
struct TSound {
  std::size_t Start;
  std::size_t Length;
};

std::vector<TSound> SoundsIn(const std::vector<std::int16_t>& stream) {
  std::vector<TSound> sounds;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == 0) continue;
    if (!sounds.empty() && sounds.back().Start + sounds.back().Length == i) {
      ++sounds.back().Length;
    } else {
      sounds.push_back({i, 1});
    }
  }
  return sounds;
}

// Expects count samples from start to be a square wave of freq Hz at full
// tone level that begins with a whole positive half-period.
void ExpectSquareWave(const std::vector<std::int16_t>& stream, std::size_t start, std::size_t count,
                      std::uint32_t freq) {
  ASSERT_LE(start + count, stream.size());
  for (std::size_t i = 0; i < count; ++i) {
    const bool high = (i * freq * 2 / kRate) % 2 == 0;
    ASSERT_EQ(stream[start + i], high ? 6500 : -6500) << "sample " << i << " of " << freq << " Hz";
  }
}

std::uint64_t Timed(TFakeDevice& device, TToneSequencer& tones, std::uint32_t freq,
                    std::uint32_t ms) {
  const std::uint64_t before = device.now;
  tones.Play(freq, ms);
  return device.now - before;
}

// The fanfare's shape: two sweeps of 2 ms steps, the last one silent.
std::vector<TTone> Sweeps() {
  std::vector<TTone> steps;
  for (DWORD i = 0; i <= 20; ++i) steps.push_back({1500 + 120 * i, 2});
  for (DWORD i = 0; i <= 10; ++i) steps.push_back({1500 - 150 * i, 2});
  return steps;
}

// Expects the only stream to hold the sweeps as one sound: after the two
// buffers of silence a new stream begins with, 31 steps of 96 samples (the
// 0 Hz step is silence).
void ExpectSweepsUnbroken(const TFakeDevice& device) {
  ASSERT_EQ(device.streams.size(), 1u);
  const std::vector<std::int16_t>& stream = device.streams[0];
  const std::vector<TSound> sounds = SoundsIn(stream);
  ASSERT_EQ(sounds.size(), 1u) << "one unbroken sound";
  EXPECT_EQ(sounds[0].Start, 2u * kBuffer);
  EXPECT_EQ(sounds[0].Length, 31u * 96);
  const std::vector<TTone> steps = Sweeps();
  for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
    ExpectSquareWave(stream, 2 * kBuffer + 96 * k, 96, steps[k].Frequency);
  }
}

TEST(ToneSequencerTest, TonesAskedAsTheOneBeforeEndsFollowItWithNoGap) {
  TFakeDevice device;
  TToneSequencer tones(device);
  std::vector<std::uint64_t> took;
  for (const TTone& step : Sweeps()) took.push_back(Timed(device, tones, step.Frequency, 2));
  device.Advance(50000);

  ExpectSweepsUnbroken(device);
  // Each call ends as its tone does; a wait that wakes late makes the next
  // call no longer.
  EXPECT_EQ(took[0], 2000 + kWakeLateUs);
  for (std::size_t k = 1; k < took.size(); ++k) EXPECT_EQ(took[k], 2000u) << "call " << k;
}

// A busy machine wakes the caller late; the steps still join up.
TEST(ToneSequencerTest, ACallerWokenLateStillFollowsOnWithNoGap) {
  TFakeDevice device;
  TToneSequencer tones(device);
  tones.Play(1500, 2);
  // Later than the stream is ahead of the device, a gap cannot be helped.
  for (std::uint64_t late : {1000ull, 3000ull, 4000ull}) {
    device.Advance(late);
    tones.Play(1500, 2);
  }
  device.Advance(50000);
  const std::vector<TSound> sounds = SoundsIn(device.streams.at(0));
  ASSERT_EQ(sounds.size(), 1u) << "one unbroken sound";
  EXPECT_EQ(sounds[0].Length, 4u * 96);
}

// A series is placed whole at once: a caller that a busy machine would have
// woken far too late between the steps hears them unbroken all the same, and
// the call ends with the last step.
TEST(ToneSequencerTest, ASeriesIsOneUnbrokenSoundAndEndsWithItsLastTone) {
  TFakeDevice device;
  device.wakeLateUs = 4 * kBufferUs;
  TToneSequencer tones(device);
  const std::uint64_t before = device.now;
  tones.Play(Sweeps());
  EXPECT_EQ(device.now - before, 64000 + device.wakeLateUs);
  device.Advance(50000);
  ExpectSweepsUnbroken(device);
}

TEST(ToneSequencerTest, APauseBetweenCallsIsHeardAsLongAsItWasMade) {
  TFakeDevice device;
  TToneSequencer tones(device);
  // A landing tone, then removal tones of 5 ms each followed by 15 ms.
  tones.Play(4000, 15);
  std::vector<std::uint64_t> took;
  for (int i = 0; i < 4; ++i) {
    took.push_back(Timed(device, tones, 4000, 5));
    device.Advance(15000 - kWakeLateUs);  // the next call 20 ms after this one
  }
  const std::vector<TSound> sounds = SoundsIn(device.streams.at(0));
  ASSERT_EQ(sounds.size(), 4u) << "the landing tone and the first removal tone are one sound";
  EXPECT_EQ(sounds[0].Length, 720u + 240u);
  for (std::size_t k = 1; k < sounds.size(); ++k) {
    EXPECT_EQ(sounds[k].Start - sounds[k - 1].Start - (k == 1 ? 720u : 0u), 960u)
        << "20 ms from one removal tone to the next";
    EXPECT_EQ(sounds[k].Length, 240u);
    ExpectSquareWave(device.streams[0], sounds[k].Start, 240, 4000);
  }
  // The first follows on from the landing tone, and its call ends on time.
  EXPECT_EQ(took[0], 5000u);
  for (std::size_t k = 1; k < took.size(); ++k) EXPECT_EQ(took[k], 5000 + kWakeLateUs);
}

// Servers ask for buffers unevenly: a tone whose place was taken just before
// it was asked goes at the first sample still to be taken, not a buffer on.
TEST(ToneSequencerTest, ATonePlacedWhereTheDeviceHasTakenGoesAtItsNextSample) {
  TFakeDevice device;
  TToneSequencer tones(device);
  tones.Play(4000, 15);
  tones.Play(4000, 5);
  device.Advance(15000 - kWakeLateUs);  // the next call 20 ms after that one's
  device.TakeNow();
  device.TakeNow();
  const std::size_t taken = device.streams[0].size();
  tones.Play(4000, 5);
  device.Advance(20000);
  const TSound last = SoundsIn(device.streams[0]).back();
  EXPECT_EQ(last.Start, taken);
  EXPECT_EQ(last.Length, 240u);
  ExpectSquareWave(device.streams[0], last.Start, 240, 4000);
}

TEST(ToneSequencerTest, ATonePlayedOnARunningStreamIsHeardTwoBuffersAfterTheCall) {
  TFakeDevice device;
  TToneSequencer tones(device);
  tones.Play(4000, 15);
  // Calls at every point of a buffer's time, well after the last tone.
  for (std::uint64_t offset : {0ull, 1000ull, 2500ull, 5000ull}) {
    device.Advance(200000 - (device.now - device.renderUs.back()) + offset);
    const std::uint64_t called = device.now;
    const std::size_t taken = device.streams[0].size();
    tones.Play(4000, 5);
    device.Advance(20000);
    const TSound last = SoundsIn(device.streams[0]).back();
    ASSERT_GE(last.Start, taken) << "the tone is not in a buffer taken before the call";
    const std::size_t buffer = (last.Start - taken) / kBuffer;
    // When the device takes the tone's first sample, on the stream's clock.
    const std::uint64_t onset =
        device.renderUs[taken / kBuffer + buffer] + (last.Start % kBuffer) * 1000000 / kRate;
    EXPECT_NEAR(double(onset - called), 2.0 * kBufferUs, 25.0) << "called " << offset << " us in";
  }
}

TEST(ToneSequencerTest, TheDeviceClosesAfterASecondOfSilenceAndTheNextToneIsWhole) {
  TFakeDevice device;
  TToneSequencer tones(device);
  EXPECT_EQ(tones.CloseDueUs(), UINT64_MAX) << "nothing to close before the first tone";
  const std::uint64_t called = device.now;
  tones.Play(4000, 15);
  EXPECT_EQ(tones.CloseDueUs(), called + 15000 + 1000000) << "a second after the tone's end";
  tones.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(tones.CloseDueUs(), UINT64_MAX);

  device.Advance(1200000);
  tones.Play(4000, 15);
  device.Advance(50000);
  ASSERT_EQ(device.streams.size(), 2u);
  const std::vector<TSound> sounds = SoundsIn(device.streams[1]);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].Start, 2u * kBuffer) << "after two buffers of silence";
  EXPECT_EQ(sounds[0].Length, 720u);
  ExpectSquareWave(device.streams[1], sounds[0].Start, 720, 4000);
}

// Both ways a device is lost: SDL stops it, or it stops taking samples.
TEST(ToneSequencerTest, ALostDeviceIsReopenedAtTheNextToneWithOneLineEachWay) {
  for (const bool stall : {false, true}) {
    TFakeDevice device;
    TToneSequencer tones(device);
    tones.Play(4000, 15);
    device.Advance(500000);
    (stall ? device.stalled : device.lost) = true;
    device.Advance(800000);
    testing::internal::CaptureStderr();
    tones.Play(4000, 15);
    tones.Play(4000, 5);
    const std::string said = testing::internal::GetCapturedStderr();
    device.Advance(50000);
    EXPECT_EQ(device.opens, 2);
    ASSERT_EQ(device.streams.size(), 2u);
    const std::vector<TSound> sounds = SoundsIn(device.streams[1]);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Length, 720u + 240u) << "heard whole on the new device";
    EXPECT_EQ(said, std::string("vantrel2: sound lost (") +
                        (stall ? "the audio device took no sound for a while" : "gone") +
                        "); tones are silent until it returns\nvantrel2: sound is back\n");
  }
}

// A new stream that never gets going is given up at the next tone a tenth of
// a second on and opened again at once; a second such is left a second.
TEST(ToneSequencerTest, AStreamThatNeverStartsIsOpenedAgainAtOnceThenAfterASecond) {
  TFakeDevice device;
  TToneSequencer tones(device);
  device.stallingOpens = 2;
  testing::internal::CaptureStderr();
  const struct {
    std::uint64_t at;  // ms from the first tone's call
    int opens;         // after this tone
    bool open;
  } steps[] = {{0, 1, true},    {90, 1, true},    {150, 2, true},
               {300, 2, false}, {1149, 2, false}, {1150, 3, true}};
  const std::uint64_t start = device.now;
  for (const auto& step : steps) {
    device.Advance(start + step.at * 1000 - device.now);
    tones.Play(4000, 15);
    EXPECT_EQ(device.opens, step.opens) << "at " << step.at << " ms";
    EXPECT_EQ(device.IsOpen(), step.open) << "at " << step.at << " ms";
  }
  testing::internal::GetCapturedStderr();
  device.Advance(50000);
  EXPECT_EQ(SoundsIn(device.streams.at(2)).size(), 1u) << "the third stream plays";
}

// Tries, by the time of each tone from the first failed open: a second must
// pass before the next, and a tone never waits for sound beyond its length.
TEST(ToneSequencerTest, AFailedOpenIsTriedAgainAtMostOnceASecond) {
  TFakeDevice device;
  TToneSequencer tones(device);
  device.failOpen = true;
  testing::internal::CaptureStderr();
  const struct {
    std::uint64_t at;  // ms from the first tone's call
    bool serverUp;
    int opens;  // tries so far, after this tone
  } steps[] = {
      {0, false, 1},   {300, false, 1}, {999, false, 1}, {1000, false, 2},
      {1500, true, 2}, {1999, true, 2}, {2000, true, 3}, {2200, true, 3},
  };
  const std::uint64_t start = device.now;
  for (const auto& step : steps) {
    device.Advance(start + step.at * 1000 - device.now);
    device.failOpen = !step.serverUp;
    const std::uint64_t took = Timed(device, tones, 4000, 15);
    EXPECT_EQ(device.opens, step.opens) << "at " << step.at << " ms";
    if (!device.IsOpen()) {
      EXPECT_EQ(took, 15000 + kWakeLateUs) << "silence as long as the tone";
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "vantrel2: no sound (no server); tones are silent until it can be opened\n"
            "vantrel2: sound is back\n");
  ASSERT_EQ(device.streams.size(), 1u);
  device.Advance(50000);
  EXPECT_EQ(SoundsIn(device.streams[0]).size(), 2u) << "the tones after the open are heard";
}

}  // namespace
