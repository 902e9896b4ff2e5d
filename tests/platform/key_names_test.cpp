// Keys by SDL's names: every key the game has a command for is named as SDL
// names it and read back from that name; names are read without regard to
// letter case, and what names no key gives 0.
#include "platform/sdl/key_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"

namespace {

TEST(KeyNamesTest, TheGamesKeysReadBackFromTheirNames) {
  const struct {
    int Vk;
    const char* Name;
  } cases[] = {
      {'X', "X"},
      {'1', "1"},
      {VK_SPACE, "Space"},
      {VK_RETURN, "Return"},
      {VK_ESCAPE, "Escape"},
      {VK_LEFT, "Left"},
      {VK_UP, "Up"},
      {VK_NUMPAD4, "Keypad 4"},
      {VK_NUMPAD5, "Keypad 5"},
      {VK_NUMPAD8, "Keypad 8"},
      {VK_PAUSE, "Pause"},
      {VK_NEXT, "PageDown"},
      {VK_F1, "F1"},
      {VK_F2, "F2"},
      {VK_F10, "F10"},
      {VK_OEM_MINUS, "-"},
      {VK_SHIFT, "Left Shift"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyName(c.Vk), c.Name) << c.Vk;
    EXPECT_EQ(KeyFromName(c.Name), c.Vk) << c.Name;
  }
}

TEST(KeyNamesTest, NamesOfOneCodeAndNamesOfNoKey) {
  EXPECT_EQ(KeyFromName("x"), 'X');
  EXPECT_EQ(KeyFromName("keypad 5"), VK_NUMPAD5);
  EXPECT_EQ(KeyFromName("Keypad Enter"), VK_RETURN) << "the numeric pad's Enter is Enter";
  EXPECT_EQ(KeyFromName("Right Shift"), VK_SHIFT);
  EXPECT_EQ(KeyFromName("Nope"), 0);
  EXPECT_EQ(KeyFromName(""), 0);
  EXPECT_EQ(KeyName(0), "");
  EXPECT_EQ(KeyName(0xFF), "");
}

}  // namespace
