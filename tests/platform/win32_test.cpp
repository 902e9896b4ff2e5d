/*
 * Calls Win32-style functions and checks their effect on a simulated machine. Each test first
 * creates a TSimBackend and then calls free functions that take no backend argument, so the two
 * meet only through shared state: the test prepares the clock, display modes or window on the
 * simulator, makes the calls, and reads back what the simulator recorded. The simulator therefore
 * has to exist before the first call.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sim/sim_backend.h"

namespace {

DEVMODEA Mode(DWORD bits, DWORD w, DWORD h, DWORD hz) {
  DEVMODEA m{};
  // Copies the seven letters without a terminator; the zero-initialised structure supplies it.
  std::memcpy(m.dmDeviceName, "DISPLAY", 7);
  m.dmSize = sizeof m;
  // These flags tell the callee which members hold a request, so a member set below without its
  // flag could be ignored.
  m.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  m.dmBitsPerPel = bits;
  m.dmPelsWidth = w;
  m.dmPelsHeight = h;
  m.dmDisplayFrequency = hz;
  return m;
}

TEST(Win32Test, TickCountIsTheClockIn32BitsAndWraps) {
  TSimBackend sim;
  // The clock starts 10 ms short of 2^32. Sleeping 25 ms carries it to 2^32 + 15, of which the
  // 32-bit tick count keeps only 15 while Now() keeps the whole value.
  sim.SetClock((std::uint64_t(1) << 32) - 10);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF6u);
  Sleep(25);
  EXPECT_EQ(GetTickCount(), 15u);
  EXPECT_EQ(sim.Now(), (std::uint64_t(1) << 32) + 15);
}

TEST(Win32Test, BeepTakesItsTimeAndIsRecorded) {
  TSimBackend sim;
  const std::uint64_t start = sim.Now();
  Beep(4000, 15);
  // A frequency of 0 still makes an entry and still takes its 2 ms, hence the end at start + 15 +
  // 2.
  Beep(0, 2);
  ASSERT_EQ(sim.Tones().size(), 2u);
  EXPECT_EQ(sim.Tones()[0].Freq, 4000u);
  EXPECT_EQ(sim.Tones()[0].Ms, 15u);
  EXPECT_EQ(sim.Tones()[0].Start, start);
  EXPECT_EQ(sim.Tones()[1].Start, start + 15);
  EXPECT_EQ(sim.Now(), start + 17);
}

TEST(Win32Test, DisplaySettingsTestAndApply) {
  TSimBackend sim;
  const TDisplayMode desktop{1280, 1024, 32, 70};
  sim.SetDesktopMode(desktop);
  sim.SetDisplayModes({desktop, {800, 600, 32, 75}, {800, 600, 16, 60}});
  struct Case {
    DEVMODEA mode;
    long expected;
  };
  const Case cases[] = {
      {Mode(16, 800, 600, 85), DISP_CHANGE_FAILED},      // no such rate
      {Mode(16, 800, 600, 75), DISP_CHANGE_SUCCESSFUL},  // any depth counts
      {Mode(16, 800, 600, 60), DISP_CHANGE_SUCCESSFUL},
      {Mode(16, 640, 480, 60), DISP_CHANGE_FAILED},
      {Mode(32, 1280, 1024, 70), DISP_CHANGE_SUCCESSFUL},
  };
  for (const Case& c : cases) {
    // The call takes a pointer to a mutable structure, so each const case is copied first.
    DEVMODEA m = c.mode;
    EXPECT_EQ(ChangeDisplaySettings(&m, CDS_TEST), c.expected)
        << m.dmPelsWidth << " " << m.dmDisplayFrequency;
  }
  // CDS_TEST only asks: even the accepted modes above must leave no trace.
  EXPECT_TRUE(sim.AppliedModes().empty());
  EXPECT_EQ(ChangeDisplaySettings(nullptr, CDS_TEST), DISP_CHANGE_FAILED);

  DEVMODEA full = Mode(16, 800, 600, 75);
  EXPECT_EQ(ChangeDisplaySettings(&full, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(sim.Fullscreen());
  // The list offers 800x600 at 75 Hz only in 32 bits, yet the 16 bits of the request become
  // current.
  EXPECT_EQ(sim.CurrentMode(), (TDisplayMode{800, 600, 16, 75}));

  // The desktop's own mode leaves full screen.
  DEVMODEA back = Mode(32, 1280, 1024, 70);
  ChangeDisplaySettings(&back, CDS_UPDATEREGISTRY);
  EXPECT_FALSE(sim.Fullscreen());
  EXPECT_EQ(sim.CurrentMode(), desktop);
  // Going back to the desktop mode counts as an applied mode too.
  EXPECT_EQ(sim.AppliedModes().size(), 2u);
}

TEST(Win32Test, DeviceCapsReadTheDesktopMode) {
  TSimBackend sim;
  sim.SetDesktopMode({1280, 1024, 24, 70});
  // Either argument may name the display. The pair type is spelled out because a bare nullptr
  // would give the entries different types.
  for (const auto& [driver, device] : {std::pair<const char*, const char*>{"DISPLAY", nullptr},
                                       std::pair<const char*, const char*>{nullptr, "DISPLAY"}}) {
    const HDC dc = CreateDC(driver, device, nullptr, nullptr);
    ASSERT_NE(dc, 0u);
    EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), 70);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(DeleteDC(dc), 1);
  }
  EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(GetDeviceCaps(0, VREFRESH), 0);
}

TEST(Win32Test, NoTaskbarOnThisDesktop) {
  TSimBackend sim;
  const HWND taskbar = FindWindow("Shell_TrayWnd", nullptr);
  EXPECT_EQ(taskbar, 0u);
  // The failed lookup's zero handle goes straight on into these calls, which must answer 0.
  EXPECT_EQ(EnableWindow(taskbar, 0), 0);
  EXPECT_EQ(ShowWindow(taskbar, SW_HIDE), 0);
}

TEST(Win32Test, OnlyTheProgramsWindowGoesFullscreenScaled) {
  TSimBackend sim;
  sim.AttachWindow(0x100);
  EXPECT_EQ(ShowWindowFullscreenScaled(0x200, 1), 0);
  EXPECT_EQ(ShowWindowFullscreenScaled(0, 1), 0);
  EXPECT_FALSE(sim.FullscreenScaled());
  EXPECT_EQ(ShowWindowFullscreenScaled(0x100, 1), 1);
  EXPECT_TRUE(sim.FullscreenScaled());
  // The result tells whether the call was accepted, not the new state, so switching off also
  // returns 1.
  EXPECT_EQ(ShowWindowFullscreenScaled(0x100, 0), 1);
  EXPECT_FALSE(sim.FullscreenScaled());
}

TEST(Win32Test, CursorStaysOnTheScreen) {
  TSimBackend sim;
  sim.SetDesktopMode({1280, 1024, 32, 60});
  SetCursorPos(700, 300);
  POINT p{};
  ASSERT_EQ(GetCursorPos(&p), 1);
  EXPECT_EQ(p.x, 700);
  EXPECT_EQ(p.y, 300);
  // One past the last pixel both ways; the position is clamped to 1279, 1023.
  SetCursorPos(1280, 1024);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 1279);
  EXPECT_EQ(p.y, 1023);
}

TEST(Win32Test, ShellExecuteHandsTheUrlOver) {
  TSimBackend sim;
  ShellExecute(0, nullptr, "mailto:me@example.org?subject=VANTREL2", nullptr, nullptr, SW_SHOW);
  ShellExecute(0, "open", "http://example.org/", nullptr, nullptr, SW_SHOW);
  // An empty target leaves no record, so three calls give two links.
  ShellExecute(0, "open", "", nullptr, nullptr, SW_SHOW);
  ASSERT_EQ(sim.Links().size(), 2u);
  EXPECT_EQ(sim.Links()[0].Verb, "");
  EXPECT_EQ(sim.Links()[0].Url, "mailto:me@example.org?subject=VANTREL2");
  EXPECT_EQ(sim.Links()[1].Verb, "open");
}

TEST(Win32Test, KeybdEventQueuesKeysAsInput) {
  TSimBackend sim;
  sim.AttachWindow(7);
  keybd_event(VK_SPACE, 0, 0, 0);
  keybd_event(VK_SPACE, 0, KEYEVENTF_KEYUP, 0);
  // Posted last but expected first: posted messages come out before key input.
  PostMessage(7, WM_USER, 1, 0);
  std::vector<UINT> order;
  TMsg msg;
  while (MessageQueue().Get(msg, sim.Now())) {
    EXPECT_EQ(msg.hwnd, 7u);
    order.push_back(msg.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_KEYUP}));
}

}  // namespace
