// The about panel and the hover styles of the window's link-like labels.
#include "engine/game.h"
#include "platform/win32.h"
#include "window/form.h"
#include "window/settings.h"

namespace {

constexpr TFontStyles kLinkStyle = fsBold | fsItalic;
constexpr TFontStyles kLanguageStyle = fsItalic;

}  // namespace

void TForm1::ShowAbout() {
  // UserPaused stays as it is: closing the panel restores the pause from it.
  Game->SetPaused(true);
  GBAbout->Show();
}

void TForm1::Label9Click(TObject*) {
  const std::string mail = std::string("mailto:") + settings::kAuthorEmail + "?subject=VANTREL2";
  ShellExecute(Handle(), nullptr, mail.c_str(), nullptr, nullptr, SW_SHOW);
}

void TForm1::Label10Click(TObject*) {
  ShellExecute(Handle(), "open", settings::kAuthorWeb, nullptr, nullptr, SW_SHOW);
}

// A label looks like a link (underlined) exactly while the pointer is over it;
// leaving gives back its design-time style.
void TForm1::Label9MouseMove(TObject*, TShiftState, int, int) {
  Label9->SetFontStyle(kLinkStyle | fsUnderline);
}

void TForm1::Label9MouseLeave(TObject*) { Label9->SetFontStyle(kLinkStyle); }

void TForm1::Label10MouseMove(TObject*, TShiftState, int, int) {
  Label10->SetFontStyle(kLinkStyle | fsUnderline);
}

void TForm1::Label10MouseLeave(TObject*) { Label10->SetFontStyle(kLinkStyle); }

void TForm1::Label11MouseMove(TObject*, TShiftState, int, int) {
  Label11->SetFontStyle(kLanguageStyle | fsUnderline);
}

void TForm1::Label11MouseLeave(TObject*) { Label11->SetFontStyle(kLanguageStyle); }
