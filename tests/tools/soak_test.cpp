#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/game.h"
#include "landing_points.h"
#include "platform/sim/sim_backend.h"
#include "results/results_file.h"
#include "results/results_table.h"
#include "simulation.h"
#include "support/well_invariants.h"
#include "toolkit/application.h"
#include "window/form.h"

namespace {

#ifdef VANTREL_SHORT_SOAK
constexpr int kGamesPerSeed = 10;
#else
constexpr int kGamesPerSeed = 80;
#endif

// Checks the window's state at each hook of the computer's play. The first
// fault is reported with its game and the run stops there.
class TSoakWatcher final : public IPlayObserver {
 public:
  explicit TSoakWatcher(TSimulation& sim) : sim_(sim) {}
  bool Failed() const { return failed_; }
  int NamesConfirmed() const { return names_; }

  void GameStarted() override {
    const TListView& table = *Form().LV1;
    const std::size_t rows = table.Items.size();
    if (Game().Place <= kMaxResults) {
      Check(Game().Place == rows, "the new game's row is the last one");
      Check(rows >= 1 && table.Items.back().SubItems.size() == 1 &&
                table.Items.back().SubItems[0] == kPretender,
            "the new game's row holds the provisional name and no score");
    } else {
      Check(rows == kMaxResults, "a game without a row only when the table is full");
    }
    CheckTable();
  }

  void BeforeAutopilotTurn() override {}
  void AfterAutopilotTurn(TAutopilotPick) override {}

  void Landing(const TWellGrid&, std::int32_t scoreBefore, TLandingResult result) override {
    ++landings_;
    CheckWell();
    Check(GainFitsLanding(Game().Level, result.Removed, result.Passes, Game().Score - scoreBefore),
          "the score gain fits what the landing removed");
    CheckTable();
  }

  void GameOver() override {
    // The last landing's score changes were handled after the game had
    // ended, so the row holds the final score but may not have climbed yet:
    // it climbs when the next game's score of 0 is announced. The order is
    // therefore checked at game starts and landings, not here.
    const TListView& table = *Form().LV1;
    Check(table.Items.size() <= kMaxResults, "at most thirty rows");
    if (Game().Place <= table.Items.size() && Game().Score > 0) {
      const TListItem& row = table.Items[Game().Place - 1u];
      Check(row.SubItems.size() == 2 && row.SubItems[1] == std::to_string(Game().Score),
            "the game's row holds its final score");
    }
  }

  void NameConfirmed() override {
    ++names_;
    const TListView& table = *Form().LV1;
    Check(Game().Place <= table.Items.size() &&
              table.Items[Game().Place - 1u].SubItems.at(0) == "AUTOPILOT",
          "the computer's result carries its name");
    TListView fromFile(nullptr, "LV1", nullptr);
    try {
      ReadResults(fromFile, kResultsFileName);
    } catch (const std::exception& e) {
      Check(false, std::string("the results file reads back: ") + e.what());
      return;
    }
    bool same = fromFile.Items.size() == table.Items.size();
    for (std::size_t i = 0; same && i < table.Items.size(); ++i) {
      same = fromFile.Items[i].Caption == table.Items[i].Caption &&
             fromFile.Items[i].SubItems == table.Items[i].SubItems;
    }
    Check(same, "the results file reads back equal to the table");
  }

 private:
  TForm1& Form() { return sim_.Form(); }
  TDrimmelGame& Game() { return *sim_.Form().Game; }

  void Check(bool ok, const std::string& what) {
    if (ok || failed_) return;
    failed_ = true;
    ADD_FAILURE() << "game " << sim_.GameNumber() << ", landing " << landings_
                  << " of the run: " << what;
    Application->Terminate();
  }

  void CheckWell() {
    const std::string fault = WellFault(Game().Well);
    Check(fault.empty(), "walls, floor and hidden row intact, only colours inside: " + fault);
  }

  // Thirty rows at most, numbered in order, scores from highest down (rows
  // without a score yet aside).
  void CheckTable() {
    const TListView& table = *Form().LV1;
    Check(table.Items.size() <= kMaxResults, "at most thirty rows");
    std::int64_t above = INT64_MAX;
    for (std::size_t i = 0; i < table.Items.size(); ++i) {
      const TListItem& row = table.Items[i];
      Check(row.Caption == std::to_string(i + 1), "row " + std::to_string(i + 1) + " numbered");
      if (row.SubItems.size() < 2) continue;
      const std::int64_t score = ScoreValue(row.SubItems[1]);
      Check(score <= above, "the table sorted by score at row " + std::to_string(i + 1));
      above = score;
    }
  }

  TSimulation& sim_;
  bool failed_ = false;
  int landings_ = 0;
  int names_ = 0;
};

// Each seed's first game, recorded once from a run of the computer player:
// a change to the rules or the search changes what it places and scores.
struct TSoakCase {
  std::uint32_t Seed;
  int FirstGameFigures;
  std::int32_t FirstGameScore;
};

void PrintTo(const TSoakCase& c, std::ostream* os) { *os << "seed " << c.Seed; }

class SoakTest : public ::testing::TestWithParam<TSoakCase> {};

TEST_P(SoakTest, ComputerGamesKeepWellTableAndFileSound) {
  TSimulation sim(GetParam().Seed);
  TSoakWatcher watcher(sim);
  sim.SetWatcher(&watcher);
  const TSimStats stats = sim.Run(kGamesPerSeed);
  if (watcher.Failed()) return;  // reported where it happened
  EXPECT_EQ(int(stats.Scores.size()), kGamesPerSeed);
  EXPECT_TRUE(sim.Backend().Boxes().empty())
      << "an error was reported: " << sim.Backend().Boxes()[0].Text;
  // Early games all enter the table; a full table keeps taking better ones.
  EXPECT_GE(watcher.NamesConfirmed(), std::min(kGamesPerSeed, kMaxResults));
  EXPECT_EQ(stats.Figures.front(), GetParam().FirstGameFigures);
  EXPECT_EQ(stats.Scores.front(), GetParam().FirstGameScore);
  EXPECT_EQ(sim.Form().LV1->Items.size(), std::size_t(std::min(kGamesPerSeed, kMaxResults)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest,
                         ::testing::Values(TSoakCase{1, 605, 592545}, TSoakCase{7, 423, 288660},
                                           TSoakCase{38, 34, 360}, TSoakCase{2024, 150, 33645}),
                         [](const auto& tc) { return "Seed" + std::to_string(tc.param.Seed); });

}  // namespace
