// The keyboard: guards first, then one command per key, then a redraw.
#include "engine/game.h"
#include "platform/win32.h"
#include "results/name_entry.h"
#include "toolkit/application.h"
#include "window/form.h"

namespace {

constexpr std::uint16_t kKeyA = 'A';
constexpr std::uint16_t kKeyC = 'C';
constexpr std::uint16_t kKeyF = 'F';
constexpr std::uint16_t kKeyP = 'P';
constexpr std::uint16_t kKeyQ = 'Q';
constexpr std::uint16_t kKeyS = 'S';

// The player's move keys, which the computer's figures must not obey.
bool IsMoveKey(std::uint16_t key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_NUMPAD4:
    case VK_NUMPAD5:
    case VK_NUMPAD6:
    case VK_NUMPAD8: return true;
    default: return false;
  }
}

void TapKey(std::uint8_t vk) {
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace

void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  // Any key closes the about panel, F1 too, and does nothing else.
  if (GBAbout->Visible()) {
    GBAbout->Hide();
    Game->SetPaused(UserPaused);
    return;
  }
  if (Key == VK_F1) {
    ShowAbout();
    return;
  }
  if (AutopilotOn == 1 && IsMoveKey(Key)) return;
  if (Edit1->Enabled()) return;  // the name entry takes the key
  if (Game->Paused) {
    Game->SetPaused(false);
    UserPaused = Game->Paused;
    return;
  }

  KeyPressed = 1;
  switch (Key) {
    case VK_RETURN:
      if (Game->Playing) {
        Game->StopGame();
      } else {
        Game->NewGame();
      }
      break;
    case VK_PAUSE:
    case kKeyP:
      Game->SetPaused(!Game->Paused);
      UserPaused = Game->Paused;
      break;
    case VK_ESCAPE: Application->Minimize(); break;
    case VK_SPACE:
      if (Game->Playing) {
        KeyPressed = 0;
        Timer1->SetEnabled(false);
        Timer3->SetEnabled(true);
        GraceCount = 1;
        Game->DropFigure(Game->Well);
      }
      break;
    case VK_NEXT:
    case kKeyQ:
    case VK_F10: Close(); break;
    case VK_LEFT:
    case VK_NUMPAD4: Game->ShiftFigure(shiftLeft); break;
    case VK_RIGHT:
    case VK_NUMPAD6: Game->ShiftFigure(shiftRight); break;
    case VK_DOWN:
    case VK_NUMPAD5: Game->RotateFigure(rotateCW); break;
    case VK_UP:
    case VK_NUMPAD8: Game->RotateFigure(rotateCCW); break;
    case kKeyA: SwitchAutopilot(); break;
    case kKeyF:
      FullScreen = !FullScreen;
      if (FullScreen == 1) {
        SetFullScr();
      } else {
        SetNotFullScr();
        BringWindowToTop(Handle());
      }
      break;
    case kKeyS: Game->Sound = !Game->Sound; break;
    case kKeyC: SwitchSymbols(); break;
    default: break;
  }
  Game->ComposeView(Game->ViewWell, true);
  if (Game->Playing) DrawWell();
}

// The synthetic Enter starts a game when none runs (or confirms the
// computer's name when switching off ended one); the Space drops the figure.
void TForm1::SwitchAutopilot() {
  if (AutopilotOn == 1) {
    AutopilotOn = 0;
    Edit1->SetText(kAutopilotName);
    if (Game->Playing) Game->StopGame();
  } else {
    AutopilotOn = 1;
  }
  lbS->Show();
  if (!Game->Playing) TapKey(VK_RETURN);
  TapKey(VK_SPACE);
}
