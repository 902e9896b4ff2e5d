// Languages: placeholders until the language tables join.
#include "window/form.h"

void TForm1::ChangeLang(const std::string&) {
  // Applying a language's texts joins here.
}

std::string TForm1::ReadString(const std::string&, const std::string&,
                               const std::string& Default) {
  // The language tables' look-up joins here.
  return Default;
}

void TForm1::Label11Click(TObject*) {
  // The language switch joins here.
}

void TForm1::ImageEngClick(TObject*) {
  // The language switch by the flag joins here.
}

void TForm1::ImageRusClick(TObject*) {
  // The language switch by the flag joins here.
}
