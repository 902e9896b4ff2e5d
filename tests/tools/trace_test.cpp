/*
 * Runs the simulation with a trace attached and checks that the text it writes is well formed and
 * tells a consistent story of the play. The fixture's games are run and parsed once, into static
 * members that its tests only read. One test checks the names, order and kinds of the fields; the
 * others fetch fields by name and compare scores, wells, counts and the sequence of landing, turn
 * and game end. Separate tests run whole traces again to compare them as text, and a last one
 * tries the score-gain formula on cases worked out by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flat_json.h"
#include "landing_points.h"
#include "simulation.h"

namespace {

// One kind for each alternative of TJsonValue; HasKind ties the two together.
enum class TKind { Int, Bool, Str, Ints };

struct TField {
  std::string Name;
  TKind Kind;
};

// Fields are compared by position, so the order within each list is part of the format: a field
// moved, added or dropped in the trace needs the same change here.
const std::map<std::string, std::vector<TField>> kEventFields = {
    {"turn",
     {{"ev", TKind::Str},
      {"game", TKind::Int},
      {"level", TKind::Int},
      {"playing", TKind::Bool},
      {"well", TKind::Str},
      {"fig", TKind::Ints},
      {"col", TKind::Int},
      {"row", TKind::Int},
      {"chose", TKind::Str},
      {"fig_after", TKind::Ints},
      {"col_after", TKind::Int},
      {"row_after", TKind::Int}}},
    {"landing",
     {{"ev", TKind::Str},
      {"game", TKind::Int},
      {"level", TKind::Int},
      {"well_before", TKind::Str},
      {"score_before", TKind::Int},
      {"well_after", TKind::Str},
      {"score_after", TKind::Int},
      {"removed", TKind::Int},
      {"passes", TKind::Int}}},
    {"gameover",
     {{"ev", TKind::Str}, {"game", TKind::Int}, {"score", TKind::Int}, {"figures", TKind::Int}}},
};

bool HasKind(const TJsonValue& v, TKind kind) {
  switch (kind) {
    case TKind::Int: return std::holds_alternative<std::int64_t>(v);
    case TKind::Bool: return std::holds_alternative<bool>(v);
    case TKind::Str: return std::holds_alternative<std::string>(v);
    case TKind::Ints: return std::holds_alternative<std::vector<std::int64_t>>(v);
  }
  return false;
}

// One trace line, its fields checked against the event's list.
struct TEvent {
  // Counted from 1 over all lines, unreadable ones included, so it matches the trace text.
  int Line = 0;
  TJsonObject Fields;
  // Searches from the front, so the first of two equal keys wins. A missing name throws
  // std::out_of_range; in the getters below a value of another kind throws
  // std::bad_variant_access.
  const TJsonValue& At(const std::string& name) const {
    for (const auto& [key, value] : Fields) {
      if (key == name) return value;
    }
    throw std::out_of_range(name);
  }
  std::string Ev() const { return Str("ev"); }
  std::int64_t Int(const std::string& name) const { return std::get<std::int64_t>(At(name)); }
  bool Bool(const std::string& name) const { return std::get<bool>(At(name)); }
  std::string Str(const std::string& name) const { return std::get<std::string>(At(name)); }
  std::vector<std::int64_t> Ints(const std::string& name) const {
    return std::get<std::vector<std::int64_t>>(At(name));
  }
};

// The stream is declared before the simulation and so destroyed after it, which keeps the pointer
// given to SetTrace valid. The trace is set before Run so that it covers the first game.
std::string RunTrace(std::uint32_t seed, int games, TSimDrawing drawing = TSimDrawing::Skip) {
  std::ostringstream out;
  TSimulation sim(seed, drawing);
  sim.SetTrace(&out);
  sim.Run(games);
  return out.str();
}

// A well is exactly 180 characters, each a digit from 0 to 8; a figure's cells are held to 0 to 6
// instead.
bool IsWell(const std::string& s) {
  if (s.size() != 180) return false;
  for (char c : s) {
    if (c < '0' || c > '8') return false;
  }
  return true;
}

class TraceTest : public ::testing::Test {
 protected:
  // The results in TheSeedsGamesEndAsRecorded belong to this seed and this number of games;
  // changing either calls for new ones there.
  static constexpr std::uint32_t kSeed = 1;
  static constexpr int kGames = 2;

  // GoogleTest calls this once, before the suite's first test, so the games are not replayed for
  // each test.
  static void SetUpTestSuite() {
    trace_ = RunTrace(kSeed, kGames);
    std::istringstream in(trace_);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      auto fields = TFlatJsonReader::Parse(line);
      if (!fields) {
        // A bad line is noted and skipped here; the field test is the one that fails on it.
        unreadable_.push_back(number);
        continue;
      }
      events_.push_back({number, std::move(*fields)});
    }
  }

  static inline std::string trace_;
  static inline std::vector<int> unreadable_;
  static inline std::vector<TEvent> events_;
};

TEST_F(TraceTest, EveryLineHoldsTheDocumentedFieldsInOrder) {
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), '\n');
  // The streamed message is evaluated only on failure, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(unreadable_.empty()) << "first unreadable line: " << unreadable_.front();
  const std::set<std::string> picks = {"quiet",    "scoring",   "fitting1", "fitting2", "fitting3",
                                       "fitting4", "fitting5",  "fitting6", "fitting7", "fitting8",
                                       "fitting9", "fitting10", "none"};
  std::map<std::string, int> seen;
  for (const TEvent& e : events_) {
    // Each assertion guards the next step: ev must be first and a string before Ev() reads it, the
    // event known before its list is used, and the sizes equal before i indexes both.
    ASSERT_TRUE(!e.Fields.empty() && e.Fields[0].first == "ev") << "line " << e.Line;
    ASSERT_TRUE(HasKind(e.Fields[0].second, TKind::Str)) << "line " << e.Line;
    const auto fields = kEventFields.find(e.Ev());
    ASSERT_NE(fields, kEventFields.end()) << "line " << e.Line << ": event " << e.Ev();
    ASSERT_EQ(e.Fields.size(), fields->second.size()) << "line " << e.Line;
    for (std::size_t i = 0; i < e.Fields.size(); ++i) {
      EXPECT_EQ(e.Fields[i].first, fields->second[i].Name) << "line " << e.Line;
      EXPECT_TRUE(HasKind(e.Fields[i].second, fields->second[i].Kind))
          << "line " << e.Line << ": " << e.Fields[i].first;
    }
    ++seen[e.Ev()];
    if (e.Ev() == "turn") {
      EXPECT_TRUE(IsWell(e.Str("well"))) << "line " << e.Line;
      for (const char* fig : {"fig", "fig_after"}) {
        const auto cells = e.Ints(fig);
        ASSERT_EQ(cells.size(), 9u) << "line " << e.Line;
        for (auto c : cells) EXPECT_TRUE(c >= 0 && c <= 6) << "line " << e.Line << ": " << fig;
      }
      EXPECT_TRUE(picks.contains(e.Str("chose"))) << "line " << e.Line << ": " << e.Str("chose");
    } else if (e.Ev() == "landing") {
      EXPECT_TRUE(IsWell(e.Str("well_before"))) << "line " << e.Line;
      EXPECT_TRUE(IsWell(e.Str("well_after"))) << "line " << e.Line;
    }
  }
  // operator[] gives 0 for an event that did not occur, so a trace without game ends fails here.
  EXPECT_EQ(seen["gameover"], kGames);
  EXPECT_EQ(seen["turn"], seen["landing"]) << "the computer's turn follows every landing";
}

// The seed's games as recorded once from a run: a change to the rules or the
// search changes what the computer places and scores.
TEST_F(TraceTest, TheSeedsGamesEndAsRecorded) {
  std::vector<std::pair<std::int64_t, std::int64_t>> ends;  // figures, score
  for (const TEvent& e : events_) {
    if (e.Ev() == "gameover") ends.emplace_back(e.Int("figures"), e.Int("score"));
  }
  EXPECT_EQ(ends,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{605, 592545}, {713, 919800}}));
}

TEST_F(TraceTest, LandingsScoreWhatTheyRemove) {
  int multiPass = 0;
  std::int64_t lastScore = 0;
  for (const TEvent& e : events_) {
    // A new game starts from 0, so the first landing after a game end must report a score_before
    // of 0.
    if (e.Ev() == "gameover") lastScore = 0;
    if (e.Ev() != "landing") continue;
    const std::int64_t before = e.Int("score_before"), after = e.Int("score_after");
    EXPECT_EQ(before, lastScore) << "line " << e.Line << ": the score moved between landings";
    EXPECT_TRUE(GainFitsLanding(e.Int("level"), e.Int("removed"), e.Int("passes"), after - before))
        << "line " << e.Line << ": level " << e.Int("level") << ", " << e.Int("removed")
        << " removed in " << e.Int("passes") << " passes, gain " << after - before;
    // Removing cells changes the well; a quiet landing leaves it as it fell.
    EXPECT_EQ(e.Int("removed") == 0, e.Str("well_before") == e.Str("well_after"))
        << "line " << e.Line;
    if (e.Int("passes") > 1) ++multiPass;
    lastScore = after;
  }
  EXPECT_GT(multiPass, 0) << "the run should include chains, or the formula goes untested";
}

// Walks the events as a small state machine: a landing clears turn, a turn needs a landing and no
// earlier turn, and a game end needs a turn, then clears both. The pointers refer into events_,
// which must not change meanwhile.
TEST_F(TraceTest, EventsFollowThePlay) {
  const TEvent* landing = nullptr;  // the last landing of the running game
  const TEvent* turn = nullptr;     // the last turn of the running game
  std::int64_t game = 1, landings = 0;
  for (const TEvent& e : events_) {
    ASSERT_EQ(e.Int("game"), game) << "line " << e.Line;
    if (e.Ev() == "landing") {
      ++landings;
      landing = &e;
      turn = nullptr;
    } else if (e.Ev() == "turn") {
      ASSERT_NE(landing, nullptr) << "line " << e.Line << ": a turn comes right after a landing";
      EXPECT_EQ(turn, nullptr) << "line " << e.Line << ": two turns after one landing";
      EXPECT_EQ(e.Str("well"), landing->Str("well_after")) << "line " << e.Line;
      EXPECT_EQ(e.Int("level"), landing->Int("level")) << "line " << e.Line;
      turn = &e;
    } else {
      // The game ends inside a landing; the computer's turn still runs on it.
      ASSERT_NE(turn, nullptr) << "line " << e.Line;
      EXPECT_FALSE(turn->Bool("playing")) << "line " << e.Line;
      EXPECT_EQ(e.Int("score"), landing->Int("score_after")) << "line " << e.Line;
      EXPECT_EQ(e.Int("figures"), landings) << "line " << e.Line;
      // Games are numbered from 1 without gaps, so later events must carry the next number.
      ++game;
      landings = 0;
      landing = turn = nullptr;
      continue;
    }
    // A landing has just cleared turn, so this applies to turn events only. Row numbers grow
    // downwards: a placed figure's row may stay equal or increase.
    if (turn != nullptr && turn->Bool("playing") && turn->Str("chose") != "none") {
      EXPECT_GE(turn->Int("row_after"), turn->Int("row"))
          << "line " << e.Line << ": a placed figure drops";
    }
  }
  for (const TEvent& e : events_) {
    if (e.Ev() == "turn" && !e.Bool("playing")) {
      // The distance of e from the start of the vector is its index, and adding 1 gives the next
      // event. The assertion stops a trace that ends on such a turn from being read past its end.
      const auto next = &e - events_.data() + 1;
      ASSERT_LT(std::size_t(next), events_.size());
      EXPECT_EQ(events_[std::size_t(next)].Ev(), "gameover") << "line " << e.Line;
    }
  }
}

TEST(TraceReplayTest, TheSameSeedGivesTheSameTrace) {
  const std::string first = RunTrace(4, 2);
  EXPECT_EQ(first, RunTrace(4, 2));
  EXPECT_NE(first, RunTrace(5, 2)) << "the seed should choose the games";
}

// Drawing is skipped for speed; the game must not notice.
TEST(TraceReplayTest, DrawingDoesNotChangeThePlay) {
  // The soak test records 34 figures for the first game of seed 38, so the run that draws stays
  // short.
  EXPECT_EQ(RunTrace(38, 1, TSimDrawing::Skip), RunTrace(38, 1, TSimDrawing::Draw));
}

// Seven cells in two passes at level 1 show the range. Split 4 + 3 gives 10 + 2 * 18 = 46 units,
// or 690 points; split 3 + 4 gives 6 + 2 * 22 = 50 units, or 750. One unit more, 765, is refused.
// Five cells in two passes fail before the sums, being fewer than six.
TEST(LandingGainTest, AcceptsExactlyTheGainsOfSomeSplit) {
  struct TCase {
    std::int64_t Level, Removed, Passes, Gain;
    bool Fits;
  };
  const TCase cases[] = {
      {1, 0, 0, 0, true},
      {1, 0, 0, 15, false},
      {1, 3, 0, 90, false},
      {1, 3, 1, 90, true},  // 1 + 2 + 3
      {2, 3, 1, 180, true},
      {2, 3, 1, 90, false},  // the level left out
      {1, 4, 1, 150, true},  // 1 + 2 + 3 + 4
      {1, 4, 1, 165, false},
      {1, 6, 2, 15 * (6 + 2 * 15), true},      // 3 + 3: 1+2+3 + 2*(4+5+6)
      {1, 6, 2, 15 * 21, false},               // as if in one pass
      {1, 7, 2, 15 * (6 + 4 + 2 * 18), true},  // 4 + 3: least
      {1, 7, 2, 15 * (6 + 2 * 22), true},      // 3 + 4: most
      {1, 7, 2, 15 * (6 + 2 * 22 + 1), false},
      {1, 5, 2, 15 * 40, false},  // a pass removes at least three
      {3, 3, 1, 3 * 15 * 6 + 1, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(GainFitsLanding(c.Level, c.Removed, c.Passes, c.Gain), c.Fits)
        << "level " << c.Level << ", " << c.Removed << " in " << c.Passes << " passes, gain "
        << c.Gain;
  }
}

}  // namespace
