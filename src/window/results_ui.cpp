// The results table, name entry and erase command as the window drives them.
#include "engine/game.h"
#include "platform/win32.h"
#include "results/erase_texts.h"
#include "results/fanfare.h"
#include "results/name_entry.h"
#include "results/results_file.h"
#include "results/results_table.h"
#include "toolkit/application.h"
#include "window/form.h"
#include "window/play_observer.h"

namespace {

// The climb reads the score label and the game, and plays the fanfare.
class TFormPlaceHost : public TPlaceHost {
 public:
  explicit TFormPlaceHost(const TForm1& form) : form_(form) {}
  std::string ScoreText() const override { return form_.lbLi->Caption(); }
  bool Playing() const override { return form_.Game->Playing; }
  void Fanfare() override { PlayFanfare(); }

 private:
  const TForm1& form_;
};

}  // namespace

void TForm1::Res_Item_Edit(const std::string& Text, std::uint8_t Place, std::uint8_t Column) {
  ::Res_Item_Edit(*LV1, Text, Place, Column);
}

std::uint8_t TForm1::CheckPlace(std::uint8_t Place) {
  TFormPlaceHost host(*this);
  try {
    return ::CheckPlace(*LV1, Place, host);
  } catch (const EClimbStopped& e) {
    // A foreign file's score that is no number stopped the climb. The game's
    // row is where it got to, and the place follows it before the report,
    // whose box lets play go on meanwhile.
    Game->Place = e.Place;
    Application->ShowException(e);
    return Game->Place;
  }
}

void TForm1::Edit1Change(TObject*) {
  if (NameStartIsValid(Edit1->Text())) return;
  Edit1->SetText(kSomebody);
  Edit1->SelectAll();
}

void TForm1::Edit1KeyPress(TObject*, char& Key) {
  if (Key != '\r') return;
  const std::string name = ConfirmedName(Edit1->Text());
  if (Game->Place >= 1 && Game->Place <= LV1->Items.size()) {
    TListItem& row = LV1->Items[Game->Place - 1u];
    if (row.SubItems.empty()) {
      row.SubItems.push_back(name);
      row.SubItemImages.push_back(-1);
    } else {
      row.SubItems[0] = name;
    }
    LV1->Changed();
  }
  Edit1->SetEnabled(false);
  Edit1->Hide();
  Edit1->SetText(kSomebody);
  Write_Res();
  if (Observer != nullptr) Observer->NameConfirmed();
}

void TForm1::GB5MouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbRight || Edit1->Enabled() || LV1->Items.empty() || Game->Playing) return;
  POINT p{};
  GetCursorPos(&p);
  SetForegroundWindow(Handle());
  PopupMenu1->Popup(p.x, p.y);
}

void TForm1::Erase_ResultsClick(TObject*) {
  ConfirmingErase = 1;
  struct TClearFlag {
    std::uint8_t& flag;
    ~TClearFlag() { flag = 0; }
  } clear{ConfirmingErase};

  const auto& texts = EraseTexts(ImageEng->Visible() ? eraseEnglish : eraseRussian);
  for (std::size_t i = 0; i < 5; ++i) {
    if (MessageBoxA(Handle(), texts[i].Text, texts[i].Caption, MB_YESNO) == IDNO) return;
  }
  // Erasing follows however the last box is closed.
  MessageBoxA(Handle(), texts[5].Text, texts[5].Caption, MB_OK);
  LV1->Items.clear();
  LV1->Selected = -1;
  LV1->Changed();
  Game->Place = 1;
  // The empty table replaces the file in its place (through a link, with its
  // permissions), whatever another instance saved meanwhile; read back, it
  // sets the column widths.
  try {
    ReportMovedAside(ResultsFile.Replace(*LV1));
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  Read_Res();
}

void TForm1::Write_Res() {
  try {
    const TResultsFile::TSaved saved = ResultsFile.Save(*LV1);
    // Results another instance saved may have moved the game's row.
    if (Game->Place >= 1 && Game->Place <= saved.Moves.size()) {
      const int row = saved.Moves[Game->Place - 1u];
      Game->Place = row >= 0 ? std::uint8_t(row + 1) : kNoPlace;
    }
    ReportMovedAside(saved);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TForm1::ReportMovedAside(const TResultsFile::TSaved& saved) {
  if (!saved.Report.empty()) Application->ShowException(EResultsFileError(saved.Report));
}

void TForm1::Read_Res() {
  try {
    ResultsFile.Read(*LV1);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}
