// Full-screen mode (the display switched to 800 x 600, 16 bits) and the
// window's reaction to activation: the pause, the display mode, and the
// disguise of the taskbar entry while the window is inactive.
#include <cstring>

#include "engine/game.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "window/form.h"

namespace {

// The requested rate, then 75 Hz (60 when 75 was asked), then 60 Hz: every
// rate the fallback offers has been tried once, and a display that refuses
// them all does not hold the program up.
constexpr int kModeTests = 3;

const std::string kActiveTitle = "Vantrel II";
const std::string kInactiveTitle = "Reports";

HWND Taskbar() { return FindWindow("Shell_TrayWnd", nullptr); }

}  // namespace

void TForm1::ReadDisplayMode() {
  DesktopWidth = Screen->Width();
  DesktopHeight = Screen->Height();
  const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  DesktopRefresh = GetDeviceCaps(dc, VREFRESH);
  DesktopBits = GetDeviceCaps(dc, BITSPIXEL);
  DeleteDC(dc);
}

bool TForm1::SetDisplayMode(std::int32_t Bits, std::int32_t Width, std::int32_t Height,
                            std::int32_t Frequency) {
  DEVMODEA mode{};
  std::memcpy(mode.dmDeviceName, "DISPLAY", 7);
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  mode.dmBitsPerPel = DWORD(Bits);
  mode.dmPelsWidth = DWORD(Width);
  mode.dmPelsHeight = DWORD(Height);
  mode.dmDisplayFrequency = DWORD(Frequency);
  for (int test = 0; test < kModeTests; ++test) {
    if (ChangeDisplaySettings(&mode, CDS_TEST) == DISP_CHANGE_SUCCESSFUL) {
      ChangeDisplaySettings(&mode, CDS_UPDATEREGISTRY);
      return true;
    }
    mode.dmDisplayFrequency = mode.dmDisplayFrequency == 75 ? 60 : 75;
  }
  return false;
}

void TForm1::SetFullScr() {
  if (ConfirmingErase == 1) return;
  if (const HWND taskbar = Taskbar()) {
    EnableWindow(taskbar, 0);
    ShowWindow(taskbar, SW_HIDE);
  }
  SavedLeft = Left();
  SavedTop = Top();
  // A display without 800 x 600 still gets a full screen: the desktop's own
  // mode with the picture scaled up.
  if (!SetDisplayMode(16, 800, 600, 85)) ShowWindowFullscreenScaled(Handle(), 1);
  SetBounds(0, 0, Width(), Height());
  SetCursorPos(700, 300);
  FullScreen = 1;
}

// FullScreen stays as it is, so a mode left because the window lost the
// focus comes back with the focus.
void TForm1::SetNotFullScr() {
  if (ConfirmingErase == 1) return;
  if (const HWND taskbar = Taskbar()) {
    EnableWindow(taskbar, 1);
    ShowWindow(taskbar, SW_SHOW);
  }
  SetDisplayMode(DesktopBits, DesktopWidth, DesktopHeight, DesktopRefresh);
  ShowWindowFullscreenScaled(Handle(), 0);
  SetBounds(SavedLeft, SavedTop, Width(), Height());
  // The system keeps the pointer on the screen: it ends on the last pixel.
  SetCursorPos(DesktopWidth, DesktopHeight);
}

void TForm1::ActivationChanged(TMsg& Msg) {
  // The whole wParam counts: with the minimised flag in the high word the
  // message matches neither case and changes nothing.
  if (Msg.wParam == WA_ACTIVE || Msg.wParam == WA_CLICKACTIVE) {
    // The settings panel keeps the game paused while it is open.
    if (UserPaused == 0 && !SettingsOpen()) Game->SetPaused(false);
    if (FullScreen == 1) SetFullScr();
    Application->SetTitle(kActiveTitle);
    Application->SetIcon(Image1->Picture);
  } else if (Msg.wParam == WA_INACTIVE) {
    // The computer's game goes on in the background.
    if (AutopilotOn == 0) Game->SetPaused(true);
    if (FullScreen == 1) SetNotFullScr();
    Application->SetTitle(kInactiveTitle);
    Application->SetIcon(Image2->Picture);
  } else {
    return;
  }
  // Redraws the taskbar button at once; the form is the window that owns it.
  InvalidateRect(Handle(), nullptr, 1);
}
