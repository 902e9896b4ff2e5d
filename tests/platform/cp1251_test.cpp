/*
 * Checks Cp1251 and Utf8 against each other over the assigned codes, against known pairs, and on
 * input that has no counterpart, which is left out while its neighbours stay.
 */
#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1251Test, EveryAssignedByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) {
    // Utf8 would drop 0x98 and leave the result one byte short.
    if (b != 0x98) all += char(b);
  }
  EXPECT_EQ(Cp1251(Utf8(all)), all);
}

TEST(Cp1251Test, KnownCharacters) {
  struct Case {
    const char* utf8;
    std::string cp1251;
  };
  const Case cases[] = {
      {"Кое-кто", "\xCA\xEE\xE5-\xEA\xF2\xEE"},
      {"Ёё", "\xA8\xB8"},
      {"А я", "\xC0 \xFF"},
      {"№ €", "\xB9 \x88"},
      {"plain ASCII\r\n", "plain ASCII\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Cp1251(c.utf8), c.cp1251);
    EXPECT_EQ(Utf8(c.cp1251), c.utf8);
  }
}

TEST(Cp1251Test, WhatHasNoCodeIsDropped) {
  // clang-format off
  EXPECT_EQ(Cp1251("a\xE2\x82\xBF" "b"), "ab");  // a bitcoin sign
  EXPECT_EQ(Cp1251("a\xF0\x9F\x98\x80" "b"), "ab");  // an emoji
  // Only the lead byte goes: the b after it is no continuation byte and is kept.
  EXPECT_EQ(Cp1251("a\xD0" "b"), "ab");              // a cut-off sequence
  EXPECT_EQ(Cp1251("\x80\xBF" "c"), "c");            // stray continuation bytes
  EXPECT_EQ(Utf8("x\x98y"), "xy");                    // the one unassigned code
  // clang-format on
}

}  // namespace
