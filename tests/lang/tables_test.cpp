/*
 * Pins the Russian and English words of the program byte for byte. Expected Russian is written
 * here in UTF-8 and passed through Cp1251, because the tables hold Windows-1251. Key texts are
 * checked by position, captions by component name and order, and the about text is first split at
 * its line breaks. The last test checks how a language word picks a pair of tables.
 */
#include "lang/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/credits.h"
#include "platform/cp1251.h"

namespace {

// Splits at CR LF pairs only and adds whatever follows the last one, so "a\r\nb" gives "a" and
// "b", and a text ending in a break gives a last empty line. A lone CR or LF stays inside its
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Returns the text of the first entry with exactly this name. The fallback is static because a
// reference to it is handed out, and its wording matches no expected caption, so an absent name
// fails the comparison.
const std::string& Caption(const TCaptionTable& table, const std::string& name) {
  for (const auto& pair : table) {
    if (pair.Name == name) return pair.Text;
  }
  static const std::string none = "<missing>";
  return none;
}

TEST(KeyTexts, ExactTextsAndByteLengths) {
  struct Row {
    const char* russian;
    std::size_t russianLength;
    const char* english;
    std::size_t englishLength;
  };
  // Russian lengths count Windows-1251 bytes: the first is 5 of prefix, 5 letters, 3 for the slash
  // and its spaces and 9 letters, 22 together.
  const Row rows[kKeyTextCount] = {
      {" -   Старт / Закончить", 22, " -   Start / Stop  Game", 23},
      {" -   Босс идет!..", 17, " -   Boss  Coming!..", 20},
      {" -   Бросить", 12, " -   Drop  Figure", 17},
      {" -   Влево", 10, " -   Move  Left", 15},
      {" -   Повернуть по час.", 22, " -   Rotate  CW", 15},
      {" -   Вправо", 11, " -   Move  Right", 16},
      {" -   Повернуть пр. час.", 23, " -   Rotate  CCW", 16},
      {" -   Звук Вкл/Выкл", 18, " -   Sound  ON / Off", 20},
      {" -   Пауза Вкл", 14, " -   Pause  ON", 14},
      {" -   Выход", 10, " -   Quit  Game", 15},
      {" -   Весь экр. Вкл/Выкл", 23, " -   Full  Scr.  ON / OFF", 25},
      {" -   Автопилот Вкл/Выкл", 23, " -   AutoPilot  ON / OFF", 24},
  };
  for (int i = 0; i < kKeyTextCount; ++i) {
    SCOPED_TRACE(i + 1);
    const std::string& russian = RussianKeyTexts()[std::size_t(i)];
    const std::string& english = EnglishKeyTexts()[std::size_t(i)];
    EXPECT_EQ(russian, Cp1251(rows[i].russian));
    // Cp1251 drops characters it has no code for, so a mistyped letter could vanish from the
    // expected text; the separate length would show it.
    EXPECT_EQ(russian.size(), rows[i].russianLength);
    EXPECT_EQ(english, rows[i].english);
    EXPECT_EQ(english.size(), rows[i].englishLength);
  }
}

// Position 5 is just past the dash and its spaces, where the first word starts.
TEST(KeyTexts, RussianTextsAreSingleByte) {
  // "Старт" in Windows-1251: one byte per letter, not UTF-8's two.
  EXPECT_EQ(RussianKeyTexts()[0].substr(5, 5), "\xD1\xF2\xE0\xF0\xF2");
}

TEST(Captions, SameComponentsInTheSameOrder) {
  const char* names[kCaptionCount] = {"Label1", "Label2",  "Label4",  "Label5", "Label11", "Label7",
                                      "Edit1",  "LBBonus", "LBAbout", "lbS",    "Label8"};
  for (int i = 0; i < kCaptionCount; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(RussianCaptions()[std::size_t(i)].Name, names[i]);
    EXPECT_EQ(EnglishCaptions()[std::size_t(i)].Name, names[i]);
  }
}

TEST(Captions, Texts) {
  struct Row {
    const char* name;
    std::string russian;
    std::string english;
  };
  const Row rows[] = {
      {"Label1", Cp1251("СЧЕТ"), "SCORE"},
      {"Label2", Cp1251("УРОВЕНЬ"), "LEVEL"},
      {"Label4", Cp1251("30 Лучших"), "Top 30"},
      {"Label5", Cp1251(std::string("Автор ") + credits::kAuthorRussian),
       std::string("Game by ") + credits::kAuthorEnglish},
      {"Label11", "ENGLISH", "RUSSIAN"},
      {"Label7", Cp1251(std::string("Идея ") + credits::kIdeaAuthorRussian),
       std::string("Idea by ") + credits::kIdeaAuthorEnglish},
      {"Edit1", Cp1251("Кое-кто"), "Somebody"},
      {"LBBonus", Cp1251("БОНУС"), "BONUS"},
      {"lbS", Cp1251("Играет компьютер!!!"), "AUTO PLAYING!!!"},
      {"Label8", Cp1251("Правая клавиша мыши - очистить таблицу..."),
       "Right Mouse Button to Erase Top 30..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Caption(RussianCaptions(), row.name), row.russian);
    EXPECT_EQ(Caption(EnglishCaptions(), row.name), row.english);
  }
}

TEST(Captions, AboutTextHasFourCrLfLinesAndNoTrailingBreak) {
  const std::string russian = Caption(RussianCaptions(), "LBAbout");
  const std::string english = Caption(EnglishCaptions(), "LBAbout");
  const auto ru = Lines(russian);
  const auto en = Lines(english);
  // Stops here on a wrong count, since the checks below index up to 3. A trailing break would add
  // a fifth, empty line.
  ASSERT_EQ(ru.size(), 4u);
  ASSERT_EQ(en.size(), 4u);
  EXPECT_EQ(ru[1], Cp1251("написано по мотивам и идее"));
  EXPECT_EQ(en[1], "on motives");
  EXPECT_EQ(ru[2], Cp1251(std::string("VANTREL ") + credits::kIdeaAuthorRussian + ", 1991"));
  EXPECT_EQ(en[2], std::string("VANTREL ") + credits::kIdeaAuthorEnglish + ", 1991");
  EXPECT_EQ(ru[3], "v. 1.0 b");
  EXPECT_EQ(en[3], "v. 1.0 b");
  for (const auto* lines : {&ru, &en}) {
    for (const std::string& line : *lines) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in " << line;
    }
  }
}

TEST(LanguageTables, ChosenByTheExactWord) {
  // Addresses are compared: the choice must hand out the very tables, not equal copies.
  EXPECT_EQ(&LanguageTables("RUSSIAN").Captions, &RussianCaptions());
  EXPECT_EQ(&LanguageTables("RUSSIAN").KeyTexts, &RussianKeyTexts());
  EXPECT_EQ(&LanguageTables("ENGLISH").Captions, &EnglishCaptions());
  EXPECT_EQ(&LanguageTables("ENGLISH").KeyTexts, &EnglishKeyTexts());
  // A word in another case or with a space after it matches neither language and gives blank
  // entries, with no fallback to one of them.
  for (const char* other : {"english", "Russian", "", "ENGLISH ", "GERMAN"}) {
    SCOPED_TRACE(other);
    const TLanguageTables tables = LanguageTables(other);
    for (const auto& pair : tables.Captions) {
      EXPECT_TRUE(pair.Name.empty());
      EXPECT_TRUE(pair.Text.empty());
    }
    for (const auto& text : tables.KeyTexts) EXPECT_TRUE(text.empty());
  }
}

}  // namespace
