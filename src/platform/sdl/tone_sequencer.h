// Tones laid on an audio stream so that they are heard as they were asked:
// each one whole, back to back with the one before when it was asked as that
// one ended, and apart by just the time that passed between the calls
// otherwise, all at one short, steady delay after the call.
//
// The device pulls samples on its own thread, a buffer at a time, and the
// tones are drawn into those buffers from a short list of tones placed on the
// stream's sample count. A tone asked while the stream runs is placed where
// the stream will be heard one buffer after the call, or right after the
// tone before it when that one has just ended: the stream then always holds
// what is asked ahead of what is heard, and no tone waits for another to
// drain. Play returns when its tone has ended as far as the caller's clock
// goes; the device only ever plays it a buffer and the server's delay later.
//
// The device is opened at the first tone and closed after a second of
// silence (its thread wakes for every buffer while it is open). A device
// that is lost, or has stopped taking samples, is closed and opened again at
// the next tone; opens are tried at most once a second while they fail or
// lose the device again. Neither ever holds up the caller beyond the tone's
// own length and the open itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/tone.h"

// An audio output that pulls 16-bit mono samples, and the clock the tones
// keep. SDL's is in sdl_audio.cpp; the tests use a fake one.
class IToneDevice {
 public:
  // Fills count samples; called on the device's own thread.
  using TRender = void (*)(void* user, std::int16_t* out, int count);

  virtual ~IToneDevice() = default;
  // Opens the default output near the rate asked; on success says the rate
  // and the samples of one buffer, and starts calling render. On failure
  // returns false and says why in error.
  virtual bool Open(int& rate, int& bufferSamples, TRender render, void* user,
                    std::string& error) = 0;
  virtual void Close() = 0;
  // The device has stopped since it opened: its server went away, or it was
  // removed. The reason goes to error.
  virtual bool Lost(std::string& error) = 0;
  // While locked, render does not run.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual std::uint64_t NowUs() = 0;  // a steady clock, microseconds
  virtual void SleepUs(std::uint64_t us) = 0;
};

class TToneSequencer {
 public:
  static constexpr int kRate = 48000;           // asked for: whole samples per millisecond
  static constexpr std::int16_t kLevel = 6500;  // a fifth of full scale, the tone generator's
  static constexpr std::uint64_t kCloseAfterUs = 1000000;  // silence that closes the device
  static constexpr std::uint64_t kRetryAfterUs = 1000000;  // between opens after a failure
  // A device that has taken no samples for this long is as good as lost;
  // one that took no more than its first buffers, sooner.
  static constexpr std::uint64_t kStalledUs = 250000;
  static constexpr std::uint64_t kNotStartedUs = 100000;
  // Asked this soon after the tone before it ended, a tone follows it with
  // no gap: the wait's own lateness (a busy machine wakes a sleeper some
  // milliseconds late) is no pause the caller meant. The shortest pause the
  // game makes between tones is 15 ms.
  static constexpr std::uint64_t kBackToBackUs = 10000;

  explicit TToneSequencer(IToneDevice& device) : device_(device) {}
  ~TToneSequencer();
  TToneSequencer(const TToneSequencer&) = delete;
  TToneSequencer& operator=(const TToneSequencer&) = delete;

  // Sounds freq Hz for ms milliseconds (0 Hz: silence of that length) and
  // returns when it has ended; sleeps, never spins.
  void Play(std::uint32_t freq, std::uint32_t ms);
  // Sounds the tones back to back, all placed at once, and returns when the
  // last has ended: a series of short tones (the record fanfare's 2 ms steps)
  // then has no gap however late the caller would have woken between them.
  void Play(std::span<const TTone> tones);
  // When the device has been silent for kCloseAfterUs and should be closed;
  // UINT64_MAX while nothing is open.
  std::uint64_t CloseDueUs() const;
  void Close();
  bool DeviceOpen() const { return open_; }

 private:
  struct TPlaced {
    std::uint64_t Start = 0;  // first sample on the stream
    std::uint64_t End = 0;    // one past the last
    std::uint32_t Freq = 0;
  };

  static void Render(void* user, std::int16_t* out, int count);
  void RenderLocked(std::int16_t* out, int count);
  // Opens the device if it is closed or lost and an open may be tried now.
  bool Ready(std::uint64_t now);
  bool TryOpen(std::uint64_t now);
  void CloseDevice();
  // Where on the stream a tone asked at now goes, and when its call ends.
  void Place(std::uint64_t now, std::uint64_t count, std::uint64_t& start, std::uint64_t& endUs);
  std::uint64_t SamplesIn(std::uint64_t us) const { return us * std::uint64_t(rate_) / 1000000; }
  std::uint64_t SamplesUs(std::uint64_t samples) const {
    return (samples * 1000000 + std::uint64_t(rate_) - 1) / std::uint64_t(rate_);
  }

  IToneDevice& device_;
  bool open_ = false;
  int rate_ = kRate;
  int bufferSamples_ = 0;
  bool silentReported_ = false;  // the player has been told that tones are silent
  // The last open failed, or its device was lost: the next waits a while.
  bool retryLater_ = false;
  bool startRetried_ = false;     // the last device never got going, and was opened again
  std::uint64_t lastOpenUs_ = 0;  // the last try, successful or not
  // The last tone on this device: where it ends on the stream, and when its
  // call ended (or should have, had the wait not woken late).
  bool hasLast_ = false;
  std::uint64_t lastEnd_ = 0;
  std::uint64_t lastEndUs_ = 0;

  // Shared with the device's thread, under its lock.
  // In stream order, from first_; room for a whole series and the tones
  // still sounding before it.
  std::array<TPlaced, 64> placed_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::uint64_t rendered_ = 0;      // samples the device has taken
  std::uint64_t lastRenderUs_ = 0;  // when it last took some
};
