// The results table during play: the game's row, its climb and fanfare, the
// takeover of a full table, and name entry at the end.
#include <fstream>
#include <iterator>

#include "../results/results_fixture.h"
#include "form_fixture.h"
#include "results/results_file.h"

namespace {

// Plays games over a prepared results table and follows the game's row from its entry to the typed
// name. A derived fixture fills `scores` before the base BeforeStart writes them to the file,
// which the window reads as it starts. Score and EndGame act on the game and then Settle, so Row
// and the game's Place can be checked straight after. Places count from 1, while the list's
// Selected counts from 0.
std::string FileBytes() {
  std::ifstream in(kResultsFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the window over a results file holding rows with these scores.
class ResultsPlay : public FormFixture {
 protected:
  std::vector<int> scores;
  void BeforeStart() override {
    // With no scores no file is written, and the window starts as it does the first time.
    if (scores.empty()) return;
    TListView table{nullptr, "LV1", nullptr};
    testbytes::LayOutResultsTable(table);
    for (std::size_t i = 0; i < scores.size(); ++i) {
      // Rows are written in the order given and nothing sorts them, so `scores` must run from high
      // to low. The row at place n is named "rn".
      table.Items.push_back(testbytes::ResultRow(
          std::to_string(i + 1), {"r" + std::to_string(i + 1), std::to_string(scores[i])}));
    }
    WriteResults(table, kResultsFileName);
  }
  // A place outside the table makes at() throw, so the test fails instead of reading past the end.
  const TListItem& Row(int place) { return Form().LV1->Items.at(std::size_t(place - 1)); }
  // Takes the 1620 tone as the mark of a fanfare, so the count is the number of fanfares played.
  std::size_t FanfareTones() const { return Tones(1620, 2).size(); }
  void Score(int points) {
    Game().SetScore(points);
    Settle();
  }
  void EndGame() {
    Game().StopGame();
    Settle();
  }
};

class ResultsPlayTwoRows : public ResultsPlay {
  void BeforeStart() override {
    scores = {100, 50};
    ResultsPlay::BeforeStart();
  }
};

class ResultsPlayFullTable : public ResultsPlay {
  void BeforeStart() override {
    for (int i = 1; i <= 30; ++i) scores.push_back(310 - 10 * i);  // 300 down to 10
    ResultsPlay::BeforeStart();
  }
};

TEST_F(ResultsPlay, FirstGameInAnEmptyTableIsNamedWithScoreZero) {
  ASSERT_EQ(FileBytes().size(), 479u) << "the file of a first start";
  EXPECT_EQ(Form().LV1->Columns[1].Width, 111);
  StartGame();
  EXPECT_EQ(Game().Place, 1);
  // The score is not in the row yet; it joins the name when the game ends or scores.
  EXPECT_EQ(Row(1).SubItems, (std::vector<std::string>{"PRETENDER"}));
  EXPECT_EQ(Form().LV1->Selected, 0);

  EndGame();
  EXPECT_EQ(Row(1).SubItems, (std::vector<std::string>{"PRETENDER", "0"}));
  EXPECT_TRUE(Form().Edit1->Visible());
  EXPECT_TRUE(Form().Edit1->Enabled());
  EXPECT_EQ(FanfareTones(), 0u);

  Sim().Type("ABCDEFGHIJKLMNOPQRST");
  Press(VK_RETURN);
  // Twenty letters were typed and the first fourteen are kept.
  EXPECT_EQ(Row(1).SubItems, (std::vector<std::string>{"ABCDEFGHIJKLMN", "0"}));
  EXPECT_FALSE(Form().Edit1->Enabled());
  EXPECT_FALSE(Form().Edit1->Visible());
  EXPECT_EQ(Form().Edit1->Text(), Cp1251("Кое-кто"));
  const std::string file = FileBytes();
  // The name and the score must lie next to each other in the file, each in the form that Short
  // gives it.
  EXPECT_NE(file.find(testbytes::Short("ABCDEFGHIJKLMN") + testbytes::Short("0")),
            std::string::npos);
}

TEST_F(ResultsPlay, NameBoxRefusesABadFirstCharacter) {
  StartGame();
  EndGame();
  const struct {
    const char* typed;
    const char* shown;
    bool allSelected;
  } cases[] = {
      {"7", "Кое-кто", true},    {" ", "Кое-кто", true}, {"Ё", "Кое-кто", true},
      {"Ёлка", "лка", false},  // the refused Ё selects all, "л" then replaces it
      {"Жук 7", "Жук 7", false}, {"x", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Selecting all makes the typed text replace what the case before left in the box.
    Form().Edit1->SelectAll();
    Sim().Type(c.typed);
    Settle();
    EXPECT_EQ(Utf8(Form().Edit1->Text()), c.shown);
    if (c.allSelected) {
      // "Кое-кто" has seven characters, so the whole of it is selected.
      EXPECT_EQ(Form().Edit1->SelLength(), 7);
    }
  }
  // An empty box is accepted, and stores an empty name.
  Form().Edit1->SetText("");
  Press(VK_RETURN);
  EXPECT_EQ(Row(1).SubItems[0], "");
}

TEST_F(ResultsPlayTwoRows, GameRowClimbsAndSoundsTheFanfareOnce) {
  StartGame();
  EXPECT_EQ(Game().Place, 3);
  Score(50);  // a tie does not overtake
  EXPECT_EQ(Game().Place, 3);
  Score(60);
  EXPECT_EQ(Game().Place, 2);
  EXPECT_EQ(Row(2).SubItems, (std::vector<std::string>{"PRETENDER", "60"}));
  EXPECT_EQ(Row(3).SubItems, (std::vector<std::string>{"r2", "50"}));
  EXPECT_EQ(Form().LV1->Selected, 1);
  EXPECT_EQ(FanfareTones(), 0u);

  Game().Sound = false;  // the fanfare plays all the same
  Score(150);
  EXPECT_EQ(Game().Place, 1);
  EXPECT_EQ(FanfareTones(), 1u);
  EXPECT_EQ(Tones(3900, 2).size(), 1u);
  EXPECT_EQ(Tones(0, 2).size(), 1u);
  // The game already stands first, so the higher score changes its row but brings no second
  // fanfare.
  Score(400);
  EXPECT_EQ(FanfareTones(), 1u);
  EXPECT_EQ(Row(1).SubItems, (std::vector<std::string>{"PRETENDER", "400"}));
  EXPECT_EQ(Row(2).SubItems, (std::vector<std::string>{"r1", "100"}));
}

TEST_F(ResultsPlayFullTable, GameEntersAFullTableAtRow30) {
  StartGame();
  // One past the thirty rows: the game has no row of its own yet.
  EXPECT_EQ(Game().Place, 31);
  EXPECT_EQ(Form().LV1->Items.size(), 30u);
  // Equals the last row's 10, and a tie does not take its place.
  Score(10);
  EXPECT_EQ(Game().Place, 31);
  EXPECT_EQ(Row(30).SubItems, (std::vector<std::string>{"r30", "10"}));
  // Passing r30 overwrites its row, so the table stays at thirty.
  Score(15);
  EXPECT_EQ(Game().Place, 30);
  EXPECT_EQ(Row(30).SubItems, (std::vector<std::string>{"PRETENDER", "15"}));
  EXPECT_EQ(Form().LV1->Selected, 29);
  // 125 lies between r18 with 130 and r19 with 120, so the game takes place 19 and r19 moves down
  // to 20.
  Score(125);
  EXPECT_EQ(Game().Place, 19);
  EXPECT_EQ(Row(18).SubItems, (std::vector<std::string>{"r18", "130"}));
  EXPECT_EQ(Row(20).SubItems, (std::vector<std::string>{"r19", "120"}));
  EXPECT_EQ(Form().LV1->Items.size(), 30u);
}

TEST_F(ResultsPlayTwoRows, ForeignScoreThatIsNoNumberIsReported) {
  // Changes the list in the window, not the file, so the start itself reads only good scores.
  Form().LV1->Items[0].SubItems[1] = "lots";
  StartGame();
  Score(200);
  ASSERT_FALSE(Sim().Boxes().empty());
  EXPECT_EQ(Sim().Boxes().back().Text, "'lots' is not a valid integer value");
  // It climbed past row 2 before the bad row stopped it; its place follows.
  EXPECT_EQ(Row(2).SubItems, (std::vector<std::string>{"PRETENDER", "200"}));
  EXPECT_EQ(Game().Place, 2);
  // So later scores land in its own row, never in the result it passed.
  Score(300);
  EXPECT_EQ(Row(2).SubItems, (std::vector<std::string>{"PRETENDER", "300"}));
  EXPECT_EQ(Row(3).SubItems, (std::vector<std::string>{"r2", "50"}));
}

}  // namespace
