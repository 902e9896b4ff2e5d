/*
 * Runs the real form on a simulated backend and gathers results through the play observer hooks.
 * The constructor sets up the backend, the form and the random seed; Run then presses A and
 * advances virtual time in slices while the hooks count figures, write the trace and pass each
 * event on to the watcher. GameOver closes the loop: it stores the score and terminates the
 * application at the wanted count. Application, the message queue, the drawing switch and the
 * environment are global, so the destructors put them back in order.
 */
#include "simulation.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/game.h"
#include "engine/random.h"
#include "platform/environment.h"
#include "platform/sim/sim_backend.h"
#include "platform/temp_folder.h"
#include "toolkit/application.h"
#include "toolkit/graphics.h"
#include "trace.h"
#include "window/form.h"

namespace {

// Virtual time run between looks at the game count; the last game over
// stops the loop at once, so this only bounds one call.
constexpr DWORD kRunSlice = 60'000;  // ms

}  // namespace

TScratchDir::TScratchDir() : oldCwd_(std::filesystem::current_path()) {
  dir_ = MakeTempFolder("vantrel2-sim-");
  std::filesystem::current_path(dir_);
  // The player's folders stay untouched: settings, caches and data are the
  // scratch folder's own (APPDATA on Windows).
  for (const char* name :
       {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "APPDATA"}) {
    const char* old = std::getenv(name);
    // The value is copied because a later change to the environment may invalidate the pointer
    // from getenv. A nullopt records that the variable was not set, which differs from set but
    // empty.
    oldEnv_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    const std::u8string folder = (dir_ / name).u8string();
    SetVariable(name, std::string(folder.begin(), folder.end()));
  }
}

TScratchDir::~TScratchDir() {
  for (const auto& [name, value] : oldEnv_) SetVariable(name, value);
  std::error_code ignored;
  // The directory is left before it is removed, as Windows won't delete a current directory. The
  // error codes keep a failure from throwing out of the destructor.
  std::filesystem::current_path(oldCwd_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

TSimulation::TSimulation(std::uint32_t seed, TSimDrawing drawing) {
  sim_ = std::make_unique<TSimBackend>();
  sim_->SetRecordTones(false);
  Application->Initialize();
  form_ = std::make_unique<TForm1>();
  Application->SetMainForm(form_.get());
  form_->Observer = this;
  // Seeding comes after the form is created, so random numbers drawn during its creation can't
  // shift the games.
  Randomize(seed);
  // The start-up pictures (icons, flags) are made before this, so they are
  // whole should anything read them.
  SetDrawingEnabled(drawing == TSimDrawing::Draw);
  Application->RunFor(0);
}

TSimulation::~TSimulation() {
  form_.reset();
  SetDrawingEnabled(true);
  Application->SetMainForm(nullptr);
  sim_.reset();
  MessageQueue().Clear();
}

TSimStats TSimulation::Run(int games) {
  gamesWanted_ = games;
  const std::uint64_t start = sim_->Now();
  sim_->PressKey('A');
  // Termination from elsewhere ends the loop too, so the result may hold fewer games than asked
  // for.
  while (gamesEnded_ < gamesWanted_ && !Application->Terminated()) {
    Application->RunFor(kRunSlice);
  }
  stats_.VirtualMs = sim_->Now() - start;
  return stats_;
}

void TSimulation::GameStarted() {
  figures_ = 0;
  if (watcher_ != nullptr) watcher_->GameStarted();
}

void TSimulation::BeforeAutopilotTurn() {
  if (trace_ != nullptr) TraceTurnStart(*trace_, GameNumber(), *form_->Game);
  if (watcher_ != nullptr) watcher_->BeforeAutopilotTurn();
}

void TSimulation::AfterAutopilotTurn(TAutopilotPick pick) {
  if (trace_ != nullptr) TraceTurnEnd(*trace_, pick, *form_->Game);
  if (watcher_ != nullptr) watcher_->AfterAutopilotTurn(pick);
}

void TSimulation::Landing(const TWellGrid& wellBefore, std::int32_t scoreBefore,
                          TLandingResult result) {
  ++figures_;
  if (trace_ != nullptr) {
    TraceLanding(*trace_, GameNumber(), *form_->Game, wellBefore, scoreBefore, result);
  }
  if (watcher_ != nullptr) watcher_->Landing(wellBefore, scoreBefore, result);
}

// The counter goes up last because GameNumber() is gamesEnded_ + 1: the first game over is traced,
// and seen by the watcher, as game 1 while gamesEnded_ is still 0.
void TSimulation::GameOver() {
  const std::int32_t score = form_->Game->Score;
  if (trace_ != nullptr) TraceGameOver(*trace_, GameNumber(), score, figures_);
  stats_.Scores.push_back(score);
  stats_.Figures.push_back(figures_);
  if (watcher_ != nullptr) watcher_->GameOver();
  // The window starts the next game at once; it never gets to play.
  if (++gamesEnded_ == gamesWanted_) Application->Terminate();
}

void TSimulation::NameConfirmed() {
  if (watcher_ != nullptr) watcher_->NameConfirmed();
}

// Taken by value, since nth_element reorders the list. For 10, 40, 20, 30 mid is 2, the upper
// middle is 30, the largest value before it is 20, and the result is 25.
double MedianScore(std::vector<std::int32_t> scores) {
  if (scores.empty()) return 0;
  const std::size_t mid = scores.size() / 2;
  std::nth_element(scores.begin(), scores.begin() + std::ptrdiff_t(mid), scores.end());
  const double upper = scores[mid];
  if (scores.size() % 2 == 1) return upper;
  const double lower = *std::max_element(scores.begin(), scores.begin() + std::ptrdiff_t(mid));
  return (lower + upper) / 2;
}
