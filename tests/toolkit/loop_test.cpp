/*
 * Checks the message loop under a virtual clock: the order in which waiting messages are taken,
 * when timers tick, and what handler failures, close requests and activation lead to. Tests queue
 * input or post messages and then call RunFor, which dispatches what is due and moves the clock on
 * by the given milliseconds; RunFor(0) handles what is already waiting. An application hook sees
 * messages before the form does, and several tests use it to record or stop them.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using LoopTest = ToolkitTest;

TEST_F(LoopTest, RetrievalOrderIsPostedThenInputThenPaintThenTimer) {
  std::vector<std::string> seen;
  TTimer timer(form.get(), "T");
  timer.SetInterval(10);
  timer.OnTimer = [&](TObject*) { seen.push_back("timer"); };
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message == WM_USER) seen.push_back("posted");
    if (msg.message == WM_KEYDOWN) seen.push_back("key");
    if (msg.message == WM_PAINT) seen.push_back("paint");
  };
  // Drains what is left from set-up. The clock stands still, so the timer does not spend its tick
  // here.
  Application->RunFor(0);
  seen.clear();

  sim.SetClock(sim.Now() + 10);  // the timer is due
  // The sources are made ready in the order timer, key, paint, posted, which differs from the
  // expected one, so only the loop's own priorities can produce the asserted sequence.
  sim.PressKey('X');
  form->Invalidate();
  PostMessage(form->Handle(), WM_USER, 1, 0);
  Application->RunFor(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "key", "paint", "timer"}));
}

TEST_F(LoopTest, PostedDuringHandlerComesBeforeLaterInput) {
  std::vector<WPARAM> order;
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool& handled) {
    if (msg.message == WM_USER) {
      order.push_back(msg.wParam);
      handled = true;
    }
  };
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
    order.push_back(key);
    // Adding 1000 marks the echo of a key: 'A' is 65, so its message carries 1065. It must
    // overtake 'B', which was already waiting as input.
    PostMessage(form->Handle(), WM_USER, 1000 + key, 0);
  };
  sim.PressKey('A');
  sim.PressKey('B');
  Application->RunFor(0);
  EXPECT_EQ(order, (std::vector<WPARAM>{'A', 1000 + 'A', 'B', 1000 + 'B'}));
}

TEST_F(LoopTest, HookThatHandlesAMessageKeepsItFromTheForm) {
  int keys = 0;
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keys; };
  TApplicationEvents hook(form.get(), "Hook");
  // Looks at wParam alone and also sets handled to false for the rest, so W still reaches the form
  // and is the one key counted.
  hook.OnMessage = [&](TMsg& msg, bool& handled) { handled = msg.wParam == 'Q'; };
  sim.PressKey('Q');
  sim.PressKey('W');
  Application->RunFor(0);
  EXPECT_EQ(keys, 1);
}

TEST_F(LoopTest, TimerTicksOncePerIntervalAndNeverPilesUp) {
  int ticks = 0;
  TTimer timer(form.get(), "T");
  timer.SetInterval(100);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  Application->RunFor(1000);
  EXPECT_EQ(ticks, 10);

  // A handler that blocks for 550 ms is followed by one late tick, not five.
  ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // Sleep moves the virtual clock, so the tick at 100 returns at 650. The ticks missed meanwhile
    // merge into one at 650, and the next interval counts from there, giving 750 and not 700.
    if (++ticks == 1) Sleep(550);
  };
  const std::uint64_t start = sim.Now();
  Application->RunFor(1000);
  // Time slept inside a handler counts towards the 1000 ms and does not extend the run.
  EXPECT_EQ(sim.Now(), start + 1000);
  EXPECT_EQ(ticks, 5);  // 100 (blocking until 650), 650, 750, 850, 950
}

TEST_F(LoopTest, TimerRestartsOnlyOnARealChange) {
  struct Case {
    const char* what;
    std::function<void(TTimer&)> change;
    DWORD firstTickAfterChange;  // ms after the change, at 60 ms into a 100 ms interval
  };
  // With 60 of 100 ms gone, a change that is ignored leaves 40 ms to wait. A real change starts a
  // full interval again: 50 ms for the new setting, 100 ms after a stop and start.
  const std::vector<Case> cases = {
      {"same interval", [](TTimer& t) { t.SetInterval(100); }, 40},
      {"same enabled", [](TTimer& t) { t.SetEnabled(true); }, 40},
      {"new interval", [](TTimer& t) { t.SetInterval(50); }, 50},
      {"off and on",
       [](TTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
       },
       100},
      {"interval 0 stops it, a new one starts it",
       [](TTimer& t) {
         t.SetInterval(0);
         t.SetInterval(100);
       },
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTimer timer(form.get(), "T");
    timer.SetInterval(100);
    std::uint64_t tickAt = 0;
    timer.OnTimer = [&](TObject*) {
      // Zero means no tick yet. Only the first tick is kept, because the 200 ms that follow can
      // hold several.
      if (tickAt == 0) tickAt = sim.Now();
    };
    Application->RunFor(60);
    ASSERT_EQ(tickAt, 0u);
    const std::uint64_t changedAt = sim.Now();
    c.change(timer);
    Application->RunFor(200);
    EXPECT_EQ(tickAt - changedAt, c.firstTickAfterChange);
  }
}

TEST_F(LoopTest, DisabledTimerNeverTicks) {
  int ticks = 0;
  TTimer timer(form.get(), "T");
  timer.SetEnabled(false);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  Application->RunFor(5000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(LoopTest, RunForAdvancesTheVirtualClockExactly) {
  const std::uint64_t start = sim.Now();
  Application->RunFor(12345);
  EXPECT_EQ(sim.Now(), start + 12345);
}

TEST_F(LoopTest, HandlerFailureIsReportedAndTheLoopGoesOn) {
  Application->SetTitle("Vantrel II");
  int ticks = 0;
  TTimer timer(form.get(), "T");
  timer.SetInterval(100);
  timer.OnTimer = [&](TObject*) {
    // Throws on the second tick only. Five ticks in 500 ms show that the failure neither ends the
    // loop nor stops or delays the timer.
    if (++ticks == 2) throw std::runtime_error("'x' is not a valid integer value");
  };
  Application->RunFor(500);
  EXPECT_EQ(ticks, 5);
  ASSERT_EQ(sim.Boxes().size(), 1u);
  EXPECT_EQ(sim.Boxes()[0].Text, "'x' is not a valid integer value");
  EXPECT_EQ(sim.Boxes()[0].Caption, "Vantrel II");
  EXPECT_EQ(sim.Boxes()[0].Type, MB_OK | MB_ICONERROR);
}

TEST_F(LoopTest, ClosingTheFormEndsRun) {
  TTimer timer(form.get(), "T");
  timer.SetInterval(100);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // Run has no time limit, so it returns here only because the third tick closes the form.
    if (++ticks == 3) form->Close();
  };
  Application->Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(sim.Closed());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(LoopTest, WindowManagerCloseRequestClosesTheForm) {
  // Requested before Run starts, so the request has to wait in the queue until the loop picks it
  // up.
  sim.RequestClose();
  Application->Run();
  EXPECT_TRUE(form->IsClosed());
}

TEST_F(LoopTest, ActivationReachesTheFormsWndProc) {
  struct Form : TForm {
    using TForm::TForm;
    std::vector<WPARAM> activations;
    void WndProc(TMsg& msg) override {
      TForm::WndProc(msg);
      if (msg.message == WM_ACTIVATE) activations.push_back(msg.wParam);
    }
  };
  // The fixture's form goes first, so that the subclass below takes its place as the form that
  // receives the window's messages.
  form.reset();
  Form f("Form1");
  f.SetBounds(0, 0, 800, 600);
  sim.Deactivate();
  sim.Activate();
  sim.Deactivate(true);
  sim.Activate(true);
  Application->RunFor(0);
  // The high word of wParam is the minimized flag, hence 1 << 16 for Deactivate(true).
  // Activate(true) is reported as activation by a click.
  EXPECT_EQ(f.activations, (std::vector<WPARAM>{WA_INACTIVE, WA_ACTIVE, WA_INACTIVE | (1u << 16),
                                                WA_CLICKACTIVE}));
}

TEST_F(LoopTest, MinimizeDeactivatesTheWindow) {
  std::vector<WPARAM> activations;
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message == WM_ACTIVATE) activations.push_back(msg.wParam);
  };
  Application->Minimize();
  Application->RunFor(0);
  EXPECT_TRUE(sim.Minimized());
  // The high word stays 0 here, although the window is being minimized.
  EXPECT_EQ(activations, std::vector<WPARAM>{WA_INACTIVE});
}

TEST_F(LoopTest, TitleAndIconGoToTheWindow) {
  Application->SetTitle(Cp1251("Отчёты"));
  EXPECT_EQ(sim.Title(), "Отчёты");
  TBitmap icon(32, 32);
  icon.Canvas().BrushColor = RGB(10, 20, 30);
  icon.Canvas().FillRect(TRect{0, 0, 32, 32});
  Application->SetIcon(icon);
  ASSERT_EQ(sim.IconWidth(), 32);
  // Icon pixels hold red in the high byte: RGB(10, 20, 30) reads back as 0x0A141E, while the
  // TColor value itself is 0x1E140A.
  EXPECT_EQ(sim.Icon()[5], 0x0A141Eu);
}

}  // namespace
