/*
 * Builds the settings panel's texts as two constant objects, one per language, each made on the
 * first call of its function and then shared by reference. Both initialisers are positional, so a
 * line's place alone decides which field of TSettingsTexts it fills, and the two lists must change
 * together with the struct.
 */
#include "lang/settings_texts.h"

#include "platform/cp1251.h"

const TSettingsTexts& EnglishSettingsTexts() {
  // Most fields are plain strings, so two swapped lines still compile and show the wrong text. A
  // sixteenth command name would not compile, while a missing one would leave its entry empty.
  static const TSettingsTexts texts = {
      "Settings ",
      {"Move  Left", "Move  Right", "Rotate  CW", "Rotate  CCW", "Drop  Figure",
       "Start / Stop  Game", "Pause  ON", "Sound  ON / Off", "AutoPilot  ON / OFF",
       "Full  Scr.  ON / OFF", "Symbols  ON / OFF", "Boss  Coming!..", "About", "Quit  Game",
       "Settings"},
      "Held key repeats after",
      "Held key repeats",
      "Flashes",
      "Symbols on the cells",
      "All as at first",
      "Close",
      "as the desktop",
      " ms",
      " a second",
      "ON",
      "OFF",
      "none",
      "Enter: choose    Left / Right: change    Del: as at first    Esc: close",
      "Press the new key for ",
      "Swapped with ",
      "That key has no name the settings file could keep",
  };
  return texts;
}

const TSettingsTexts& RussianSettingsTexts() {
  // Cp1251 drops what the code page lacks, so a new text must keep to characters it has.
  static const TSettingsTexts texts = {
      Cp1251("Настройки "),
      {Cp1251("Влево"), Cp1251("Вправо"), Cp1251("Повернуть по час."), Cp1251("Повернуть пр. час."),
       Cp1251("Бросить"), Cp1251("Старт / Закончить"), Cp1251("Пауза Вкл"), Cp1251("Звук Вкл/Выкл"),
       Cp1251("Автопилот Вкл/Выкл"), Cp1251("Весь экр. Вкл/Выкл"), Cp1251("Символы Вкл/Выкл"),
       Cp1251("Босс идет!.."), Cp1251("Об игре"), Cp1251("Выход"), Cp1251("Настройки")},
      Cp1251("Повтор клавиши через"),
      Cp1251("Повтор клавиши"),
      Cp1251("Вспышки"),
      Cp1251("Символы на клетках"),
      Cp1251("Всё как было"),
      Cp1251("Закрыть"),
      Cp1251("как на рабочем столе"),
      Cp1251(" мс"),
      Cp1251(" в секунду"),
      Cp1251("Вкл"),
      Cp1251("Выкл"),
      Cp1251("нет"),
      Cp1251("Enter: выбрать    Влево / Вправо: изменить    Del: как было    Esc: закрыть"),
      Cp1251("Нажмите новую клавишу: "),
      Cp1251("Обмен с: "),
      Cp1251("У этой клавиши нет имени для файла настроек"),
  };
  return texts;
}
