// Keys of the player's own: what each key of the keyboard gives the game
// under a table of bindings, and how the panel's choice and the settings
// file's lines move keys between commands without locking the panel out.
#include "settings/commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"

namespace {

std::vector<int>& KeysOf(TKeyBindings& b, TCommand c) { return b[std::size_t(c)]; }

TEST(CommandsTest, TheDefaultsGiveEveryKeyItself) {
  const TKeyTable table = KeyTable(DefaultBindings());
  for (std::size_t vk = 0; vk < table.size(); ++vk) EXPECT_EQ(table[vk], vk) << vk;
  EXPECT_EQ(CommandOfKey(VK_NUMPAD5), TCommand::TurnClockwise);
  EXPECT_EQ(CommandOfKey(VK_F10), TCommand::Quit);
  EXPECT_EQ(CommandOfKey(VK_F2), TCommand::Settings);
  EXPECT_EQ(CommandOfKey('Z'), std::nullopt);
  EXPECT_EQ(CommandOfKey(kNoCommandKey), std::nullopt);
}

TEST(CommandsTest, BindingsTranslateTheKeyboardsKeys) {
  struct TCase {
    std::string Name;
    std::function<void(TKeyBindings&)> Bind;
    std::vector<std::pair<int, int>> Gives;  // keyboard key, the game's key
  } const cases[] = {
      {"drop on X",
       [](TKeyBindings& b) { KeysOf(b, TCommand::Drop) = {'X'}; },
       {{'X', VK_SPACE}, {VK_SPACE, kNoCommandKey}, {VK_RETURN, VK_RETURN}, {'Z', 'Z'}}},
      {"two keys for left",
       [](TKeyBindings& b) {
         KeysOf(b, TCommand::Left) = {'J', 'H'};
       },
       {{'J', VK_LEFT}, {'H', VK_LEFT}, {VK_LEFT, kNoCommandKey}, {VK_NUMPAD4, kNoCommandKey}}},
      {"only the numeric pad's left",
       [](TKeyBindings& b) { KeysOf(b, TCommand::Left) = {VK_NUMPAD4}; },
       {{VK_NUMPAD4, VK_NUMPAD4}, {VK_LEFT, kNoCommandKey}}},
      {"left and right swapped",
       [](TKeyBindings& b) { ChooseKey(b, TCommand::Left, VK_RIGHT); },
       {{VK_RIGHT, VK_LEFT},
        {VK_LEFT, VK_RIGHT},
        {VK_NUMPAD4, VK_RIGHT},
        {VK_NUMPAD6, VK_NUMPAD6}}},
      {"the boss key given up",
       [](TKeyBindings& b) { KeysOf(b, TCommand::Boss).clear(); },
       {{VK_ESCAPE, kNoCommandKey}}},
      {"quit on F10 alone",
       [](TKeyBindings& b) { KeysOf(b, TCommand::Quit) = {VK_F10}; },
       {{VK_F10, VK_F10}, {'Q', kNoCommandKey}, {VK_NEXT, kNoCommandKey}}},
      {"the settings on S, the sound on F2",
       [](TKeyBindings& b) { ChooseKey(b, TCommand::Settings, 'S'); },
       {{'S', VK_F2}, {VK_F2, 'S'}}},
  };
  for (const TCase& c : cases) {
    TKeyBindings bindings = DefaultBindings();
    c.Bind(bindings);
    const TKeyTable table = KeyTable(bindings);
    for (const auto& [key, gives] : c.Gives) {
      EXPECT_EQ(table[std::size_t(key)], gives) << c.Name << ", key " << key;
    }
  }
}

TEST(CommandsTest, ChoosingATakenKeySwapsItWithTheCommandThatHadIt) {
  TKeyBindings b = DefaultBindings();
  EXPECT_EQ(ChooseKey(b, TCommand::Left, VK_SPACE), TCommand::Drop);
  EXPECT_EQ(KeysOf(b, TCommand::Left), (std::vector<int>{VK_SPACE}));
  EXPECT_EQ(KeysOf(b, TCommand::Drop), (std::vector<int>{VK_LEFT, VK_NUMPAD4}));
  // A free key moves alone; a key of the command's own only drops the others.
  EXPECT_EQ(ChooseKey(b, TCommand::Drop, 'X'), std::nullopt);
  EXPECT_EQ(KeysOf(b, TCommand::Drop), (std::vector<int>{'X'}));
  EXPECT_EQ(ChooseKey(b, TCommand::Quit, VK_F10), std::nullopt);
  EXPECT_EQ(KeysOf(b, TCommand::Quit), (std::vector<int>{VK_F10}));
  // The left arrow and numeric 4 are nobody's now.
  EXPECT_EQ(CommandOfKey(VK_LEFT), TCommand::Left) << "still the game's own key for left";
  EXPECT_EQ(KeyTable(b)[VK_LEFT], kNoCommandKey);
}

TEST(CommandsTest, FileLinesTakeKeysAndThePanelKeepsAKey) {
  TKeyBindings b = DefaultBindings();
  SetKeys(b, TCommand::Drop, {VK_LEFT, 'X', 'X'});
  EXPECT_EQ(KeysOf(b, TCommand::Drop), (std::vector<int>{VK_LEFT, 'X'}));
  EXPECT_EQ(KeysOf(b, TCommand::Left), (std::vector<int>{VK_NUMPAD4}))
      << "the other keeps the rest";
  EXPECT_FALSE(KeepSettingsKey(b));

  // Its only key given to another command would lock the panel out.
  SetKeys(b, TCommand::Pause, {VK_F2});
  EXPECT_TRUE(KeysOf(b, TCommand::Settings).empty());
  EXPECT_TRUE(KeepSettingsKey(b));
  EXPECT_EQ(KeysOf(b, TCommand::Settings), (std::vector<int>{VK_F2}));
  EXPECT_TRUE(KeysOf(b, TCommand::Pause).empty());
  EXPECT_EQ(KeyTable(b)[VK_F2], VK_F2);
  EXPECT_EQ(KeyTable(b)['P'], kNoCommandKey);
}

}  // namespace
