// The window's side of the game notifications: labels, timers, the results
// table and the landing sequence follow the engine.
#include <string>

#include "autopilot/search.h"
#include "engine/game.h"
#include "engine/landing.h"
#include "platform/win32.h"
#include "results/name_entry.h"
#include "results/results_table.h"
#include "window/form.h"
#include "window/play_observer.h"

namespace {

// What the landing animation draws and waits with.
class TFormLandingView final : public ILandingView {
 public:
  explicit TFormLandingView(TForm1& form) : form_(form) {}
  void DrawWell() override { form_.DrawWell(); }
  void Delay(std::uint32_t ms) override { form_.Delay(ms); }
  void Beep(std::uint32_t freq, std::uint32_t ms) override { ::Beep(freq, ms); }
  void SetFallTimer(bool enabled) override { form_.Timer1->SetEnabled(enabled); }
  void ShowScore(std::int32_t score) override {
    form_.lbLi->SetCaption(std::to_string(score));
    form_.Update();
  }
  void Bonus() override { form_.Bonus(); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::ApplicationEvents1Message(TMsg& Msg, bool&) {
  if (Msg.message != WM_USER) return;
  switch (Msg.wParam) {
    case gnStarted:
      GameStarted();
      if (Observer != nullptr) Observer->GameStarted();
      break;
    case gnGameOver:
      if (Observer != nullptr) Observer->GameOver();
      GameOver();
      break;
    case gnLanded: FigureLanded(); break;
    case gnIntervalChanged: Timer1->SetInterval(UINT(Game->Interval)); break;
    case gnLevelChanged: lbLe->SetCaption(std::to_string(Game->Level)); break;
    case gnScoreChanged:
      lbLi->SetCaption(std::to_string(Game->Score));
      if (Game->Place <= kMaxResults) Res_Item_Edit(lbLi->Caption(), Game->Place, kScoreColumn);
      Game->Place = CheckPlace(Game->Place);
      break;
    default: break;
  }
}

void TForm1::GameStarted() {
  lbS->SetVisible(AutopilotOn == 1);
  lbLi->SetCaption("0");
  Timer1->SetEnabled(true);
  Timer3->SetEnabled(false);
  Label3->Hide();
  const std::uint8_t place = PlaceAfterLastRow();
  Game->Place = place;
  Res_Item_Edit("PRETENDER", place, kNameColumn);
  if (Game->Place <= kMaxResults) {
    LV1->Selected = Game->Place - 1;
    LV1->Changed();
  }
  LevelTicks = 0;
}

void TForm1::GameOver() {
  Timer1->SetEnabled(false);
  Timer3->SetEnabled(false);
  Label3->Show();
  lbS->Hide();
  Update();  // "GAME OVER" is on screen before anything else happens
  if (Game->Place <= kMaxResults) {
    Edit1->Show();
    Edit1->SetEnabled(true);
    // A game that never scored has a name and no score in its row yet.
    if (Game->Place >= 1 && Game->Place <= LV1->Items.size()) {
      TListItem& row = LV1->Items[Game->Place - 1u];
      if (row.SubItems.size() < 2) {
        row.SubItems.push_back(lbLi->Caption());
        row.SubItemImages.resize(row.SubItems.size(), -1);
        LV1->Changed();
      }
    }
    Edit1->SetFocus();
    if (AutopilotOn == 1) {
      Edit1->SetText(kAutopilotName);
      char enter = VK_RETURN;
      Edit1KeyPress(Edit1, enter);
      PlayOnForComputer();
    }
  } else if (AutopilotOn == 1) {
    PlayOnForComputer();
  }
}

// Enter starts the next game and Space drops its first figure.
void TForm1::PlayOnForComputer() {
  std::uint16_t key = VK_RETURN;
  FormKeyDown(this, key, 0);
  key = VK_SPACE;
  FormKeyDown(this, key, 0);
}

void TForm1::FigureLanded() {
  if (Game->Sound) Beep(4000, 15);
  const TWellGrid wellBefore = Game->Well;
  const std::int32_t scoreBefore = Game->Score;
  TFormLandingView view(*this);
  const TLandingResult landing = ResolveLanding(*Game, view);
  if (Observer != nullptr) Observer->Landing(wellBefore, scoreBefore, landing);
  Game->ComposeView(Game->ViewWell, true);
  DrawWell();
  Delay(200);
  if (AutopilotOn == 1) {
    if (Observer != nullptr) Observer->BeforeAutopilotTurn();
    const TAutopilotPick pick = AutopilotTurn(*Game);
    if (Observer != nullptr) Observer->AfterAutopilotTurn(pick);
    Game->ComposeView(Game->ViewWell, true);
    DrawWell();
  }
}

// Without flashes the label stays up from the first flash's start to the
// last one's end, through the same waits.
void TForm1::Bonus() {
  constexpr DWORD kFlashes = 3;
  for (DWORD i = 1; i <= kFlashes; ++i) {
    LBBonus->Show();
    Update();
    Delay(i * 50 + 30);
    if (Settings.Flashes || i == kFlashes) LBBonus->Hide();
    Update();
    Delay(70);
  }
}
