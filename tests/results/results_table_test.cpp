// Writing cells of the results table, and the running game's climb.
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results_fixture.h"

using namespace testbytes;

namespace {

using TRows = std::vector<std::vector<std::string>>;  // sub-items of each row

// Stands in for the running game. The score is text, as in the table cells, so a test can also
// hand over something that is no number; fanfares are only counted.
struct TFakeHost : TPlaceHost {
  std::string score = "0";
  bool playing = true;
  int fanfares = 0;
  std::string ScoreText() const override { return score; }
  bool Playing() const override { return playing; }
  void Fanfare() override { ++fanfares; }
};

// Replaces the rows but leaves Selected alone, so tests that check the selection set it again
// after each call.
void Fill(TListView& t, const TRows& rows) {
  t.Items.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    t.Items.push_back(ResultRow(std::to_string(i + 1), rows[i]));
  }
}

TRows Rows(const TListView& t) {
  TRows r;
  for (const TListItem& row : t.Items) r.push_back(row.SubItems);
  return r;
}

// Rows named r1..rn with the given scores, then the game's row "G".
TRows Ranked(const std::vector<int>& scores, const std::string& game = "") {
  TRows r;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    r.push_back({"r" + std::to_string(i + 1), std::to_string(scores[i])});
  }
  if (!game.empty()) r.push_back({"G", game});
  return r;
}

// The lowest score depends on the length: 30 rows end at 10, 31 rows at 0, and longer tables run
// into negative scores.
std::vector<int> Descending(int rows) {
  std::vector<int> s;
  for (int i = 1; i <= rows; ++i) s.push_back(310 - 10 * i);  // 300, 290, ..., 10 for 30
  return s;
}

// Each test gets a fresh table and host, but the cases inside one test share them, so every loop
// refills the table and resets whatever an earlier case may have changed.
struct ResultsTable : testing::Test {
  TListView table{nullptr, "LV1", nullptr};
  TFakeHost host;
};

}  // namespace

TEST_F(ResultsTable, ItemEditWritesOneCell) {
  const struct {
    const char* what;
    TRows before;
    std::string text;
    // Both are passed on as bytes. The place counts from 1; column 2 is the first sub-item, the
    // name, and column 3 the second, the score.
    int place, column;
    TRows after;
  } cases[] = {
      {"a new row takes the name", {{"a", "9"}}, "PRETENDER", 2, 2, {{"a", "9"}, {"PRETENDER"}}},
      {"the first score is appended", {{"PRETENDER"}}, "45", 1, 3, {{"PRETENDER", "45"}}},
      {"a later score replaces it", {{"PRETENDER", "45"}}, "60", 1, 3, {{"PRETENDER", "60"}}},
      {"a name replaces the name",
       {{"a", "9"}, {"b", "8"}},
       "Bob",
       2,
       2,
       {{"a", "9"}, {"Bob", "8"}}},
      {"zero is never written", {{"PRETENDER"}}, "0", 1, 3, {{"PRETENDER"}}},
      {"zero adds no row", {{"a", "9"}}, "0", 2, 2, {{"a", "9"}}},
      {"place 31 does nothing", Ranked(Descending(30)), "PRETENDER", 31, 2, Ranked(Descending(30))},
      {"more than 30 rows: nothing", Ranked(Descending(31)), "Bob", 1, 2, Ranked(Descending(31))},
      {"place 0 names no row", {{"a", "9"}}, "Bob", 0, 2, {{"a", "9"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(table, c.before);
    // A wrong caption on purpose: an edit of place 1 has to put "1" back, which shows that writing
    // a cell also renumbers its row.
    table.Items[0].Caption = "x";
    Res_Item_Edit(table, c.text, std::uint8_t(c.place), std::uint8_t(c.column));
    EXPECT_EQ(Rows(table), c.after);
    // Only cases that wrote something have a row to look at. For place 0 the index would wrap
    // around to a huge number, and for place 31 it would lie past the last row.
    if (c.before != c.after) {
      EXPECT_EQ(table.Items[std::size_t(c.place - 1)].Caption, std::to_string(c.place));
    }
  }
}

TEST_F(ResultsTable, GameRowClimbsPastLowerScoresOnly) {
  const struct {
    const char* what;
    // The game's row is added below these, so it starts at place size + 1. With 100, 80, 50, 30
    // and a score of 60 it starts at 5, passes 30 and 50, and stops under 80 at place 3.
    std::vector<int> above;  // scores of the rows above the game's row
    std::string score;       // the game's score
    bool playing;
    int expectedPlace;
    int fanfares;
  } cases[] = {
      {"past every lower score", {100, 80, 50, 30}, "60", true, 3, 0},
      {"a tie does not overtake", {100, 80, 60}, "60", true, 4, 0},
      {"one above a tie", {100, 60, 59}, "60", true, 3, 0},
      {"to the top with a fanfare", {100, 80}, "150", true, 1, 1},
      {"from 2 to 1", {100}, "101", true, 1, 1},
      {"no climb once the game is over", {100, 80}, "150", false, 3, 0},
      {"alone at the top: no fanfare", {}, "500", true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(table, Ranked(c.above, c.score));
    // The game's row is selected before the climb, and the selection has to travel with it.
    table.Selected = int(c.above.size());
    // The host's score goes back to "0", so the climb can only come from the score in the game's
    // own row.
    host = {};
    host.playing = c.playing;
    const int start = int(c.above.size()) + 1;
    EXPECT_EQ(CheckPlace(table, std::uint8_t(start), host), c.expectedPlace);
    EXPECT_EQ(host.fanfares, c.fanfares);
    EXPECT_EQ(table.Selected, c.expectedPlace - 1);
    // The game's name and score now stand at the new place, captions stay.
    EXPECT_EQ(table.Items[std::size_t(c.expectedPlace - 1)].SubItems,
              (std::vector<std::string>{"G", c.score}));
    for (std::size_t i = 0; i < table.Items.size(); ++i) {
      EXPECT_EQ(table.Items[i].Caption, std::to_string(i + 1));
    }
  }
  // At place 1 further changes do nothing, and sound nothing.
  host = {};
  // The table still holds the last case, the game alone with 500. Only arriving at the top sounds
  // the fanfare, not being there already.
  EXPECT_EQ(CheckPlace(table, 1, host), 1);
  EXPECT_EQ(host.fanfares, 0);
}

// Rows run from 300 down to 10. A score of 205 beats the 10 of row 30, takes that row over, then
// passes 20 to 200 and stops below 210, the tenth row, at place 11. Once the game is over it still
// takes row 30 but does not climb.
TEST_F(ResultsTable, GameOutsideAFullTableTakesOverRow30) {
  const struct {
    const char* what;
    std::string score;
    bool playing;
    int expectedPlace;
  } cases[] = {
      {"equal to row 30 stays out", "10", true, 31},
      {"just above takes row 30", "11", true, 30},
      {"takes row 30 and climbs", "205", true, 11},
      {"takes row 30 without climbing after the end", "205", false, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(table, Ranked(Descending(30)));
    table.Selected = -1;
    host = {};
    host.score = c.score;
    host.playing = c.playing;
    EXPECT_EQ(CheckPlace(table, kNoPlace, host), c.expectedPlace);
    // 31 is the answer for a game that stays outside; the table and the selection must then be
    // untouched.
    if (c.expectedPlace == 31) {
      EXPECT_EQ(Rows(table), Ranked(Descending(30)));
      EXPECT_EQ(table.Selected, -1);
      continue;
    }
    // The row taken over gets the fixed name kPretender and the host's score, since the game had
    // no row to bring them from.
    EXPECT_EQ(table.Items[std::size_t(c.expectedPlace - 1)].SubItems,
              (std::vector<std::string>{kPretender, c.score}));
    EXPECT_EQ(table.Selected, c.expectedPlace - 1);
    // The old 30th result is gone; the others moved down one row.
    const TRows rows = Rows(table);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::vector<std::string>{"r30", "10"}), 0);
    EXPECT_EQ(table.Items.size(), 30u);
  }
}

TEST_F(ResultsTable, ScoreThatIsNoNumberStopsWhereItWas) {
  Fill(table, {{"r1", "100"}, {"r2", "abc"}, {"r3", "50"}, {"G", "80"}});
  try {
    // 80 first passes 50 and then meets "abc", so the error comes in the middle of the climb.
    CheckPlace(table, 4, host);
    FAIL() << "no error";
  } catch (const EResultsError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  // The exchange made before the bad row stays.
  EXPECT_EQ(Rows(table), (TRows{{"r1", "100"}, {"r2", "abc"}, {"G", "80"}, {"r3", "50"}}));

  // Here the unreadable score is the host's, compared with row 30 of a full table.
  Fill(table, Ranked(Descending(30)));
  host.score = "12x";
  EXPECT_THROW(CheckPlace(table, kNoPlace, host), EResultsError);
  // The game's row has a name but no score cell. That is an error too; the host's "5" does not
  // fill the gap.
  Fill(table, {{"r1", "100"}, {"G"}});
  host.score = "5";
  EXPECT_THROW(CheckPlace(table, 2, host), EResultsError);
}

// The 45 in the cases is what is left of place 301 in a byte: 301 - 256 = 45. In every case the
// place comes back unchanged.
TEST_F(ResultsTable, OddTablesAndPlacesNeverReachAMissingRow) {
  const struct {
    const char* what;
    int rows;
    int place;
    int expected;
  } cases[] = {
      {"place beyond the rows", 3, 9, 9},
      {"place 31 with room in the table", 12, 31, 31},
      {"place 0", 5, 0, 0},
      {"a table of forty rows", 40, 41, 41},
      {"a place a byte wrapped to", 300, 45, 45},
      {"row 30 of a long table climbs", 300, 30, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(table, Ranked(Descending(c.rows)));
    // Higher than any row in these tables, so if the host's score were written into one of them by
    // mistake, the row would climb and the place would change. Row 30 of the long table keeps its
    // own 10, which does not beat the 20 above it.
    host.score = "1000";
    EXPECT_EQ(CheckPlace(table, std::uint8_t(c.place), host), c.expected);
  }
}

TEST(ScoreValue, DecimalThirtyTwoBitIntegersOnly) {
  const struct {
    const char* text;
    bool valid;
    // Not looked at when `valid` is false. The smallest value is written as a subtraction because
    // 2147483648 alone does not fit a 32-bit int.
    std::int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"4095", true, 4095},
      {"-15", true, -15},
      {"+7", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"+-3", false, 0},
      {"1.5", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"2147483648", false, 0},
      {"12a", false, 0},
      {"PRETENDER", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.valid) {
      EXPECT_EQ(ScoreValue(c.text), c.value);
    } else {
      // Blanks are not trimmed, a sign needs a digit after it, and 2147483648, one past the
      // maximum, is refused instead of wrapping.
      EXPECT_THROW(ScoreValue(c.text), EResultsError);
    }
  }
}
