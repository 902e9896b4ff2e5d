// The language switch: the texts of the covered controls and of the key-help
// list's function column come from the constant tables of the chosen language.
#include <algorithm>
#include <typeinfo>

#include "lang/tables.h"
#include "toolkit/text.h"
#include "window/form.h"

namespace {

const std::string kEraseMenuEnglish = "Erase All Records...";
const std::string kEraseMenuRussian = Cp1251("Удалить все рекорды...");

}  // namespace

void TForm1::ChangeLang(const std::string& Lang) {
  // Exact classes only: a descendant of a handled class keeps its text. The
  // toolkit has no push button, so the buttons' case has nothing to match.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    const std::type_info& kind = typeid(*component);
    if (kind == typeid(TLabel)) {
      auto* label = static_cast<TLabel*>(component);
      label->SetCaption(ReadString(Lang, label->Name, label->Caption()));
    }
    if (kind == typeid(TEdit)) {
      auto* edit = static_cast<TEdit*>(component);
      edit->SetText(ReadString(Lang, edit->Name, edit->Text()));
    }
    if (kind == typeid(TListView)) {
      ReadString(Lang, component->Name, std::string());
    }
  }
}

std::string TForm1::ReadString(const std::string& Lang, const std::string& Ident,
                               const std::string& Default) {
  std::string result = Default;
  const TLanguageTables tables = LanguageTables(Lang);
  // No early exit: a name standing twice would take its later text.
  for (const TCaptionPair& pair : tables.Captions) {
    if (pair.Name == Ident) result = pair.Text;
  }
  if (Ident == "LV2") {
    const std::size_t rows = std::min(LV2->Items.size(), tables.KeyTexts.size());
    for (std::size_t i = 0; i < rows; ++i) {
      auto& subItems = LV2->Items[i].SubItems;
      if (subItems.empty()) subItems.emplace_back();
      subItems[0] = tables.KeyTexts[i];
    }
    LV2->Changed();
  }
  return result;
}

void TForm1::Label11Click(TObject*) {
  const std::string lang = Label11->Caption();
  ChangeLang(lang);
  // The flags follow their own state, not lang: both change on every switch.
  if (ImageRus->Visible()) {
    ImageEng->Show();
    ImageRus->Hide();
    PopupMenu1->Items[0]->Caption = kEraseMenuEnglish;
  } else {
    ImageEng->Hide();
    ImageRus->Show();
    PopupMenu1->Items[0]->Caption = kEraseMenuRussian;
  }
}

void TForm1::ImageEngClick(TObject* Sender) { Label11Click(Sender); }

void TForm1::ImageRusClick(TObject* Sender) { Label11Click(Sender); }
