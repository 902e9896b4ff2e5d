/*
 * Holds the window's texts as function-local constant tables, built on first use, and hands out
 * references to them. LanguageTables picks the pair for a language word. Each caption carries its
 * component's name, while key texts count by position alone, so both languages must list those in
 * the same order.
 */
#include "lang/tables.h"

#include "lang/credits.h"
#include "platform/cp1251.h"

namespace {

const std::string kCrLf = "\r\n";

std::string RussianAbout() {
  return Cp1251("Vantrel II") + kCrLf + Cp1251("написано по мотивам и идее") + kCrLf + "VANTREL " +
         Cp1251(credits::kIdeaAuthorRussian) + ", 1991" + kCrLf + "v. 1.0 b";
}

std::string EnglishAbout() {
  return std::string("Vantrel II was written") + kCrLf + "on motives" + kCrLf + "VANTREL " +
         credits::kIdeaAuthorEnglish + ", 1991" + kCrLf + "v. 1.0 b";
}

}  // namespace

// Label11 holds the word of the other language, here ENGLISH, and takes it from the constant
// LanguageTables compares with, so the two cannot drift apart.
const TCaptionTable& RussianCaptions() {
  static const TCaptionTable table = {{
      {"Label1", Cp1251("СЧЕТ")},
      {"Label2", Cp1251("УРОВЕНЬ")},
      {"Label4", Cp1251("30 Лучших")},
      {"Label5", Cp1251("Автор ") + Cp1251(credits::kAuthorRussian)},
      {"Label11", kLangEnglish},
      {"Label7", Cp1251("Идея ") + Cp1251(credits::kIdeaAuthorRussian)},
      {"Edit1", Cp1251("Кое-кто")},
      {"LBBonus", Cp1251("БОНУС")},
      {"LBAbout", RussianAbout()},
      {"lbS", Cp1251("Играет компьютер!!!")},
      {"Label8", Cp1251("Правая клавиша мыши - очистить таблицу...")},
  }};
  return table;
}

const TCaptionTable& EnglishCaptions() {
  // The std::string around "Game by " is needed: the credit is a plain pointer, and two pointers
  // cannot be added.
  static const TCaptionTable table = {{
      {"Label1", "SCORE"},
      {"Label2", "LEVEL"},
      {"Label4", "Top 30"},
      {"Label5", std::string("Game by ") + credits::kAuthorEnglish},
      {"Label11", kLangRussian},
      {"Label7", std::string("Idea by ") + credits::kIdeaAuthorEnglish},
      {"Edit1", "Somebody"},
      {"LBBonus", "BONUS"},
      {"LBAbout", EnglishAbout()},
      {"lbS", "AUTO PLAYING!!!"},
      {"Label8", "Right Mouse Button to Erase Top 30..."},
  }};
  return table;
}

const TKeyTextTable& RussianKeyTexts() {
  // The order is not that of the settings panel's commands: counting from 0, the Boss text is
  // entry 1 here and entry 11 there.
  static const TKeyTextTable table = {
      Cp1251(" -   Старт / Закончить"),
      Cp1251(" -   Босс идет!.."),
      Cp1251(" -   Бросить"),
      Cp1251(" -   Влево"),
      Cp1251(" -   Повернуть по час."),
      Cp1251(" -   Вправо"),
      Cp1251(" -   Повернуть пр. час."),
      Cp1251(" -   Звук Вкл/Выкл"),
      Cp1251(" -   Пауза Вкл"),
      Cp1251(" -   Выход"),
      Cp1251(" -   Весь экр. Вкл/Выкл"),
      Cp1251(" -   Автопилот Вкл/Выкл"),
  };
  return table;
}

const TKeyTextTable& EnglishKeyTexts() {
  static const TKeyTextTable table = {
      " -   Start / Stop  Game", " -   Boss  Coming!..",      " -   Drop  Figure",
      " -   Move  Left",         " -   Rotate  CW",           " -   Move  Right",
      " -   Rotate  CCW",        " -   Sound  ON / Off",      " -   Pause  ON",
      " -   Quit  Game",         " -   Full  Scr.  ON / OFF", " -   AutoPilot  ON / OFF",
  };
  return table;
}

TLanguageTables LanguageTables(const std::string& lang) {
  // Static because the result holds references: an automatic table would be gone by the time the
  // caller read it.
  static const TCaptionTable noCaptions{};
  static const TKeyTextTable noKeyTexts{};
  if (lang == kLangRussian) return {RussianCaptions(), RussianKeyTexts()};
  if (lang == kLangEnglish) return {EnglishCaptions(), EnglishKeyTexts()};
  return {noCaptions, noKeyTexts};
}
