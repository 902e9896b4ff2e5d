// tone-scan on recordings made here sample by sample, as the game draws its
// tones: square waves that begin with a positive half-period.
#include "tone_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 48000;

struct TRecording {
  std::vector<std::int16_t> samples;

  void Silence(double ms) { samples.resize(samples.size() + std::size_t(ms * kRate / 1000)); }
  // skip: samples of the tone's beginning left out, as a cut start would be.
  void Tone(int freq, double ms, std::size_t skip = 0, std::int16_t level = 6500) {
    const auto count = std::size_t(ms * kRate / 1000);
    for (std::size_t i = skip; i < count; ++i) {
      const bool high = (i * std::size_t(freq) * 2 / kRate) % 2 == 0;
      samples.push_back(high ? level : std::int16_t(-level));
    }
  }
};

TEST(ToneScanTest, ToneStartLengthPitchAndWholeStart) {
  TRecording r;
  r.Silence(10);
  r.Tone(4000, 15);
  r.Silence(20);
  const std::vector<TTone> tones = FindTones(r.samples, kRate);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].StartMs, 10.0, 0.03);
  EXPECT_NEAR(tones[0].LengthMs, 15.0, 0.03);
  EXPECT_NEAR(tones[0].FrequencyHz, 4000.0, 1.0);
  // The first crossing lies between the last high and the first low sample:
  // half a sample short of the whole half-period of six.
  EXPECT_NEAR(tones[0].FirstHalf, 5.5 / 6, 0.01);
}

TEST(ToneScanTest, ATonesCutStartShowsInItsFirstHalfPeriod) {
  TRecording r;
  r.Silence(5);
  r.Tone(1000, 15, 12);  // half of the first 24-sample half-period gone
  const std::vector<TTone> tones = FindTones(r.samples, kRate);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].FirstHalf, 11.5 / 24, 0.01);
  EXPECT_NEAR(tones[0].LengthMs, 15.0 - 12.0 / 48, 0.03);
}

// A silence longer than half a millisecond parts two tones; a shorter one, or
// the long half-period of a low step, does not.
TEST(ToneScanTest, SilencesPartTonesFromHalfAMillisecond) {
  const struct {
    double gapMs;
    std::size_t tones;
  } cases[] = {{0.0, 1}, {0.2, 1}, {0.45, 1}, {0.6, 2}, {1.0, 2}, {15.0, 2}};
  for (const auto& c : cases) {
    TRecording r;
    r.Silence(3);
    r.Tone(4000, 15);
    r.Silence(c.gapMs);
    r.Tone(150, 5);  // one plateau of 5 ms: no crossing, no silence
    r.Silence(3);
    EXPECT_EQ(FindTones(r.samples, kRate).size(), c.tones) << "a gap of " << c.gapMs << " ms";
  }
}

TEST(ToneScanTest, TheStepsOfASweepHaveTheirOwnPitch) {
  TRecording r;
  r.Silence(7);
  std::vector<int> want;
  for (int i = 0; i <= 20; ++i) want.push_back(1500 + 120 * i);
  for (int i = 0; i <= 9; ++i) want.push_back(1500 - 150 * i);
  for (int f : want) r.Tone(f, 2);
  r.Silence(2);  // the last, silent step
  r.Silence(10);
  const std::vector<TTone> tones = FindTones(r.samples, kRate);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].LengthMs, 62.0, 0.05);
  const std::vector<double> steps = StepFrequencies(tones[0], 2);
  ASSERT_EQ(steps.size(), want.size());
  // Down to 600 Hz a step holds two crossings or more; below, none to tell.
  for (std::size_t k = 0; k < 28; ++k) EXPECT_NEAR(steps[k], want[k], want[k] * 0.03) << k;
  EXPECT_EQ(steps[28], 0.0);
  EXPECT_EQ(steps[30], 0.0);
}

TEST(ToneScanTest, ARecordingOfNoiseAloneHoldsNoTone) {
  TRecording r;
  r.Tone(4000, 20, 0, 200);
  EXPECT_TRUE(FindTones(r.samples, kRate).empty());
  EXPECT_TRUE(FindTones({}, kRate).empty());
}

}  // namespace
