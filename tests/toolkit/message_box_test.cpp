/*
 * Checks modal message boxes: what answers them, how they are drawn, and how the rest of the
 * program behaves while one is open. A box gets its result from a scripted answer or, with
 * kAnswerByInput, from keys and clicks. The call blocks until the box closes, so such input is
 * scheduled beforehand with sim.After. sim.Boxes() keeps a record of the boxes shown, and
 * Overlays() holds those still open.
 */
#include "toolkit/message_box.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.h"
#include "toolkit/overlay.h"

namespace {

using MessageBoxTest = ToolkitTest;

TEST_F(MessageBoxTest, ScriptedAnswersAndTheDefaults) {
  // Covers the first box only. The next two have no scripted answer and fall back to the defaults,
  // IDNO for MB_YESNO and IDOK for MB_OK.
  sim.AnswerNextBox(IDYES);
  EXPECT_EQ(MessageBoxA(form->Handle(), "Sure?", Cp1251("Быстро"), MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxA(form->Handle(), "Sure?", "", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(form->Handle(), "Done", "", MB_OK), IDOK);
  ASSERT_EQ(sim.Boxes().size(), 3u);
  // The caption went in as CP1251 and is recorded as UTF-8.
  EXPECT_EQ(sim.Boxes()[0].Caption, "Быстро");
  EXPECT_EQ(sim.Boxes()[0].Type, MB_YESNO);
  EXPECT_EQ(sim.Boxes()[2].Text, "Done");
}

// Answered by keys scripted to arrive while the box is open.
TEST_F(MessageBoxTest, KeyboardAnswers) {
  struct Case {
    const char* what;
    UINT type;
    std::vector<int> keys;
    int expected;
  };
  // The first button, Yes, starts with the focus. Tab or Right moves on to No, so Right followed
  // by Left is back on Yes when Space presses it.
  const std::vector<Case> cases = {
      {"Y", MB_YESNO, {'Y'}, IDYES},
      {"N", MB_YESNO, {'N'}, IDNO},
      {"Enter on the first button", MB_YESNO, {VK_RETURN}, IDYES},
      {"Tab then Enter", MB_YESNO, {9, VK_RETURN}, IDNO},
      {"Right, Left, Space", MB_YESNO, {VK_RIGHT, VK_LEFT, VK_SPACE}, IDYES},
      {"Esc", MB_YESNO, {VK_ESCAPE}, IDNO},
      {"Esc on an OK box", MB_OK, {VK_ESCAPE}, IDOK},
      {"Y does nothing on an OK box", MB_OK, {'Y', VK_RETURN}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim.AnswerNextBox(kAnswerByInput);
    // Has to be scheduled before MessageBox blocks. Capturing c by reference is fine, since the
    // box is answered and the call returns within the same pass of the loop.
    sim.After(50, [&] {
      for (int k : c.keys) sim.PressKey(k);
    });
    EXPECT_EQ(Application->MessageBox("Text", "Caption", c.type), c.expected);
    EXPECT_TRUE(Overlays().empty());
  }
}

TEST_F(MessageBoxTest, MouseAnswersOnlyWithPressAndReleaseOnAButton) {
  // Built only to learn where the buttons lie. Its size, texts and type must match those of the
  // box opened below, or the clicks would miss.
  const TMessageBoxOverlay layout(800, 600, "Text", "Caption", MB_YESNO);
  const TRect no = layout.ButtonRect(1);
  const TRect yes = layout.ButtonRect(0);
  sim.AnswerNextBox(kAnswerByInput);
  sim.After(10, [&] {
    sim.MouseDown(yes.Left + 5, yes.Top + 5);
    sim.MouseUp(no.Left + 5, no.Top + 5);  // slid off: nothing
    sim.Click(no.Left + 5, no.Top + 5);
  });
  EXPECT_EQ(Application->MessageBox("Text", "Caption", MB_YESNO), IDNO);
}

TEST_F(MessageBoxTest, LoopGoesOnWhileTheBoxIsOpen) {
  int ticks = 0;
  TTimer timer(form.get(), "T");
  timer.SetInterval(100);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  std::vector<WPARAM> activations;
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message == WM_ACTIVATE) activations.push_back(msg.wParam);
  };
  int keysToForm = 0;
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keysToForm; };

  sim.AnswerNextBox(kAnswerByInput);
  sim.After(250, [&] { sim.Deactivate(); });
  // The answer at 520 ms leaves room for ticks at 100, 200, 300, 400 and 500, five in all. The key
  // goes to the box, so the form's preview handler, which would otherwise count it, sees nothing.
  sim.After(520, [&] { sim.PressKey('Y'); });
  const std::uint64_t start = sim.Now();
  EXPECT_EQ(Application->MessageBox("Erase?", "Answer fast!!!", MB_YESNO), IDYES);
  EXPECT_EQ(sim.Now() - start, 520u);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(activations, std::vector<WPARAM>{WA_INACTIVE});
  EXPECT_EQ(keysToForm, 0);
}

TEST_F(MessageBoxTest, BoxIsDrawnOverTheWindowAndGoesAway) {
  Application->RunFor(0);
  const TMessageBoxOverlay layout(800, 600, "Text", "Caption", MB_OK);
  const TRect b = layout.BoxRect();
  // Read before the box opens, as the colour this spot must return to.
  const std::uint32_t background = sim.Pixel(b.Left + 5, b.Top + 5);
  std::uint32_t during = 0;
  sim.AnswerNextBox(kAnswerByInput);
  sim.After(10, [&] {
    // Must be read before Enter is sent, which closes the box.
    during = sim.Pixel(b.Left + 5, b.Top + 5);  // in the caption bar
    sim.PressKey(VK_RETURN);
  });
  Application->MessageBox("Text", "Caption", MB_OK);
  // Gives the form a chance to repaint the area that the box covered.
  Application->RunFor(0);
  EXPECT_EQ(during, 0x0A246Au);
  EXPECT_EQ(sim.Pixel(b.Left + 5, b.Top + 5), background);
}

// Failures while a box is open (here a timer's, every 100 ms) wait until no
// box is open, each once: boxes never pile up in nested loops.
TEST_F(MessageBoxTest, ErrorReportsWaitForTheOpenBoxAndComeOnce) {
  Application->SetTitle("Game");
  TTimer timer(form.get(), "T");
  timer.SetInterval(100);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    // The fourth tick comes at 400 ms, before the question is answered at 550 ms, so both texts
    // are already waiting by then. The other ticks repeat "disk full" and add no report.
    throw std::runtime_error(ticks == 4 ? Cp1251("другое\r\nдело") : "disk full");
  };
  std::size_t mostOpen = 0;
  std::function<void()> watch = [&] {
    // Samples the number of open boxes every millisecond by scheduling itself again.
    mostOpen = std::max(mostOpen, Overlays().size());
    sim.After(1, watch);
  };
  sim.After(1, watch);
  sim.AnswerNextBox(kAnswerByInput);  // the question
  sim.AnswerNextBox(kAnswerByInput);  // the first report, left open a while
  sim.After(550, [&] { sim.PressKey('Y'); });
  sim.After(1050, [&] {
    // Stops the failures before Enter closes the first report, so no later tick can throw once no
    // box is open.
    timer.SetEnabled(false);
    sim.PressKey(VK_RETURN);
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(Application->MessageBox("Erase?", "Question", MB_YESNO), IDYES);
  const std::string stderrText = testing::internal::GetCapturedStderr();
  // Whatever is scheduled through watch from here on does nothing, so the sampling dies out.
  watch = [] {};
  EXPECT_EQ(mostOpen, 1u);
  std::vector<std::string> shown;
  for (const TSimBox& b : sim.Boxes()) shown.push_back(b.Text);
  // The question, then the two reports after it; the repeats are dropped.
  EXPECT_EQ(shown, (std::vector<std::string>{"Erase?", "disk full", "другое\r\nдело"}));
  // Repeats are left out of stderr too, and the line break in the second message becomes one
  // space, which keeps a report on one line.
  EXPECT_EQ(stderrText, "vantrel2: disk full\nvantrel2: другое дело\n");
}

// A quit (the window manager's close, a signal) closes the box unanswered,
// and stays asked for when the form becomes the main form afterwards, as at
// start-up: the loop then never runs.
TEST_F(MessageBoxTest, QuitClosesTheBoxAndIsKept) {
  sim.AnswerNextBox(kAnswerByInput);
  sim.After(30, [&] { sim.RequestClose(); });
  EXPECT_EQ(Application->MessageBox("Damaged", "Game", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_TRUE(Overlays().empty());
  Application->SetMainForm(form.get());
  EXPECT_TRUE(Application->Terminated());
  TTimer timer(form.get(), "T");
  // A loop that kept running would show up as ticks within 10 ms.
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  Application->Run();
  EXPECT_EQ(ticks, 0);
}

}  // namespace
