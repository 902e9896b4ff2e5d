// Merging what another instance saved into this instance's table.
#include "results/results_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results_fixture.h"

using namespace testbytes;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Captions count from 1, as the position checks in the tests expect.
std::vector<TListItem> Items(const TRows& rows) {
  std::vector<TListItem> items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    items.push_back(ResultRow(std::to_string(i + 1), rows[i]));
  }
  return items;
}

// Scores fall by 10 per row and may go below zero: Ranked("s", 5, 3) gives 5, -5 and -15.
TRows Ranked(const std::string& prefix, int first, int count) {
  TRows rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({prefix + std::to_string(i + 1), std::to_string(first - 10 * i)});
  }
  return rows;
}

// The left side is taken by value, so `thirty` can be extended several times without being
// changed.
TRows operator+(TRows a, const TRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(MergeResults, TheOtherInstancesChangesJoinTheTableByItsRules) {
  const TRows thirty = Ranked("r", 300, 30);  // 300 down to 10
  const struct {
    const char* what;
    // Rows in `theirs` but not in `base` are added to `ours`, rows in `base` but not in `theirs`
    // are taken out, and rows found only in `ours` stay. With an empty base, the same AUTOPILOT
    // 500 on both sides therefore counts twice.
    TRows base, theirs, ours;
    // Index in `ours` of the game's row, or -1 for none. It decides between equal rows: with two
    // rows a/50 and one to remove, keep 0 makes row 1 go. It does not exempt the row from the
    // thirty-row limit.
    int keep;
    TRows merged;
    // One entry per row of `ours`, in the old order: its new index, or -1 if it is gone. Rows that
    // came from `theirs` have no entry. When x enters between a and b, b and g go from 1 and 2 to
    // 2 and 3, hence {0, 2, 3}.
    std::vector<int> moves;
  } cases[] = {
      {"the file did not change",
       {{"a", "100"}},
       {{"a", "100"}},
       {{"a", "100"}, {"g", "30"}},
       1,
       {{"a", "100"}, {"g", "30"}},
       {0, 1}},
      {"a result of the other enters above lower scores only",
       {{"a", "100"}, {"b", "50"}},
       {{"a", "100"}, {"x", "70"}, {"b", "50"}},
       {{"a", "100"}, {"b", "50"}, {"g", "30"}},
       2,
       {{"a", "100"}, {"x", "70"}, {"b", "50"}, {"g", "30"}},
       {0, 2, 3}},
      {"an equal score does not overtake",
       {{"a", "100"}},
       {{"a", "100"}, {"x", "60"}},
       {{"a", "100"}, {"g", "60"}},
       1,
       {{"a", "100"}, {"g", "60"}, {"x", "60"}},
       {0, 1}},
      {"equal results of both instances are two results",
       {},
       {{"AUTOPILOT", "500"}},
       {{"AUTOPILOT", "500"}},
       0,
       {{"AUTOPILOT", "500"}, {"AUTOPILOT", "500"}},
       {0}},
      {"what left the file leaves the table",
       {{"a", "100"}, {"b", "50"}},
       {{"a", "100"}},
       {{"a", "100"}, {"b", "50"}, {"g", "10"}},
       2,
       {{"a", "100"}, {"g", "10"}},
       {0, -1, 1}},
      {"an erase by the other leaves only this instance's new results",
       {{"a", "100"}, {"b", "50"}},
       {},
       {{"a", "100"}, {"g", "70"}, {"b", "50"}},
       1,
       {{"g", "70"}},
       {-1, 0, -1}},
      {"thirty rows at most: the lowest falls out", Ranked("r", 300, 29),
       Ranked("r", 300, 29) + TRows{{"x", "16"}}, Ranked("r", 300, 29) + TRows{{"g", "15"}}, 29,
       Ranked("r", 300, 29) + TRows{{"x", "16"}},
       [] {
         // The 29 shared rows keep their indexes. x with 16 becomes the thirtieth row, so the
         // game's row with 15, old index 29, is cut off.
         std::vector<int> m;
         for (int i = 0; i < 29; ++i) m.push_back(i);
         m.push_back(-1);
         return m;
       }()},
      {"a longer foreign table keeps its length", thirty + Ranked("s", 5, 3),
       thirty + Ranked("s", 5, 3) + TRows{{"x", "400"}}, thirty + Ranked("s", 5, 3), -1,
       TRows{{"x", "400"}} + thirty + Ranked("s", 5, 2),
       [] {
         // x with 400 climbs to the top and shifts old rows 0 to 31 down by one. The table keeps
         // its own 33 rows instead of being cut to thirty, so only the last one, s3 with -15, is
         // pushed out.
         std::vector<int> m;
         for (int i = 1; i <= 32; ++i) m.push_back(i);
         m.push_back(-1);
         return m;
       }()},
      {"a score that is no number stops the climb",
       {{"a", "lots"}, {"b", "5"}},
       {{"a", "lots"}, {"b", "5"}, {"x", "90"}},
       {{"a", "lots"}, {"b", "5"}},
       -1,
       {{"a", "lots"}, {"x", "90"}, {"b", "5"}},
       {0, 2}},
      {"of two equal rows the game's row is removed last",
       {{"a", "50"}},
       {},
       {{"a", "50"}, {"a", "50"}},
       0,
       {{"a", "50"}},
       {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TListItem> table = Items(c.ours);
    const TRowMoves moves = MergeResults(table, c.base, Items(c.theirs), c.keep);
    TRows merged;
    for (const TListItem& row : table) merged.push_back(row.SubItems);
    EXPECT_EQ(merged, c.merged);
    EXPECT_EQ(moves, c.moves);
    // An added row must take the number of the place where it lands: x is captioned "3" in
    // `theirs` when it climbs past b with 5, but has to read "2" in the merged table.
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i].Caption, std::to_string(i + 1));
      EXPECT_EQ(table[i].SubItemImages.size(), table[i].SubItems.size());
    }
  }
}

TEST(MergeResults, CaptionsAndRowFieldsStayWithThePositions) {
  std::vector<TListItem> table = {ResultRow("first", {"a", "100"}),
                                  ResultRow("second", {"b", "5"})};
  // Marks the position, not the result: once x has taken index 1 the 7 must still be there, while
  // the sub-items of b move on to index 2.
  table[1].Data = 7;
  MergeResults(table, {{"a", "100"}, {"b", "5"}}, Items({{"a", "100"}, {"x", "50"}, {"b", "5"}}),
               -1);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].Caption, "first");
  EXPECT_EQ(table[1].Caption, "second");
  EXPECT_EQ(table[1].Data, 7);
  EXPECT_EQ(table[1].SubItems, (std::vector<std::string>{"x", "50"}));
  EXPECT_EQ(table[2].Caption, "3");
  EXPECT_EQ(table[2].SubItems, (std::vector<std::string>{"b", "5"}));
}
