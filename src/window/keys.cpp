// The keyboard: guards first, then one command per key, then a redraw.
#include "engine/game.h"
#include "platform/win32.h"
#include "results/name_entry.h"
#include "settings/commands.h"
#include "toolkit/application.h"
#include "window/form.h"
#include "window/settings_panel.h"

namespace {

void TapKey(std::uint8_t vk) {
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace

void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  if (SettingsOpen()) {
    SettingsPanel->Key(Key);
    return;
  }
  // Any key closes the about panel, F1 too, and does nothing else.
  if (GBAbout->Visible()) {
    GBAbout->Hide();
    Game->SetPaused(UserPaused);
    return;
  }
  const std::optional<TCommand> command = CommandOfKey(Key);
  if (command == TCommand::About) {
    ShowAbout();
    return;
  }
  // The player cannot move the computer's figures.
  if (AutopilotOn == 1 && command && IsMoveCommand(*command)) return;
  if (Edit1->Enabled()) return;  // the name entry takes the key
  if (Game->Paused) {
    Game->SetPaused(false);
    UserPaused = Game->Paused;
    return;
  }

  KeyPressed = 1;
  if (command) RunCommand(*command);
  Game->ComposeView(Game->ViewWell, true);
  if (Game->Playing) DrawWell();
}

void TForm1::RunCommand(TCommand command) {
  switch (command) {
    case TCommand::Start:
      if (Game->Playing) {
        Game->StopGame();
      } else {
        Game->NewGame();
      }
      break;
    case TCommand::Pause:
      Game->SetPaused(!Game->Paused);
      UserPaused = Game->Paused;
      break;
    case TCommand::Boss: Application->Minimize(); break;
    case TCommand::Drop:
      if (Game->Playing) {
        KeyPressed = 0;
        Timer1->SetEnabled(false);
        Timer3->SetEnabled(true);
        GraceCount = 1;
        Game->DropFigure(Game->Well);
      }
      break;
    case TCommand::Quit: Close(); break;
    case TCommand::Left: Game->ShiftFigure(shiftLeft); break;
    case TCommand::Right: Game->ShiftFigure(shiftRight); break;
    case TCommand::TurnClockwise: Game->RotateFigure(rotateCW); break;
    case TCommand::TurnCounterClockwise: Game->RotateFigure(rotateCCW); break;
    case TCommand::Computer: SwitchAutopilot(); break;
    case TCommand::FullScreen:
      FullScreen = !FullScreen;
      if (FullScreen == 1) {
        SetFullScr();
      } else {
        SetNotFullScr();
        BringWindowToTop(Handle());
      }
      break;
    case TCommand::Sound: Game->Sound = !Game->Sound; break;
    case TCommand::Symbols: SwitchSymbols(); break;
    case TCommand::Settings: ShowSettings(); break;
    case TCommand::About: break;  // the guards open the about panel
  }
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
