// The name rules, the erase texts and the fanfare's tones.
#include <gtest/gtest.h>

#include <string>

#include "results/erase_texts.h"
#include "results/fanfare.h"
#include "results/name_entry.h"
#include "toolkit/text.h"

// The refused signs @, [, ` and { are the direct neighbours of A, Z, a and z. In code page 1251
// the letters А to я fill 192 to 255, but Ё and ё lie outside that run and are refused. An empty
// name passes.
TEST(NameEntry, FirstCharacterMustBeALetter) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"A", true},
      {"Z", true},
      {"a", true},
      {"z1 !", true},
      {Cp1251("А"), true},
      {Cp1251("я"), true},
      {Cp1251("Кое-кто"), true},
      {"@", false},
      {"[", false},
      {"`", false},
      {"{", false},
      {"7up", false},
      {" Bob", false},
      {"-", false},
      {Cp1251("Ё"), false},
      {Cp1251("ё"), false},
      {std::string(1, char(191)), false},  // the last code below the Cyrillic letters
  };
  for (const auto& c : cases) {
    // The trace is converted because the name itself is in code page 1251, while test output is
    // read as UTF-8.
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(NameStartIsValid(c.text), c.valid);
  }
}

TEST(NameEntry, ConfirmedNameKeeps14Bytes) {
  EXPECT_EQ(ConfirmedName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMN");
  EXPECT_EQ(ConfirmedName(""), "");
  EXPECT_EQ(ConfirmedName("Bob"), "Bob");
  // One byte per letter in this code page, so 14 bytes are 14 letters and no letter is cut in
  // half.
  EXPECT_EQ(ConfirmedName(Cp1251("Константинопольский")), Cp1251("Константинопол"));
  EXPECT_EQ(kSomebody, Cp1251("Кое-кто"));
}

TEST(EraseTexts, BothLanguagesInOrder) {
  const auto& en = EraseTexts(eraseEnglish);
  const auto& ru = EraseTexts(eraseRussian);
  EXPECT_EQ(en[0].Text, "Do You want to erase ALL the Records?");
  EXPECT_EQ(en[2].Caption, "Answer faster!!!");
  EXPECT_EQ(en[4].Caption, "...more than fast!!!");
  EXPECT_EQ(en[5].Text,
            "OK! We understood that you really want to clear the TOP 30.\r\n"
            "Press the OK button in the bottom of the window to do it at all...\r\n"
            "Thank you very much!");
  EXPECT_EQ(ru[0].Text, Cp1251("Вы действительно хотите удалить все рекорды?"));
  EXPECT_EQ(ru[4].Caption, Cp1251("...еще быстрее!!!"));
  EXPECT_EQ(ru[5].Caption, Cp1251("Ладно..."));
  // The first line break must directly follow three dots and precede the next sentence. If the
  // phrase were missing, find would return npos and the comparison would fail.
  EXPECT_EQ(ru[5].Text.find(Cp1251("...\r\nНажмите")), ru[5].Text.find("\r\n") - 3);
  EXPECT_TRUE(ru[5].Text.ends_with(Cp1251("в конце-концов...\r\nСпасибо большое!")));
}

TEST(Fanfare, RisesThenFallsToSilence) {
  const auto& tones = FanfareTones();
  for (const TTone& t : tones) EXPECT_EQ(t.Duration, 2u);
  // The rise goes in steps of 120: 1500 + 20 * 120 = 3900 at index 20.
  EXPECT_EQ(tones[0].Frequency, 1500u);
  EXPECT_EQ(tones[1].Frequency, 1620u);
  EXPECT_EQ(tones[20].Frequency, 3900u);
  // The fall starts again at 1500 and goes down by 150: nine steps reach 150 at index 30, and the
  // tenth gives 0.
  EXPECT_EQ(tones[21].Frequency, 1500u);
  EXPECT_EQ(tones[22].Frequency, 1350u);
  EXPECT_EQ(tones[30].Frequency, 150u);
  EXPECT_EQ(tones[31].Frequency, 0u);
}
