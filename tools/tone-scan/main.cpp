// tone-scan: lists the tones in a raw recording (16-bit little-endian mono),
// one line each: start (ms), length (ms), pitch (Hz), first half-period (as a
// share of the tone's half-period), then with --steps MS the pitch of each
// step of MS ms (0 where a step is too short to tell).
//   tone-scan [--rate HZ] [--steps MS] FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tone_scan.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tone-scan [--rate HZ] [--steps MS] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rate = 44100;
  double stepMs = 0;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) {
      rate = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
      stepMs = std::atof(argv[++i]);
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      return Usage();
    }
  }
  if (path == nullptr || rate <= 0 || stepMs < 0) return Usage();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "tone-scan: cannot read %s\n", path);
    return 1;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = std::int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  for (const TTone& tone : FindTones(samples, rate)) {
    std::printf("%.3f %.3f %.1f %.2f", tone.StartMs, tone.LengthMs, tone.FrequencyHz,
                tone.FirstHalf);
    if (stepMs > 0) {
      for (double hz : StepFrequencies(tone, stepMs)) std::printf(" %.0f", hz);
    }
    std::printf("\n");
  }
  return 0;
}
