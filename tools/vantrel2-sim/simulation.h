// The real window on the simulated backend, played by the computer player:
// the runner behind vantrel2-sim and the soak test. It works in a fresh
// temporary current directory, so it never meets a real results file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "window/play_observer.h"

class TSimBackend;
class TForm1;

// What the finished games came to.
struct TSimStats {
  std::vector<std::int32_t> Scores;   // per game, in the order they ended
  std::vector<std::int32_t> Figures;  // figures landed per game
  std::uint64_t VirtualMs = 0;        // virtual time from the key A to the last game over
};

// A fresh temporary directory as the current one, and as the home and the
// XDG folders, for as long as it lives; the old ones come back and the new
// one goes, files and all.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

 private:
  std::filesystem::path oldCwd_;
  std::filesystem::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> oldEnv_;
};

// Whether the window's pictures are composed. Skipping them changes nothing
// in play and makes a run many times faster.
enum class TSimDrawing { Skip, Draw };

class TSimulation final : private IPlayObserver {
 public:
  // Creates the window, then seeds the generator with seed, as a replay does.
  explicit TSimulation(std::uint32_t seed, TSimDrawing drawing = TSimDrawing::Skip);
  ~TSimulation();
  TSimulation(const TSimulation&) = delete;
  TSimulation& operator=(const TSimulation&) = delete;

  // One JSON object per line for every turn, landing and game over.
  void SetTrace(std::ostream* trace) { trace_ = trace; }
  // Sees every hook after the trace has been written.
  void SetWatcher(IPlayObserver* watcher) { watcher_ = watcher; }

  // Presses A and lets virtual time run until that many games have ended.
  // Once per simulation: a second A would hand the game back.
  TSimStats Run(int games);

  TForm1& Form() { return *form_; }
  TSimBackend& Backend() { return *sim_; }
  // The game being played or the last one ended, from 1.
  int GameNumber() const { return gamesEnded_ + 1; }

 private:
  void GameStarted() override;
  void BeforeAutopilotTurn() override;
  void AfterAutopilotTurn(TAutopilotPick pick) override;
  void Landing(const TWellGrid& wellBefore, std::int32_t scoreBefore,
               TLandingResult result) override;
  void GameOver() override;
  void NameConfirmed() override;

  TScratchDir dir_;
  std::unique_ptr<TSimBackend> sim_;
  std::unique_ptr<TForm1> form_;
  std::ostream* trace_ = nullptr;
  IPlayObserver* watcher_ = nullptr;
  TSimStats stats_;
  int gamesEnded_ = 0;
  int gamesWanted_ = 0;
  std::int32_t figures_ = 0;  // landed in the running game
};

// The median of the scores, the mean of two middle ones for an even count.
double MedianScore(std::vector<std::int32_t> scores);
