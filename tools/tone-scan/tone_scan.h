// Finds the tones in a recording of the game's sound (16-bit mono samples):
// where each begins, how long it lasts, its pitch, whether it begins with a
// whole half-period, and the pitch of each of its steps when it is a sweep.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct TTone {
  double StartMs = 0;      // first sample at or above the threshold
  double LengthMs = 0;     // from there to the last such sample, inclusive
  double FrequencyHz = 0;  // from the zero crossings; 0 when there are fewer than two
  // From the start to the first zero crossing, as a share of the tone's
  // median half-period: about 1 for a tone heard from its beginning, less
  // for one whose first half-period was cut.
  double FirstHalf = 0;
  std::vector<double> Crossings;  // times of the zero crossings, ms
};

// Sound below a third of the recording's peak is silence; a silence longer
// than gapMs ends a tone. A recording whose peak is below minPeak holds none.
std::vector<TTone> FindTones(std::span<const std::int16_t> samples, int rate, double gapMs = 0.5,
                             int minPeak = 300);

// The pitch of each stepMs-long step of a tone from its start, from the
// crossings well inside the step; 0 for a step with fewer than two.
std::vector<double> StepFrequencies(const TTone& tone, double stepMs);
