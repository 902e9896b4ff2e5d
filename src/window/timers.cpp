// The game's time: the fall tick, the level rise that rides on it, the lock
// delay after a drop, and the blocking wait of the landing animation.
#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/level_counter.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "window/form.h"

namespace {

constexpr double kGraceShrink = 0.6;  // a key since the last tick keeps the figure movable
constexpr double kGraceGrow = 1.8;
// The most slept at a time while waiting: a quit asked for meanwhile is seen
// this soon, and a landing's short waits are one sleep each, so they end on
// time.
constexpr DWORD kDelayStep = 50;

}  // namespace

void TForm1::Timer1Timer(TObject*) {
  if (Game->Paused) return;
  Game->StepDown();
  Game->ComposeView(Game->ViewWell, true);
  DrawWell();
  Timer2Timer();
}

void TForm1::Timer2Timer() { CountLevelTick(*Game, LevelTicks); }

void TForm1::Timer3Timer(TObject*) {
  if (Game->Paused) return;
  const double factor = KeyPressed == 1 ? kGraceShrink : kGraceGrow;
  GraceCount = std::uint32_t(std::nearbyint(GraceCount * factor));
  if (GraceCount > Timer1->Interval()) {
    Timer1Timer(Timer1);
    Timer1->SetEnabled(true);
    Timer3->SetEnabled(false);
    GraceCount = 1;
  }
  KeyPressed = 0;
}

// End is 32-bit like the tick count: a wait that would end past the wrap
// ends at once. A quit asked for meanwhile ends it too: the rest of a landing
// then runs at once, and the loop quits after it.
void TForm1::Delay(DWORD Milliseconds) {
  Game->SetPaused(true);
  const DWORD end = GetTickCount() + Milliseconds;
  for (DWORD now = GetTickCount(); now < end && !Application->QuitPending(); now = GetTickCount()) {
    Sleep(std::min(end - now, kDelayStep));
  }
  Game->SetPaused(false);
}
