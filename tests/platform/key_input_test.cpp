// The keys the game hears: the keyboard's keys translated, typing left alone,
// pads untranslated, and held keys repeating at the desktop's pace or at the
// player's own.
#include "platform/key_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "recorded_keys.h"

namespace {

// Time here is whatever the test says it is: now starts at 1000 and moves only through RunTo. Each
// key handed on is recorded with now as it stands at that moment, not with the time passed to Key.
class KeyInputTest : public ::testing::Test {
 protected:
  std::uint64_t now = 1000;
  std::vector<TKey> keys;
  // The callback writes to keys and reads now through this, so both are declared before input and
  // outlive it.
  TKeyInput input{[this](int vk, bool down, bool repeat) {
    keys.push_back({vk, down, repeat, now});
  }};

  // The leading :: reaches the free template; inside the class, this member's own name hides it.
  void RunTo(std::uint64_t t) { ::RunTo(input, now, t); }

  static TKeySet Moves() {
    TKeySet set;
    for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) set.set(std::size_t(vk));
    return set;
  }
};

TEST_F(KeyInputTest, KeysAreTranslatedExceptWhileTextIsTyped) {
  TKeyTable table = IdentityKeyTable();
  table['X'] = VK_SPACE;
  // Space goes to 0xFF while X goes to Space, which shows that a key is translated once: a second
  // lookup would turn X into 0xFF too.
  table[VK_SPACE] = 0xFF;
  input.SetTable(table);
  input.Key('X', true, false, now);
  input.Key('X', false, false, now);
  input.Key(VK_SPACE, true, false, now);
  input.Key('Z', true, false, now);
  input.SetTyping(true);
  input.Key('X', true, false, now);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_SPACE, true, false, now},
                                     {VK_SPACE, false, false, now},
                                     {0xFF, true, false, now},
                                     {'Z', true, false, now},
                                     {'X', true, false, now}}));
  // A pad's buttons give the game's keys as they are.
  keys.clear();
  input.SetTyping(false);
  // The table still sends Space to 0xFF, so a plain VK_SPACE here proves that pads bypass it.
  input.Pads().Button(0, TPadButton::South, true, now);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_SPACE, true, false, now}}));
}

TEST_F(KeyInputTest, WithoutAPaceOfTheirOwnTheDesktopsRepeatsPassThrough) {
  input.Key(VK_LEFT, true, false, now);
  input.Key(VK_LEFT, true, true, now + 500);
  // With no pace set, no repeat is scheduled, so four more seconds add nothing.
  RunTo(5000);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_LEFT, true, false, 1000}, {VK_LEFT, true, true, 1000}}));
}

TEST_F(KeyInputTest, ThePlayersPaceReplacesTheDesktopsForTheChosenKeys) {
  input.SetOwnRepeat(200, 20, Moves());  // 50 ms apart
  input.Key(VK_LEFT, true, false, now);
  // One millisecond before the first repeat is due at 1000 + 200, so only the desktop's repeat
  // could show up here.
  RunTo(1199);
  input.Key(VK_LEFT, true, true, now);  // the desktop's: dropped
  // RunTo also wakes the source for a repeat due exactly at its end, so the one at 1300 comes
  // before the release at 1300.
  RunTo(1300);
  input.Key(VK_LEFT, false, false, now);
  RunTo(5000);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_LEFT, true, false, 1000},
                                     {VK_LEFT, true, true, 1200},
                                     {VK_LEFT, true, true, 1250},
                                     {VK_LEFT, true, true, 1300},
                                     {VK_LEFT, false, false, 1300}}));
  // Other keys keep the desktop's repeat.
  keys.clear();
  input.Key(VK_SPACE, true, false, now);
  input.Key(VK_SPACE, true, true, now);
  RunTo(6000);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_SPACE, true, false, 5000}, {VK_SPACE, true, true, 5000}}));
}

TEST_F(KeyInputTest, TheChosenKeysAreTheGamesAfterTranslation) {
  TKeyTable table = IdentityKeyTable();
  table['J'] = VK_LEFT;
  input.SetTable(table);
  input.SetOwnRepeat(100, 0, Moves());  // the desktop's rate: 40 ms apart
  input.Key('J', true, false, now);
  RunTo(1140);
  input.Key('J', false, false, now);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_LEFT, true, false, 1000},
                                     {VK_LEFT, true, true, 1100},
                                     {VK_LEFT, true, true, 1140},
                                     {VK_LEFT, false, false, 1140}}));
}

TEST_F(KeyInputTest, ANewKeyOrALostFocusEndsTheRepeat) {
  input.SetOwnRepeat(100, 10, Moves());
  input.Key(VK_LEFT, true, false, now);
  RunTo(1150);
  input.Key(VK_SPACE, true, false, now);  // as on a keyboard: the last key pressed repeats
  RunTo(2000);
  // Left down, its repeat at 1100 and Space down; the repeat due at 1200 never comes.
  EXPECT_EQ(keys.size(), 3u);
  input.Key(VK_RIGHT, true, false, now);
  input.StopRepeat();
  RunTo(3000);
  EXPECT_EQ(keys.size(), 4u);
  // UINT64_MAX means that no repeat is due, which also ends RunTo's loop.
  EXPECT_EQ(input.NextRepeat(), UINT64_MAX);
}

TEST_F(KeyInputTest, PadsFollowThePlayersPaceAndGoBackToTheDesktops) {
  input.SetDesktopRepeat(500, 100);
  input.SetOwnRepeat(150, 0, Moves());
  input.Pads().Button(0, TPadButton::Left, true, now);
  EXPECT_EQ(input.NextRepeat(), 1150u);
  input.Pads().Button(0, TPadButton::Left, false, now);
  // A delay of 0 gives the desktop's back, even for chosen keys: the next press repeats at 1000 +
  // 500, not 1000 + 150.
  input.SetOwnRepeat(0, 0, Moves());
  input.Pads().Button(0, TPadButton::Left, true, now);
  EXPECT_EQ(input.NextRepeat(), 1500u);
}

}  // namespace
