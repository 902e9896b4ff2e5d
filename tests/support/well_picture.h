// Wells drawn as text for tests: one string of seven interior cells per row,
// '.' empty, '1'..'6' colours, '*' marked, '#' wall.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"

using TLines = std::vector<std::string>;

inline std::uint8_t CodeOf(char ch) {
  switch (ch) {
    case '.': return cellEmpty;
    case '*': return cellMarked;
    case '#': return cellWall;
    default: return static_cast<std::uint8_t>(ch - '0');
  }
}

inline char CharOf(std::uint8_t code) {
  switch (code) {
    case cellEmpty: return '.';
    case cellMarked: return '*';
    case cellWall: return '#';
    default: return static_cast<char>('0' + code);
  }
}

// A fresh well (walls, floor) with rows painted so that the last line is the
// row just above the floor.
inline TWellGrid WellOf(const TLines& lines) {
  TWellGrid grid{};
  TDrimmelGame::InitGrid(grid);
  int row = FloorRow - static_cast<int>(lines.size());
  for (const std::string& line : lines) {
    for (int c = 0; c < static_cast<int>(line.size()); ++c)
      CellAt(grid, row, c + 1) = CodeOf(line[c]);
    ++row;
  }
  return grid;
}

// The interior of the rows from `first` down to the row above the floor.
inline TLines LinesOf(const TWellGrid& grid, int first) {
  TLines lines;
  for (int r = first; r < FloorRow; ++r) {
    std::string line;
    for (int c = 1; c < WallCol; ++c) line += CharOf(CellAt(grid, r, c));
    lines.push_back(line);
  }
  return lines;
}

// Every WM_USER code waiting in the message queue, in posting order; the
// queue is left empty.
inline std::vector<WPARAM> TakeNotifications() {
  std::vector<WPARAM> codes;
  TMsg msg;
  while (MessageQueue().Get(msg, 0)) {
    if (msg.message == WM_USER) codes.push_back(msg.wParam);
  }
  return codes;
}
