// A watcher of play inside the window's handlers. The headless simulator
// traces and checks games through it; the program itself leaves it unset.
// Each call comes at a point where the game's state is worth looking at, and
// none may change what the game does.
#pragma once

#include <cstdint>

#include "autopilot/search.h"
#include "engine/landing.h"
#include "engine/well.h"

class IPlayObserver {
 public:
  // gnStarted has just been handled: the new game has its row in the table.
  virtual void GameStarted() = 0;
  // Just before the computer places the figure that has entered.
  virtual void BeforeAutopilotTurn() = 0;
  // The figure as the searches left it, before it falls and lands.
  virtual void AfterAutopilotTurn(TAutopilotPick pick) = 0;
  // A landing has been resolved. wellBefore and scoreBefore are the Well with
  // the figure fixed and the score, both before any run was removed.
  virtual void Landing(const TWellGrid& wellBefore, std::int32_t scoreBefore,
                       TLandingResult result) = 0;
  // gnGameOver is about to be handled; the score is final.
  virtual void GameOver() = 0;
  // A name has been stored in the table and the results file written.
  virtual void NameConfirmed() = 0;

 protected:
  ~IPlayObserver() = default;
};
