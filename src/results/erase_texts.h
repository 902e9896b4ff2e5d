// The questions, the last word and their captions of the erase command.
#pragma once

#include <array>
#include <string>

struct TEraseText {
  std::string Text;     // Windows-1251, lines joined by CR LF
  std::string Caption;  // Windows-1251
};

enum TEraseLanguage { eraseRussian, eraseEnglish };

// Five Yes/No questions, then the OK box.
const std::array<TEraseText, 6>& EraseTexts(TEraseLanguage language);
