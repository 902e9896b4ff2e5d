#include "autopilot/search.h"

#include <array>

#include "autopilot/measures.h"

namespace {

constexpr std::int32_t kNone = 500;  // BestColumn / BestTurns: nothing chosen
constexpr int kOrientations = 4;
// The points of three removal passes of three cells each, at level 1.
constexpr std::int32_t kThreePassChain = 1620;
constexpr int kGuardRow = 9;  // the quiet search keeps this row clear

enum class TVerdict { Skip, Take, Abort };

// The landing depth of the dropped figure: the row below its lowest filled
// matrix row, for a figure whose cells start at the top of its matrix.
int LandingDepth(const TFigure& figure) { return figure.Row + figure.Height; }

// Whether the cell the figure's middle column lands on was, before the move,
// a spot where one colour would complete a run.
bool LandsOnMatchSpot(const TDrimmelGame& game, int depth) {
  return IsMatchSpot(game.SavedWell, static_cast<std::uint8_t>(game.Figure.Col + 1),
                     static_cast<std::uint8_t>(depth - 1));
}

bool RowClear(const TWellGrid& grid, int row) {
  for (int c = 1; c < WallCol; ++c) {
    if (CellAt(grid, row, c) != cellEmpty) return false;
  }
  return true;
}

// The frame every search shares: each orientation's reachable columns are
// tried in turn on the Well and judged by the strategy, then the figure is
// turned and moved to the best one and dropped. The strategy supplies
// BeginOrientation(game) and Judge(game, score) -> TVerdict.
template <class TStrategy>
bool Search(TDrimmelGame& game, TStrategy& strategy) {
  TFigure& figure = game.Figure;
  const std::uint8_t homeCol = figure.Col;
  const std::uint8_t homeRow = figure.Row;
  TDrimmelGame::CopyGrid(game.SavedWell, game.Well);
  std::int32_t bestColumn = kNone;
  std::int32_t bestTurns = kNone;

  for (int turns = 0; turns < kOrientations; ++turns) {
    std::uint8_t left = homeCol;
    std::uint8_t right = homeCol;
    while (game.ShiftFigure(shiftLeft)) left = figure.Col;
    while (game.ShiftFigure(shiftRight)) right = figure.Col;
    strategy.BeginOrientation(game);

    for (int col = left; col <= right; ++col) {
      figure.Col = static_cast<std::uint8_t>(col);
      game.DropFigure(game.Well);
      game.ComposeView(game.Well, true);
      const TVerdict verdict = strategy.Judge(game, ChainScore(game));
      if (verdict == TVerdict::Abort) {
        // The figure keeps the orientation reached so far.
        figure.Col = homeCol;
        figure.Row = homeRow;
        TDrimmelGame::CopyGrid(game.Well, game.SavedWell);
        return false;
      }
      if (verdict == TVerdict::Take) {
        bestColumn = col;
        bestTurns = turns;
      }
      figure.Row = homeRow;
      TDrimmelGame::CopyGrid(game.Well, game.SavedWell);
    }

    figure.Col = homeCol;
    figure.Rotate(game.Well, rotateCCW);
    TDrimmelGame::CopyGrid(game.Well, game.SavedWell);
  }

  // Four trial turns have brought a freely turning figure back round; these
  // repeat the turns that led to the chosen orientation.
  if (bestTurns != kNone) {
    for (int t = 0; t < bestTurns; ++t) figure.Rotate(game.Well, rotateCCW);
  }
  if (bestColumn == kNone) return false;
  // A refused move still counts as placed: the figure drops where it is.
  game.MoveFigureTo(game.Well, static_cast<std::uint8_t>(bestColumn), figure.Row);
  game.DropFigure(game.Well);
  return true;
}

struct TQuietStrategy {
  int depthThreshold = 0;

  void BeginOrientation(const TDrimmelGame& game) {
    depthThreshold = FreeDepth(game.SavedWell, false);
  }

  TVerdict Judge(const TDrimmelGame& game, std::int32_t score) {
    // A chain worth more than three full passes is too good to pass up: the
    // whole quiet search gives way to the scoring one.
    if (score > game.Level * kThreePassChain) return TVerdict::Abort;
    const int depth = LandingDepth(game.Figure);
    const bool taken = score == 0 && CountHoles(game.Well) == 0 && !LandsOnMatchSpot(game, depth) &&
                       depth >= depthThreshold && CountSmoothPairs(game.Well) >= 1 &&
                       RowClear(game.Well, kGuardRow);
    if (!taken) return TVerdict::Skip;
    depthThreshold = depth;
    return TVerdict::Take;
  }
};

struct TScoringStrategy {
  std::uint8_t holesBefore = 0;
  std::int32_t bestScore = 0;

  void BeginOrientation(const TDrimmelGame&) {}

  TVerdict Judge(const TDrimmelGame& game, std::int32_t score) {
    const std::uint8_t holes = CountHoles(game.Well);
    const bool better =
        score > bestScore && holes <= holesBefore && CountSmoothPairs(game.Well) >= 1;
    if (!better && holes >= holesBefore) return TVerdict::Skip;
    bestScore = score;
    return TVerdict::Take;
  }
};

struct TFittingStrategy {
  std::uint8_t tolerance = 0;
  int depthThreshold = 0;
  std::uint8_t holesBefore = 0;  // SavedWell's, which stays put during the search

  void BeginOrientation(const TDrimmelGame& game) {
    depthThreshold = FreeDepth(game.Well, true);
    holesBefore = CountHoles(game.SavedWell);
  }

  TVerdict Judge(const TDrimmelGame& game, std::int32_t) {
    const int depth = LandingDepth(game.Figure);
    const bool taken = CountHoles(game.Well) <= holesBefore &&
                       depth + tolerance >= depthThreshold && CountSmoothPairs(game.Well) >= 1 &&
                       (!LandsOnMatchSpot(game, depth) || tolerance > 9);
    if (!taken) return TVerdict::Skip;
    depthThreshold = depth;
    return TVerdict::Take;
  }
};

}  // namespace

bool SearchQuietMove(TDrimmelGame& game) {
  if (CountHoles(game.Well) != 0) return false;
  TQuietStrategy strategy;
  return Search(game, strategy);
}

bool SearchScoringMove(TDrimmelGame& game) {
  TScoringStrategy strategy{CountHoles(game.Well)};
  return Search(game, strategy);
}

bool SearchFittingMove(TDrimmelGame& game, std::uint8_t tolerance) {
  TFittingStrategy strategy{tolerance};
  return Search(game, strategy);
}

TAutopilotPick AutopilotTurn(TDrimmelGame& game) {
  if (SearchQuietMove(game)) return TAutopilotPick::Quiet;
  if (SearchScoringMove(game)) return TAutopilotPick::Scoring;
  for (int tolerance = 1; tolerance <= 10; ++tolerance) {
    if (SearchFittingMove(game, static_cast<std::uint8_t>(tolerance))) {
      return static_cast<TAutopilotPick>(static_cast<int>(TAutopilotPick::Fitting1) + tolerance -
                                         1);
    }
  }
  return TAutopilotPick::None;
}

std::string_view PickName(TAutopilotPick pick) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "none",     "quiet",    "scoring",  "fitting1", "fitting2", "fitting3",  "fitting4",
      "fitting5", "fitting6", "fitting7", "fitting8", "fitting9", "fitting10",
  };
  return kNames[static_cast<std::size_t>(pick)];
}
