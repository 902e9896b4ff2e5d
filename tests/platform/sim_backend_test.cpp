/*
 * Checks the simulated platform through its virtual clock, message queue and screen pixels. Time
 * moves only when a test waits or sleeps, so the expected times are exact. Scripted keys, clicks
 * and text land in the queue that MessageQueue() returns, and Drain empties it for comparison,
 * while presented pictures are read back pixel by pixel.
 */
#include "platform/sim/sim_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Messages come from MessageQueue(), not from sim, which only lends its clock; draining removes
// them, so a second call sees only newer input.
std::vector<TMsg> Drain(const TSimBackend& sim) {
  std::vector<TMsg> out;
  TMsg msg;
  while (MessageQueue().Get(msg, const_cast<TSimBackend&>(sim).Now())) out.push_back(msg);
  return out;
}

TEST(SimBackendTest, WaitJumpsToTheDeadlineOrTheFirstScheduledAction) {
  TSimBackend sim;
  const std::uint64_t start = sim.Now();
  sim.WaitEvents(start + 100);
  EXPECT_EQ(sim.Now(), start + 100);

  std::vector<std::uint64_t> ran;
  sim.After(30, [&] { ran.push_back(sim.Now()); });
  sim.After(10, [&] { ran.push_back(sim.Now()); });
  sim.WaitEvents(start + 1000);
  EXPECT_EQ(ran, std::vector<std::uint64_t>{start + 110});
  // The action due at start + 130 records start + 160: it runs once the whole sleep has passed.
  sim.Sleep(50);  // a blocking wait runs what came due meanwhile
  EXPECT_EQ(ran, (std::vector<std::uint64_t>{start + 110, start + 160}));
}

TEST(SimBackendTest, WaitingForeverWithNothingToComeIsAnError) {
  EXPECT_DEATH(
      {
        TSimBackend sim;
        sim.WaitEvents(UINT64_MAX);
      },
      "waits for input that nothing will give");
}

TEST(SimBackendTest, ScriptedInputBecomesMessages) {
  TSimBackend sim;
  sim.AttachWindow(9);
  sim.PressKey(VK_LEFT, 1);
  sim.PressKey(VK_F10);
  sim.Click(10, 20, TSimButton::Right);
  const std::vector<TMsg> msgs = Drain(sim);
  struct Expect {
    UINT message;
    WPARAM wParam;
    bool repeat;
  };
  // As in Win32, a key-up has the previous-state bit set, so it too reads as a repeat; F10 comes
  // as a system key.
  const std::vector<Expect> expected = {
      {WM_KEYDOWN, VK_LEFT, false},   {WM_KEYDOWN, VK_LEFT, true}, {WM_KEYUP, VK_LEFT, true},
      {WM_SYSKEYDOWN, VK_F10, false}, {WM_SYSKEYUP, VK_F10, true}, {WM_MOUSEMOVE, 0, false},
      {WM_RBUTTONDOWN, 0, false},     {WM_RBUTTONUP, 0, false},
  };
  ASSERT_EQ(msgs.size(), expected.size());
  for (std::size_t i = 0; i < msgs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(msgs[i].hwnd, 9u);
    EXPECT_EQ(msgs[i].message, expected[i].message);
    EXPECT_EQ(msgs[i].wParam, expected[i].wParam);
    // Key messages number below WM_MOUSEMOVE; from there on lParam holds coordinates instead of
    // key flags.
    if (msgs[i].message < WM_MOUSEMOVE) {
      EXPECT_EQ(IsKeyRepeat(msgs[i].lParam), expected[i].repeat);
    } else {
      EXPECT_EQ(MouseX(msgs[i].lParam), 10);
      EXPECT_EQ(MouseY(msgs[i].lParam), 20);
    }
  }
  const TScreenPoint at = sim.CursorPos();
  EXPECT_EQ(at.X, sim.WindowPosition().X + 10);
}

TEST(SimBackendTest, TypedTextNeedsTextInputAndArrivesIn1251) {
  TSimBackend sim;
  sim.Type("x");
  EXPECT_TRUE(Drain(sim).empty());
  sim.SetTextInput(true);
  sim.Type("Ёa€");
  std::string typed;
  // Each character arrives as one byte, and the "x" typed earlier must not turn up late.
  for (const TMsg& m : Drain(sim)) {
    EXPECT_EQ(m.message, WM_CHAR);
    typed += char(m.wParam);
  }
  // clang-format off
  EXPECT_EQ(typed, "\xA8" "a\x88");
  // clang-format on
}

TEST(SimBackendTest, PresentCopiesTheRectangleOnly) {
  TSimBackend sim;
  sim.ShowWindow(800, 600);
  std::vector<std::uint32_t> picture(800 * 600, 0x123456);
  // Covers x 10 to 14 and y 20 to 24, so (14, 24) is the last pixel copied.
  sim.Present(picture.data(), 800, 600, 10, 20, 5, 5);
  EXPECT_EQ(sim.Pixel(10, 20), 0x123456u);
  EXPECT_EQ(sim.Pixel(14, 24), 0x123456u);
  EXPECT_EQ(sim.Pixel(15, 24), 0u);
  EXPECT_EQ(sim.Pixel(9, 20), 0u);
  EXPECT_EQ(sim.Pixel(-1, 0), 0u);
  sim.Present(picture.data(), 800, 600, 790, 590, 50, 50);  // cut at the edge
  EXPECT_EQ(sim.Pixel(799, 599), 0x123456u);
}

}  // namespace
