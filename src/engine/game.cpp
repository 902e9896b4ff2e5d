/*
 * Carries out the moves of one game and posts a notification when its state changes. A figure is
 * made in NextWell, enters through BringNextFigure, moves by MoveFigureTo against Well, and is
 * stamped into Well once StepDown finds no room below. The notifications are posted, not sent, so
 * the running method finishes before the window's thread handles them from its queue.
 */
#include "engine/game.h"

#include <algorithm>
#include <cstring>

static_assert(WallCol == 7 + 1 && FloorRow == 18 + 1, "the grid holds a 7 x 18 well");

TDrimmelGame::TDrimmelGame(HWND notifyWindow) : NotifyWindow(notifyWindow) {
  InitGrid(Well);
  InitGrid(NextWell);
  InitGrid(ViewWell);
}

void TDrimmelGame::Notify(WPARAM code) const { PostMessage(NotifyWindow, WM_USER, code, 0); }

// With the default values, level 1 gives 1000 - 70 = 930 ms and level 12 gives 160 ms.
std::int32_t TDrimmelGame::LevelInterval() const { return BaseInterval - Level * IntervalStep; }

void TDrimmelGame::ClearGrid(TWellGrid& grid) { grid.fill(cellEmpty); }

void TDrimmelGame::InitGrid(TWellGrid& grid) {
  ClearGrid(grid);
  for (int c = 0; c <= WallCol; ++c) CellAt(grid, FloorRow, c) = cellWall;
  for (int r = 0; r <= FloorRow; ++r) {
    CellAt(grid, r, 0) = cellWall;
    CellAt(grid, r, WallCol) = cellWall;
  }
}

void TDrimmelGame::CopyGrid(TWellGrid& destination, const TWellGrid& source) {
  std::memmove(destination.data(), source.data(), destination.size());
}

// Well does not hold the falling figure, so the figure cannot collide with itself here.
bool TDrimmelGame::MoveFigureTo(const TWellGrid& grid, std::uint8_t column, std::uint8_t row) {
  if (!TFigure::Fits(grid, column, Figure.Cells, row)) return false;
  Figure.Col = column;
  Figure.Row = row;
  return true;
}

void TDrimmelGame::NewGame() {
  InitGrid(Well);
  InitGrid(ViewWell);
  Figure.MakeRandom(Well, StartColumn, StartRow);
  // Level still has its old value at this point; the second call, after SetLevel, settles the
  // interval. In a first game that is 1000 ms, then 930.
  SetInterval(LevelInterval());
  SetLevel(StartLevel);
  SetScore(0);
  ComposeView(ViewWell, true);
  SetPlaying(true);
  if (NextFigure.MakeRandom(NextWell, StartColumn, StartRow)) Notify(gnNextReady);
  SetInterval(LevelInterval());
  Notify(gnStarted);
}

namespace {

// Row + 1 as a byte, or false at the last byte value: a figure with an empty
// matrix fits anywhere and must not wrap round to the top.
bool RowBelow(std::uint8_t row, std::uint8_t& below) {
  if (row == 255) return false;
  below = static_cast<std::uint8_t>(row + 1);
  return true;
}

}  // namespace

bool TDrimmelGame::StepDown() {
  if (!Playing || Paused) return false;
  std::uint8_t below = 0;
  if (RowBelow(Figure.Row, below) && MoveFigureTo(Well, Figure.Col, below)) return false;
  // Posted before the stamp, yet a window on this thread handles it only after Well holds the
  // figure.
  Notify(gnLanded);
  Figure.StampInto(Well);
  return true;
}

void TDrimmelGame::BringNextFigure() {
  if (!Playing || Paused) return;
  // SetLevel leaves the interval alone, so a level gained during a fall speeds up play from the
  // next figure on.
  SetInterval(LevelInterval());
  // The waiting figure must be copied before MakeRandom overwrites it.
  Figure.Assign(NextFigure);
  if (NextFigure.MakeRandom(NextWell, StartColumn, StartRow)) Notify(gnNextReady);
  if (TFigure::Fits(Well, Figure.Col, Figure.Cells, Figure.Row)) {
    Notify(gnFigureEntered);
  } else {
    StopGame();
  }
}

void TDrimmelGame::StopGame() {
  SetPlaying(false);
  Notify(gnGameOver);
}

bool TDrimmelGame::ShiftFigure(std::uint8_t direction) {
  if (!Playing || Paused) return false;
  if (direction == shiftLeft) {
    // The column is a byte, so 0 - 1 would wrap to 255; the edge is tested first.
    return Figure.Col != 0 &&
           MoveFigureTo(Well, static_cast<std::uint8_t>(Figure.Col - 1), Figure.Row);
  }
  if (direction == shiftRight) {
    return Figure.Col != 255 &&
           MoveFigureTo(Well, static_cast<std::uint8_t>(Figure.Col + 1), Figure.Row);
  }
  return false;
}

void TDrimmelGame::RotateFigure(std::uint8_t direction) {
  if (!Playing || Paused) return;
  Figure.Rotate(Well, direction);
}

void TDrimmelGame::DropFigure(const TWellGrid& grid) {
  if (!Playing || Paused) return;
  std::uint8_t below = 0;
  // The figure is left in its lowest place but not settled; the next StepDown finds no room and
  // lands it.
  while (RowBelow(Figure.Row, below) && MoveFigureTo(grid, Figure.Col, below)) {
  }
}

void TDrimmelGame::ComposeView(TWellGrid& grid, bool withFigure) {
  CopyGrid(grid, Well);
  if (withFigure) Figure.StampInto(grid);
}

void TDrimmelGame::SetPlaying(bool value) {
  if (value == Playing) return;
  Playing = value;
  Notify(gnPlayingChanged);
}

void TDrimmelGame::SetPaused(bool value) {
  if (value == Paused || !Playing) return;
  Paused = value;
  Notify(gnPauseChanged);
}

void TDrimmelGame::SetInterval(std::int32_t value) {
  if (value == Interval) return;
  Interval = value;
  Notify(gnIntervalChanged);
}

void TDrimmelGame::SetLevel(std::uint8_t value) {
  Level = std::min(value, MaxLevel);
  Notify(gnLevelChanged);
}

void TDrimmelGame::SetScore(std::int32_t value) {
  Score = value;
  Notify(gnScoreChanged);
}
