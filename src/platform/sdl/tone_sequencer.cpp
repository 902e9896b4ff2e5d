#include "platform/sdl/tone_sequencer.h"

#include <algorithm>
#include <cstdio>

TToneSequencer::~TToneSequencer() { Close(); }

void TToneSequencer::Play(std::uint32_t freq, std::uint32_t ms) {
  const TTone tone{freq, ms};
  Play(std::span(&tone, 1));
}

void TToneSequencer::Play(std::span<const TTone> tones) {
  std::uint64_t now = device_.NowUs();
  std::uint64_t endUs = now;
  for (const TTone& tone : tones) endUs += std::uint64_t(tone.Duration) * 1000;
  const bool wasOpen = open_;
  const bool sounds =
      std::any_of(tones.begin(), tones.end(), [](const TTone& t) { return t.Frequency != 0; });
  if ((sounds || open_) && Ready(now)) {
    // A device opened for these tones: its stream begins when the open ends.
    if (!wasOpen) now = device_.NowUs();
    device_.Lock();
    for (const TTone& tone : tones) {
      const std::uint64_t count = std::uint64_t(tone.Duration) * std::uint64_t(rate_) / 1000;
      std::uint64_t start = 0;
      Place(now, count, start, endUs);
      if (tone.Frequency != 0 && count > 0) {
        if (count_ == placed_.size()) {
          // The device has stopped taking samples: the oldest tone gives way.
          first_ = (first_ + 1) % placed_.size();
          --count_;
        }
        placed_[(first_ + count_) % placed_.size()] = {start, start + count, tone.Frequency};
        ++count_;
      }
      hasLast_ = true;
      lastEnd_ = start + count;
      lastEndUs_ = endUs;
      now = endUs;  // the next is asked just as this one ends
    }
    device_.Unlock();
  }
  for (std::uint64_t t = device_.NowUs(); t < endUs; t = device_.NowUs())
    device_.SleepUs(endUs - t);
}

void TToneSequencer::Place(std::uint64_t now, std::uint64_t count, std::uint64_t& start,
                           std::uint64_t& endUs) {
  const std::uint64_t lengthUs = SamplesUs(count);
  // The next buffer the device takes begins at rendered_, one buffer's time
  // after the last: a tone placed as far into it as that time has run is
  // heard one buffer after the call. The device takes its buffers a few
  // milliseconds early or late, and the caller wakes late: a buffer more
  // keeps the tone ahead of the device when the next call comes, so that the
  // next tone can follow on.
  const std::uint64_t buffer = std::uint64_t(bufferSamples_);
  const std::uint64_t here =
      rendered_ + (now > lastRenderUs_ ? SamplesIn(now - lastRenderUs_) : 0) + buffer;
  start = here;
  endUs = now + lengthUs;
  if (!hasLast_) return;
  std::uint64_t follow = lastEnd_;
  if (now < lastEndUs_ + kBackToBackUs) {
    endUs = lastEndUs_ + lengthUs;  // the wait's lateness is not carried on
  } else {
    follow += SamplesIn(now - lastEndUs_);  // the pause the caller made, kept as made
  }
  // Unless the device took the place already (servers ask for buffers
  // unevenly): then the tone goes at the first sample still to be taken, as
  // near its place as it can be; or the two clocks have gone apart by more
  // than a buffer since the stream began: then it goes where a new one
  // would. Either way after the last if that is still to come, and the call
  // keeps the caller's time.
  if (follow >= rendered_ && follow <= here + buffer) {
    start = follow;
  } else {
    start = std::max(follow < rendered_ ? rendered_ : here, lastEnd_);
    endUs = now + lengthUs;
  }
}

bool TToneSequencer::Ready(std::uint64_t now) {
  if (open_) {
    std::string why;
    device_.Lock();
    // A stream that never got going (a server just started may leave a new
    // stream waiting) is given up sooner, and opened again at once, once.
    const bool started = rendered_ > 2 * std::uint64_t(bufferSamples_);
    const bool stalled = now > lastRenderUs_ + (started ? kStalledUs : kNotStartedUs);
    device_.Unlock();
    if (started && !stalled) startRetried_ = false;
    if (stalled) why = "the audio device took no sound for a while";
    if (!stalled && !device_.Lost(why)) return true;
    Close();
    retryLater_ = started || startRetried_ || !stalled;
    startRetried_ = !started && stalled;
    if (!silentReported_) {
      std::fprintf(stderr, "vantrel2: sound lost (%s); tones are silent until it returns\n",
                   why.c_str());
      silentReported_ = true;
    }
  }
  if (retryLater_ && now - lastOpenUs_ < kRetryAfterUs) return false;
  return TryOpen(now);
}

bool TToneSequencer::TryOpen(std::uint64_t now) {
  // No thread renders yet: the stream starts at sample 0, taken just now.
  first_ = count_ = 0;
  rendered_ = 0;
  lastRenderUs_ = now;
  hasLast_ = false;
  lastOpenUs_ = now;
  retryLater_ = true;
  std::string why;
  if (!device_.Open(rate_, bufferSamples_, &TToneSequencer::Render, this, why)) {
    if (!silentReported_) {
      std::fprintf(stderr, "vantrel2: no sound (%s); tones are silent until it can be opened\n",
                   why.c_str());
      silentReported_ = true;
    }
    return false;
  }
  open_ = true;
  retryLater_ = false;
  // Until the device takes its first buffer, count as if it took one a
  // buffer's time ago: the first is due at once, and the stream begins with
  // two buffers of silence (its very first samples may be lost while the
  // server sets it going).
  device_.Lock();
  if (rendered_ == 0) lastRenderUs_ = device_.NowUs() - SamplesUs(std::uint64_t(bufferSamples_));
  device_.Unlock();
  if (silentReported_) {
    std::fprintf(stderr, "vantrel2: sound is back\n");
    silentReported_ = false;
  }
  return true;
}

std::uint64_t TToneSequencer::CloseDueUs() const {
  return open_ ? lastEndUs_ + kCloseAfterUs : UINT64_MAX;
}

void TToneSequencer::Close() {
  if (!open_) return;
  device_.Close();
  open_ = false;
}

void TToneSequencer::Render(void* user, std::int16_t* out, int count) {
  static_cast<TToneSequencer*>(user)->RenderLocked(out, count);
}

// Runs on the device's thread with the device locked.
void TToneSequencer::RenderLocked(std::int16_t* out, int count) {
  lastRenderUs_ = device_.NowUs();
  for (int i = 0; i < count; ++i) {
    const std::uint64_t at = rendered_ + std::uint64_t(i);
    while (count_ > 0 && placed_[first_].End <= at) {
      first_ = (first_ + 1) % placed_.size();
      --count_;
    }
    std::int16_t sample = 0;
    if (count_ > 0 && at >= placed_[first_].Start) {
      // A square wave from the start of its first half-period.
      const TPlaced& tone = placed_[first_];
      const std::uint64_t half = (at - tone.Start) * tone.Freq * 2 / std::uint64_t(rate_);
      sample = (half & 1) == 0 ? kLevel : std::int16_t(-kLevel);
    }
    out[i] = sample;
  }
  rendered_ += std::uint64_t(count);
}
