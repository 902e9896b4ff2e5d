#include "tone_scan.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Crossings per second over a list of crossing times (ms): two per period.
double FrequencyOf(const std::vector<double>& crossings) {
  if (crossings.size() < 2) return 0;
  return double(crossings.size() - 1) * 500.0 / (crossings.back() - crossings.front());
}

double MedianSpacing(const std::vector<double>& crossings) {
  std::vector<double> spacing;
  for (std::size_t i = 1; i < crossings.size(); ++i) {
    spacing.push_back(crossings[i] - crossings[i - 1]);
  }
  if (spacing.empty()) return 0;
  std::nth_element(spacing.begin(), spacing.begin() + spacing.size() / 2, spacing.end());
  return spacing[spacing.size() / 2];
}

// The zero crossings between samples first and last (inclusive), ms. A sign
// counts once the signal is beyond the threshold, so ringing near zero is no
// crossing; the time is where the line between two samples meets zero.
std::vector<double> CrossingsOf(std::span<const std::int16_t> s, std::size_t first,
                                std::size_t last, int threshold, double msPerSample) {
  std::vector<double> out;
  int sign = 0;
  std::size_t lastSure = first;
  for (std::size_t i = first; i <= last; ++i) {
    const int now = s[i] >= threshold ? 1 : s[i] <= -threshold ? -1 : 0;
    if (now == 0) continue;
    if (sign != 0 && now != sign) {
      std::size_t k = lastSure;
      while (k + 1 < i && (s[k + 1] > 0) == (sign > 0) && s[k + 1] != 0) ++k;
      const double a = s[k], b = s[k + 1];
      out.push_back((double(k) + (a == b ? 0.5 : a / (a - b))) * msPerSample);
    }
    sign = now;
    lastSure = i;
  }
  return out;
}

}  // namespace

std::vector<TTone> FindTones(std::span<const std::int16_t> samples, int rate, double gapMs,
                             int minPeak) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  std::vector<TTone> tones;
  if (peak < minPeak || rate <= 0) return tones;
  const int threshold = peak / 3;
  const double msPerSample = 1000.0 / rate;
  const auto gap = std::size_t(gapMs * rate / 1000.0);

  auto finish = [&](std::size_t first, std::size_t last) {
    TTone tone;
    tone.StartMs = double(first) * msPerSample;
    tone.LengthMs = double(last - first + 1) * msPerSample;
    tone.Crossings = CrossingsOf(samples, first, last, threshold, msPerSample);
    tone.FrequencyHz = FrequencyOf(tone.Crossings);
    const double half = MedianSpacing(tone.Crossings);
    if (half > 0) tone.FirstHalf = (tone.Crossings.front() - tone.StartMs) / half;
    tones.push_back(std::move(tone));
  };

  bool inTone = false;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(int(samples[i])) < threshold) continue;
    if (inTone && i - last > gap + 1) {
      finish(first, last);
      inTone = false;
    }
    if (!inTone) {
      first = i;
      inTone = true;
    }
    last = i;
  }
  if (inTone) finish(first, last);
  return tones;
}

std::vector<double> StepFrequencies(const TTone& tone, double stepMs) {
  std::vector<double> steps;
  // A crossing this close to a step's edge may be the change of tone itself.
  const double margin = stepMs / 10;
  for (double from = tone.StartMs; from < tone.StartMs + tone.LengthMs - margin; from += stepMs) {
    std::vector<double> inside;
    for (double t : tone.Crossings) {
      if (t > from + margin && t < from + stepMs - margin) inside.push_back(t);
    }
    steps.push_back(FrequencyOf(inside));
  }
  return steps;
}
