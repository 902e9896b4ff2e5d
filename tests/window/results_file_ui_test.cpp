// The results file as the window uses it: a damaged file at start is kept
// aside, never written over; a foreign score that stops the computer's
// climbs is reported one box at a time and never costs another result.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../results/results_fixture.h"
#include "form_fixture.h"
#include "results/results_file.h"
#include "toolkit/overlay.h"
#include "toolkit/streaming/list_items.h"

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the window over a results file of the given bytes.
class ResultsFileAtStart : public FormFixture {
 protected:
  std::string bytes;
  void BeforeStart() override { std::ofstream(kResultsFileName, std::ios::binary) << bytes; }
};

// A table of thirty cut off inside its rows.
class DamagedResultsFile : public ResultsFileAtStart {
  void BeforeStart() override {
    std::vector<TListItem> rows;
    for (int i = 1; i <= 30; ++i) {
      rows.push_back(testbytes::ResultRow(std::to_string(i), {"p" + std::to_string(i), "500"}));
    }
    const std::string full = testbytes::ExpectedResultsFile(20, 111, 70, EncodeListItems(rows));
    bytes = full.substr(0, full.size() - 400);
    ResultsFileAtStart::BeforeStart();
  }
};

TEST_F(DamagedResultsFile, IsReportedAtStartAndKeptAsideByTheFirstSave) {
  const std::string where = (Dir() / kResultsFileName).string();
  ASSERT_EQ(Sim().Boxes().size(), 1u);
  EXPECT_EQ(Sim().Boxes()[0].Text.find(where + ": "), 0u) << Sim().Boxes()[0].Text;
  EXPECT_NE(Sim().Boxes()[0].Text.find("moved to " + where + ".bad "), std::string::npos);
  EXPECT_EQ(Slurp(kResultsFileName), bytes) << "nothing is written at start";

  StartGame();
  Game().StopGame();
  Settle();
  Sim().Type("Anna");
  Press(VK_RETURN);
  EXPECT_EQ(Slurp(where + ".bad"), bytes);
  TListView back{nullptr, "LV1", nullptr};
  ReadResults(back, kResultsFileName);
  ASSERT_EQ(back.Items.size(), 1u);
  EXPECT_EQ(back.Items[0].SubItems, (std::vector<std::string>{"Anna", "0"}));
  EXPECT_EQ(Sim().Boxes().size(), 1u) << "the move was told of at start";
}

// Row 1 holds a score that is no number; the computer's games climb to it
// again and again while the report of the first failure is left open.
class ForeignScoreUnderTheComputer : public ResultsFileAtStart {
  void BeforeStart() override {
    bytes = testbytes::ExpectedResultsFile(
        20, 111, 70,
        EncodeListItems({testbytes::ResultRow("1", {"foreign", "lots"}),
                         testbytes::ResultRow("2", {"kept", "1"})}));
    ResultsFileAtStart::BeforeStart();
  }
};

TEST_F(ForeignScoreUnderTheComputer, OneBoxAtATimeAndNoResultLost) {
  std::size_t mostOpen = 0;
  ProbeEachWait([&] { mostOpen = std::max(mostOpen, Overlays().size()); });
  std::size_t openAtOneMinute = 0;
  Sim().AnswerNextBox(kAnswerByInput);
  Sim().After(60'000, [&] {
    openAtOneMinute = Overlays().size();
    Sim().PressKey(VK_RETURN);
  });
  Press('A');
  Advance(120'000);
  EXPECT_EQ(openAtOneMinute, 1u) << "the first report stayed open";
  EXPECT_EQ(mostOpen, 1u);

  // Every result is still there once: the rows the climbs passed kept their
  // own names and scores, and no game's score landed in another's row.
  const std::vector<TListItem>& rows = Form().LV1->Items;
  EXPECT_EQ(rows[0].SubItems, (std::vector<std::string>{"foreign", "lots"}));
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const TListItem& r) {
                            return r.SubItems == std::vector<std::string>{"kept", "1"};
                          }),
            1);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    if (rows[i].SubItems.size() < 2 || rows[i].SubItems[0] != "AUTOPILOT") continue;
    EXPECT_LE(std::stoi(rows[i].SubItems[1]), std::stoi(rows[i - 1].SubItems[1]))
        << "row " << i + 1 << " is above a lower score";
  }
}

}  // namespace
