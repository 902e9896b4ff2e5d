// The settings file at work, with the keys named as the program names them:
// a file written by hand binds keys at start, and what the panel chooses is
// written back for the next start.
#include "form_fixture.h"
#include "window/settings_panel.h"

namespace {

using SettingsFileTest = FormFixture;

TEST_F(SettingsFileTest, AHandWrittenFileBindsTheDropToX) {
  WriteSettings("key.drop = x\nrepeat.delay = 200\nflashes = off\n");
  EXPECT_EQ(UseSettings(), "");
  StartGame();
  SetWell({});
  SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 1, 3);
  Press('X');
  EXPECT_EQ(Game().Figure.Row, 17) << "the figure lands at once";
  EXPECT_EQ(Form().Settings.RepeatDelay, 200u);
  EXPECT_FALSE(Form().Settings.Flashes);
}

TEST_F(SettingsFileTest, WhatThePanelChoosesIsThereAtTheNextStart) {
  WriteSettings("# mine\nkey.jump = J\n");
  UseSettings();
  Press(VK_F2);
  Press(VK_RETURN);   // the left's key
  Press(VK_NUMPAD5);  // the turn's: they swap
  Press(VK_ESCAPE);
  const std::string text = SettingsText();
  EXPECT_EQ(text.find("# mine\nkey.jump = J\n"), 0u) << text;
  EXPECT_NE(text.find("key.left = Keypad 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("key.turn-clockwise = Down, Left, Keypad 4\n"), std::string::npos) << text;

  const TSettings chosen = Form().Settings;
  Form().Settings = TSettings{};  // as a new start would find it
  EXPECT_EQ(UseSettings(), "");
  EXPECT_TRUE(Form().Settings == chosen);
}

TEST_F(SettingsFileTest, BadLinesAreToldOneEachAndTheRestCounts) {
  WriteSettings("key.drop = Nowhere\nkey.pause = K\nrepeat.rate = lots\n");
  const std::string said = UseSettings();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("line 1, \"key.drop = Nowhere\""), std::string::npos) << said;
  EXPECT_NE(said.find("line 3, \"repeat.rate = lots\""), std::string::npos) << said;
  StartGame();
  Press('K');
  EXPECT_TRUE(Game().Paused);
}

}  // namespace
