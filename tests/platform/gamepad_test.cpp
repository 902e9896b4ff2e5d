// A gamepad as keys: which key each control gives, the stick's dead zone,
// a held direction's repeat on the keyboard's timing, and unplugging.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "recorded_keys.h"

namespace {

// Records what the pad sends, stamped with the test's own clock, so a test can check when a key
// came as well as which. No real time passes: the clock moves only when a test moves it.
class GamepadTest : public ::testing::Test {
 protected:
  std::uint64_t now = 1000;
  std::vector<TKey> keys;
  // Declared after the clock and the list its callback uses, so that they are built before it and
  // outlive it.
  TGamepadKeys pad{[this](int vk, bool down, bool repeat) {
    keys.push_back({vk, down, repeat, now});
  }};

  // The leading :: is needed, since this member hides the shared function of the same name. That
  // one moves now forward to t, stopping at the repeats due on the way.
  void RunTo(std::uint64_t t) { ::RunTo(pad, now, t); }
};

TEST_F(GamepadTest, EachControlGivesTheKeyboardsKey) {
  const struct {
    TPadButton Button;
    int Vk;
  } cases[] = {
      {TPadButton::South, VK_SPACE},  {TPadButton::East, VK_DOWN}, {TPadButton::West, VK_UP},
      {TPadButton::Start, VK_RETURN}, {TPadButton::Back, 'P'},     {TPadButton::Up, VK_UP},
      {TPadButton::Down, VK_DOWN},    {TPadButton::Left, VK_LEFT}, {TPadButton::Right, VK_RIGHT},
      {TPadButton::North, VK_F2},
  };
  for (const auto& c : cases) {
    keys.clear();
    pad.Button(0, c.Button, true, now);
    pad.Button(0, c.Button, false, now);
    EXPECT_EQ(keys, (std::vector<TKey>{{c.Vk, true, false, now}, {c.Vk, false, false, now}}))
        << int(c.Button);
  }
}

// Pressed at 1000 with a delay of 500 and a rate of 30, the key repeats at 1500, 1530 and 1560. A
// repeat due exactly at the time run to is still sent, ahead of the release at 1560.
TEST_F(GamepadTest, HeldDirectionRepeatsAfterTheKeyboardsDelayAtItsRate) {
  pad.SetRepeat(500, 30);
  pad.Button(0, TPadButton::Left, true, now);
  RunTo(1000 + 499);
  EXPECT_EQ(keys.size(), 1u);
  RunTo(1000 + 560);
  pad.Button(0, TPadButton::Left, false, now);
  // Runs far past the release to show that no repeat is left pending.
  RunTo(5000);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_LEFT, true, false, 1000},
                                     {VK_LEFT, true, true, 1500},
                                     {VK_LEFT, true, true, 1530},
                                     {VK_LEFT, true, true, 1560},
                                     {VK_LEFT, false, false, 1560}}));
}

TEST_F(GamepadTest, ButtonsThatTurnOrDropDoNotRepeat) {
  for (TPadButton b : {TPadButton::East, TPadButton::West, TPadButton::South, TPadButton::Start}) {
    pad.Button(0, b, true, now);
    // UINT64_MAX means that no repeat is due. East sends the same VK_DOWN as the Down button,
    // which does repeat, so repeating depends on the control and not on the key.
    EXPECT_EQ(pad.NextRepeat(), UINT64_MAX) << int(b);
    pad.Button(0, b, false, now);
  }
}

TEST_F(GamepadTest, OnlyTheLastDirectionPressedRepeats) {
  pad.SetRepeat(100, 50);
  pad.Button(0, TPadButton::Left, true, now);
  // At 1060 the first repeat of Left, due at 1100, has not come yet. Down takes over and counts
  // its own delay, to 1160.
  now += 60;
  pad.Button(0, TPadButton::Down, true, now);
  RunTo(1060 + 100);
  EXPECT_EQ(keys.back(), (TKey{VK_DOWN, true, true, 1160}));
  // Letting go of the repeating one ends the repeat, as on a keyboard.
  pad.Button(0, TPadButton::Down, false, now);
  // Left is still held here, but its repeat does not resume.
  RunTo(3000);
  EXPECT_EQ(keys.back(), (TKey{VK_DOWN, false, false, 1160}));
}

TEST_F(GamepadTest, SameKeyFromTwoControlsIsReleasedByTheLast) {
  pad.Button(0, TPadButton::Down, true, now);
  pad.Button(0, TPadButton::East, true, now);  // a second press turns again
  // East still holds the key, so this release sends nothing.
  pad.Button(0, TPadButton::Down, false, now);
  pad.Button(0, TPadButton::East, false, now);
  EXPECT_EQ(keys, (std::vector<TKey>{{VK_DOWN, true, false, now},
                                     {VK_DOWN, true, false, now},
                                     {VK_DOWN, false, false, now}}));
}

TEST_F(GamepadTest, StickGivesTheDominantDirectionOutsideTheDeadZone) {
  struct TStep {
    TPadAxis Axis;
    int Value;
    std::vector<TKey> Keys;  // what this step sends
  };
  const std::uint64_t t = now;
  // The steps build on each other, as the pad keeps both axis values. A direction is pressed from
  // 16000 and let go below 12000. At X -11999 Left ends, and Y, still at 20000, gives Down in the
  // same call, release first.
  const TStep steps[] = {
      {TPadAxis::LeftX, -15999, {}},  // inside the dead zone
      {TPadAxis::LeftX, -16000, {{VK_LEFT, true, false, t}}},
      {TPadAxis::LeftX, -12000, {}},  // kept down to the release edge
      {TPadAxis::LeftY, 20000, {}},   // the held direction still holds
      {TPadAxis::LeftX, -11999, {{VK_LEFT, false, false, t}, {VK_DOWN, true, false, t}}},
      {TPadAxis::LeftY, 32767, {}},
      {TPadAxis::LeftX, 32767, {}},  // right is as strong as down: down is held
      {TPadAxis::LeftY, 0, {{VK_DOWN, false, false, t}, {VK_RIGHT, true, false, t}}},
      {TPadAxis::LeftX, 0, {{VK_RIGHT, false, false, t}}},
      {TPadAxis::LeftY, -32768, {{VK_UP, true, false, t}}},
  };
  for (const TStep& s : steps) {
    keys.clear();
    pad.Axis(0, s.Axis, s.Value, now);
    EXPECT_EQ(keys, s.Keys) << (s.Axis == TPadAxis::LeftX ? "x " : "y ") << s.Value;
  }
}

TEST_F(GamepadTest, UnpluggedPadReleasesItsKeysAndStopsRepeating) {
  pad.Button(1, TPadButton::Right, true, now);
  pad.Axis(1, TPadAxis::LeftY, 30000, now);
  pad.Button(2, TPadButton::Start, true, now);
  keys.clear();
  // Only pad 1 lets go, of Right from its button and Down from its stick; Start on pad 2 stays
  // held.
  pad.Removed(1);
  EXPECT_EQ(keys.size(), 2u);
  for (const TKey& k : keys) EXPECT_FALSE(k.Down) << k;
  EXPECT_EQ(pad.NextRepeat(), UINT64_MAX);
  // The stick starts from rest when the pad comes back.
  pad.Axis(1, TPadAxis::LeftX, 20000, now);
  // Had the old Y of 30000 been kept, Down would outweigh an X of 20000 and come instead of Right.
  EXPECT_EQ(keys.back(), (TKey{VK_RIGHT, true, false, now}));
}

}  // namespace
