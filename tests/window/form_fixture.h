// A fresh main window on the simulated backend, started in an empty temporary
// current directory (the results file lives in the current directory), with
// helpers to play it as a player would: keys, virtual time, the screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"
#include "engine/well.h"
#include "platform/sim/sim_backend.h"
#include "platform/temp_folder.h"
#include "platform/win32.h"
#include "support/set_figure.h"
#include "support/well_invariants.h"
#include "toolkit/application.h"
#include "toolkit/text.h"
#include "window/form.h"

class FormFixture : public ::testing::Test {
 public:
  struct TCell {
    int Row, Col;
    std::uint8_t Code;
  };

 protected:
  static constexpr std::uint32_t kSeed = 20240611;
  // Where PB's top-left lies in the window.
  static constexpr int kWellX = 290;
  static constexpr int kWellY = 19;
  static constexpr std::uint32_t kBackground = 0x7F8080;  // RGB(127, 128, 128)

  void SetUp() override {
    oldCwd_ = std::filesystem::current_path();
    dir_ = MakeTempFolder("vantrel-window-");
    std::filesystem::current_path(dir_);
    sim_ = std::make_unique<TSimBackend>();
    Application->Initialize();
    BeforeStart();
    form_ = std::make_unique<TForm1>();
    Application->SetMainForm(form_.get());
    Randomize(kSeed);
    Settle();
  }

  void TearDown() override {
    form_.reset();
    Application->SetMainForm(nullptr);
    sim_.reset();
    MessageQueue().Clear();
    std::filesystem::current_path(oldCwd_);
    std::filesystem::remove_all(dir_);
  }

  // Runs before the window is created, in its current directory.
  virtual void BeforeStart() {}

  TForm1& Form() { return *form_; }
  TDrimmelGame& Game() { return *form_->Game; }
  TSimBackend& Sim() { return *sim_; }
  const std::filesystem::path& Dir() const { return dir_; }

  // Handles whatever is queued now, without letting time pass.
  void Settle() { Application->RunFor(0); }
  // Lets ms milliseconds of virtual time pass, timers ticking.
  void Advance(DWORD ms) { Application->RunFor(ms); }
  void Press(int vk, int repeats = 0) {
    sim_->PressKey(vk, repeats);
    Settle();
  }
  std::uint64_t Now() { return sim_->Now(); }

  std::uint32_t Pixel(int x, int y) const { return sim_->Pixel(x, y); }
  // The screen pixel at the middle of the well cell (row, col), 1-based.
  std::uint32_t CellPixel(int row, int col) const {
    return Pixel(kWellX + 31 * (col - 1) + 15, kWellY + 31 * (row - 1) + 15);
  }
  static std::string Text(const TLabel* label) { return Utf8(label->Caption()); }

  // Tones of one kind, in the order they sounded.
  std::vector<TSimTone> Tones(DWORD freq, DWORD ms) const {
    std::vector<TSimTone> found;
    for (const TSimTone& t : sim_->Tones()) {
      if (t.Freq == freq && t.Ms == ms) found.push_back(t);
    }
    return found;
  }
  std::size_t LandingTones() const { return Tones(4000, 15).size(); }
  std::size_t RemovalTones() const { return Tones(4000, 5).size(); }

  // Starts a game with Enter and lets its notifications be handled.
  void StartGame() { Press(VK_RETURN); }

  // Empties the well proper and puts the cells into it.
  void SetWell(const std::vector<TCell>& cells) {
    TDrimmelGame::InitGrid(Game().Well);
    for (const TCell& c : cells) CellAt(Game().Well, c.Row, c.Col) = c.Code;
  }
  // Replaces the falling figure: matrix cells row-major, top-left at (row, col).
  void SetFigure(const TFigureCells& cells, int row, int col) {
    ::SetFigure(Game().Figure, cells, col, row);
    Game().ComposeView(Game().ViewWell, true);
  }

  // Calls probe at every millisecond step of virtual time the program spends
  // waiting, also inside blocking waits (Delay, Beep), until the fixture ends.
  void ProbeEachWait(std::function<void()> probe) {
    probe_ = std::move(probe);
    ScheduleProbe();
  }

  // The player's settings file, as the program would keep it in this test's
  // folder, and its start-up's taking of it; Use returns what it said.
  std::filesystem::path SettingsFile() const { return dir_ / "config" / "vantrel2" / "settings"; }
  std::string SettingsText() const {
    std::ifstream in(SettingsFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << text;
  }
  std::string UseSettings(bool symbols = false) {
    ::testing::internal::CaptureStderr();
    form_->UseSettings(SettingsFile(), symbols);
    return ::testing::internal::GetCapturedStderr();
  }

  // Well invariants that hold whenever the program is idle.
  void ExpectWellAtRest(const std::string& where) {
    ASSERT_EQ(WellFault(Game().Well), "") << where;
  }

 private:
  void ScheduleProbe() {
    sim_->After(1, [this] {
      if (!form_ || !probe_) return;
      probe_();
      ScheduleProbe();
    });
  }

  std::filesystem::path oldCwd_;
  std::filesystem::path dir_;
  std::unique_ptr<TSimBackend> sim_;
  std::unique_ptr<TForm1> form_;
  std::function<void()> probe_;
};
