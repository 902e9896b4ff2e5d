// The window's texts in both languages: constant tables of captions by
// component name and of the key-help list's function column. All texts are
// Windows-1251.
#pragma once

#include <array>
#include <string>

// The words that name a language; compared exactly, letter case counts.
inline const std::string kLangRussian = "RUSSIAN";
inline const std::string kLangEnglish = "ENGLISH";

struct TCaptionPair {
  std::string Name;  // component name
  std::string Text;
};

constexpr int kCaptionCount = 11;
constexpr int kKeyTextCount = 12;  // one per row of the key-help list
using TCaptionTable = std::array<TCaptionPair, kCaptionCount>;
using TKeyTextTable = std::array<std::string, kKeyTextCount>;

const TCaptionTable& RussianCaptions();
const TCaptionTable& EnglishCaptions();
const TKeyTextTable& RussianKeyTexts();
const TKeyTextTable& EnglishKeyTexts();

struct TLanguageTables {
  const TCaptionTable& Captions;
  const TKeyTextTable& KeyTexts;
};

// The tables of a language word; for any other word, tables of empty texts
// (and empty names, so no component matches).
TLanguageTables LanguageTables(const std::string& lang);
