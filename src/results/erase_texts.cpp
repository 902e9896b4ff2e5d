/*
 * Keeps the wording of the erase dialogue in two tables that live inside EraseTexts, are built on
 * its first call and last for the rest of the run. The Russian literals pass through Convert once
 * to become Windows-1251; the English ones are plain ASCII, whose bytes are the same in that
 * encoding, so they are used as written.
 */
#include "results/erase_texts.h"

#include "toolkit/text.h"

namespace {

std::array<TEraseText, 6> Convert(const std::array<TEraseText, 6>& utf8) {
  std::array<TEraseText, 6> out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    out[i] = {Cp1251(utf8[i].Text), Cp1251(utf8[i].Caption)};
  }
  return out;
}

}  // namespace

const std::array<TEraseText, 6>& EraseTexts(TEraseLanguage language) {
  // Both tables are built whichever language is asked for first, and callers get a reference that
  // stays valid.
  static const std::array<TEraseText, 6> russian = Convert({{
      {"Вы действительно хотите удалить все рекорды?", "Отвечать быстро!!!"},
      {"Вы уверены?", "Отвечать быстро!!!"},
      {"Абсолютно уверены?", "Отвечать быстро!!!"},
      {"Вы в порядке?", "...быстрее..."},
      {"Вы сумасшедший?", "...еще быстрее!!!"},
      {"Ну вот! Теперь понятно, что вы действительно хотите очистить таблицу рекордов...\r\n"
       "Нажмите кнопку OK внизу этого окна, чтоб покончить с этим в конце-концов...\r\n"
       "Спасибо большое!",
       "Ладно..."},
  }});
  static const std::array<TEraseText, 6> english = {{
      {"Do You want to erase ALL the Records?", "Answer fast!!!"},
      {"Are You Sure?", "Answer fast!!!"},
      {"Really?", "Answer faster!!!"},
      {"Are You Nuts?", "...faster..."},
      {"Are You Crazy?", "...more than fast!!!"},
      {"OK! We understood that you really want to clear the TOP 30.\r\n"
       "Press the OK button in the bottom of the window to do it at all...\r\n"
       "Thank you very much!",
       "Well!..."},
  }};
  return language == eraseEnglish ? english : russian;
}
