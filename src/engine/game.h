// The game object: the grids, the two figures and the state of one game, and
// every rule of play except the resolution of runs (engine/landing.h). It
// reports each change of state by posting WM_USER with a notification code
// to NotifyWindow; the window reads the fields when it handles the message.
#pragma once

#include <cstdint>

#include "engine/figure.h"
#include "engine/well.h"
#include "platform/messages.h"

// Notification codes, the wParam of WM_USER. Code 9 is not used.
constexpr WPARAM gnStarted = 1;
constexpr WPARAM gnGameOver = 2;
constexpr WPARAM gnPlayingChanged = 3;
constexpr WPARAM gnPauseChanged = 4;
constexpr WPARAM gnFigureEntered = 5;
constexpr WPARAM gnLanded = 6;
constexpr WPARAM gnNextReady = 7;
constexpr WPARAM gnIntervalChanged = 8;
constexpr WPARAM gnLevelChanged = 10;
constexpr WPARAM gnScoreChanged = 11;

constexpr std::uint8_t shiftLeft = 0;
constexpr std::uint8_t shiftRight = 1;

// Operations marked "guarded" do nothing (and return false) unless a game is
// under way and not paused.
class TDrimmelGame {
 public:
  TFigure Figure;
  TWellGrid Well{};       // settled cells, without the falling figure
  TWellGrid SavedWell{};  // the autopilot's copy of Well while it tries moves
  TWellGrid NextWell{};   // an empty well in which each next figure is made
  bool Paused = false;
  bool Playing = false;
  std::int32_t Interval = 0;  // fall interval, ms
  std::uint8_t Level = 0;
  std::int32_t IntervalStep = 70;    // ms taken off the interval per level
  std::int32_t BaseInterval = 1000;  // ms
  std::uint8_t MaxLevel = 12;
  std::uint8_t Rows = 18;
  std::uint8_t Cols = 7;
  std::int32_t Score = 0;
  HWND NotifyWindow = 0;
  std::uint8_t StartRow = 1;
  std::uint8_t StartColumn = 3;
  std::uint8_t StartLevel = 1;
  TFigure NextFigure;
  TWellGrid TrialWell{};   // the autopilot's scratch grid for finding runs
  TWellGrid ViewWell{};    // what is drawn: Well plus the falling figure
  std::uint8_t Place = 0;  // 1-based results row of this game, > 30 for none
  bool Sound = false;

  explicit TDrimmelGame(HWND notifyWindow);

  static void ClearGrid(TWellGrid& grid);
  // Empty interior, walls at columns 0 and WallCol, floor at row FloorRow.
  static void InitGrid(TWellGrid& grid);
  // Safe when destination and source are the same grid.
  static void CopyGrid(TWellGrid& destination, const TWellGrid& source);

  // Puts Figure at (column, row) when it fits there in grid; not guarded.
  bool MoveFigureTo(const TWellGrid& grid, std::uint8_t column, std::uint8_t row);

  // Starts a game; called only when none is under way. Posts (first game):
  // IntervalChanged, LevelChanged, ScoreChanged, PlayingChanged, NextReady,
  // IntervalChanged, Started.
  void NewGame();
  // Guarded. Moves the figure one row down; when it cannot, posts gnLanded,
  // stamps the figure into Well and returns true.
  bool StepDown();
  // Guarded. The next figure enters; the game ends when it has no room.
  void BringNextFigure();
  // Ends the game (or confirms there is none); always posts gnGameOver.
  void StopGame();
  // Guarded. True when the figure moved one column.
  bool ShiftFigure(std::uint8_t direction);
  // Guarded. A refused turn changes nothing.
  void RotateFigure(std::uint8_t direction);
  // Guarded. Moves the figure straight down as far as it fits in grid.
  void DropFigure(const TWellGrid& grid);
  // grid := Well, then the figure stamped in when withFigure. With grid being
  // Well itself this writes the figure into Well.
  void ComposeView(TWellGrid& grid, bool withFigure);

  void SetPlaying(bool value);
  void SetPaused(bool value);  // acts only while playing
  void SetInterval(std::int32_t value);
  void SetLevel(std::uint8_t value);  // capped at MaxLevel; always posts
  void SetScore(std::int32_t value);  // always posts

  // Marks every cell of every straight run of three or more equal colours in
  // Well (rows, columns, both diagonals) as cellMarked, in grid and in Well.
  // True when a run was found. grid must be another grid than Well: the marks
  // go there first, so that every scan reads the unmarked Well.
  bool FindRuns(TWellGrid& grid);
  // Removes the first marked cell (topmost, then leftmost); the unbroken
  // stack above it sinks one row. False when no cell is marked.
  bool CollapseStep(TWellGrid& grid);
  // Empties the figure's matrix, keeping its place and size.
  void ClearFigureCells();

 private:
  void Notify(WPARAM code) const;
  std::int32_t LevelInterval() const;
};
