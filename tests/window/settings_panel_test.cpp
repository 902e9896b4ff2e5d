// The settings panel, opened, worked and closed as a player would: with the
// keyboard, with a pad and with the mouse; the game waits while it is open,
// and the keys chosen in it take effect when it closes.
#include "window/settings_panel.h"

#include <vector>

#include "form_fixture.h"
#include "lang/settings_texts.h"

namespace {

class SettingsPanelTest : public FormFixture {
 protected:
  TSettingsPanel& Panel() { return *Form().SettingsPanel; }
  const std::vector<int>& KeysOf(TCommand c) { return Form().Settings.Keys[std::size_t(c)]; }
  void Pad(TPadButton b) {
    Sim().PadButton(0, b, true);
    Sim().PadButton(0, b, false);
    Settle();
  }
  // Moves the selection down to a row with the down arrow.
  void Down(int rows) {
    for (int i = 0; i < rows; ++i) Press(VK_DOWN);
  }
  void ClickRow(int row, int xInRow = 20) {
    const TRect r = Panel().RowRect(row);
    Sim().Click(r.Left + xInRow, r.Top + r.Height() / 2);
    Settle();
  }
  std::vector<std::uint32_t> Screen() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }
};

TEST_F(SettingsPanelTest, F2OpensOverTheWindowAndEscLeavesThePictureAsItWas) {
  Advance(1000);
  const std::vector<std::uint32_t> before = Screen();
  Press(VK_F2);
  ASSERT_TRUE(Panel().Visible());
  const TRect r = Panel().WindowRect();
  EXPECT_EQ(Pixel(r.Left + 3, r.Bottom - 6), ToPixel(clNavy)) << "drawn over the window";
  EXPECT_GE(r.Left, 0);
  EXPECT_LE(r.Right, 800);
  EXPECT_LE(r.Bottom, 600);
  Press(VK_ESCAPE);
  EXPECT_FALSE(Panel().Visible());
  EXPECT_FALSE(Sim().Minimized()) << "Esc only closed the panel";
  EXPECT_TRUE(Screen() == before);
  Press(VK_F2);
  Press(VK_F2);
  EXPECT_FALSE(Panel().Visible()) << "F2 closes it too";
}

TEST_F(SettingsPanelTest, TheGameWaitsWhileItIsOpenAndGoesOnWhereItWas) {
  StartGame();
  Press(VK_F2);
  EXPECT_TRUE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 0);
  const TFigure figure = Game().Figure;
  Advance(5000);
  Sim().Deactivate();
  Settle();
  Sim().Activate();
  Settle();
  EXPECT_TRUE(Game().Paused) << "returning to the window keeps the panel's pause";
  Press(VK_ESCAPE);
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Game().Figure.Row, figure.Row);
  EXPECT_EQ(Game().Figure.Col, figure.Col);
  // The player's own pause outlives the panel.
  Press('P');
  Press(VK_F2);  // a key during a pause only ends it
  EXPECT_FALSE(Panel().Visible());
  Press('P');
  ASSERT_TRUE(Game().Paused);
  Press(VK_RETURN);  // ends the pause
  Press(VK_F2);
  Press(VK_F2);
  EXPECT_FALSE(Game().Paused);
}

TEST_F(SettingsPanelTest, KeysAreChosenSwappedAndUsedByKeyboard) {
  StartGame();
  Press(VK_F2);
  Press(VK_RETURN);  // the first row: move left
  EXPECT_TRUE(Panel().Choosing());
  Press(VK_ESCAPE);  // keeps the old keys, the panel stays
  EXPECT_FALSE(Panel().Choosing());
  EXPECT_TRUE(Panel().Visible());
  EXPECT_EQ(KeysOf(TCommand::Left), (std::vector<int>{VK_LEFT, VK_NUMPAD4}));

  Press(VK_SPACE);  // Space works the panel as Enter does
  Press(VK_SPACE);  // and is the key chosen: the drop's, so they swap
  EXPECT_EQ(KeysOf(TCommand::Left), (std::vector<int>{VK_SPACE}));
  EXPECT_EQ(KeysOf(TCommand::Drop), (std::vector<int>{VK_LEFT, VK_NUMPAD4}));
  EXPECT_EQ(Panel().Note(), EnglishSettingsTexts().Swapped + "Drop  Figure");

  Down(4);  // the drop's row: Delete gives it its own key back, from left
  Press(VK_DELETE);
  EXPECT_EQ(KeysOf(TCommand::Drop), (std::vector<int>{VK_SPACE}));
  EXPECT_TRUE(KeysOf(TCommand::Left).empty());
  Press(VK_UP);  // right
  Press(VK_UP);
  Press(VK_UP);
  Press(VK_UP);
  Press(VK_RETURN);
  Press('J');
  EXPECT_EQ(KeysOf(TCommand::Left), (std::vector<int>{'J'}));
  EXPECT_EQ(Panel().Note(), "");
  Press(VK_ESCAPE);

  SetWell({});
  SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 5, 3);
  Press(VK_LEFT);
  EXPECT_EQ(Game().Figure.Col, 3) << "the arrow moves no more";
  Press('J');
  EXPECT_EQ(Game().Figure.Col, 2);
  Press(VK_SPACE);
  EXPECT_EQ(Game().Figure.Row, 17);
}

TEST_F(SettingsPanelTest, ItTakesKeysAsTheKeyboardGivesThem) {
  Form().Settings.Keys[std::size_t(TCommand::Drop)] = {VK_DOWN};
  Form().Settings.Keys[std::size_t(TCommand::TurnClockwise)] = {'K'};
  Form().ApplySettings();
  StartGame();
  Press(VK_F2);
  Press(VK_DOWN);  // not the drop here: the next row
  EXPECT_EQ(Panel().Selected(), 1);
  EXPECT_FALSE(Panel().Choosing());
  Press(VK_ESCAPE);
  Press(VK_DOWN);
  EXPECT_TRUE(Form().Timer3->Enabled()) << "the drop again once it is closed";
}

TEST_F(SettingsPanelTest, TheRepeatFlashesAndSymbolsRowsChange) {
  Press(VK_F2);
  Down(TSettingsPanel::kRepeatDelayRow);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  EXPECT_EQ(Form().Settings.RepeatDelay, 100u);
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(Form().Settings.RepeatDelay, 0u) << "the desktop's own, and no lower";
  Press(VK_DOWN);
  Press(VK_RIGHT);
  EXPECT_EQ(Form().Settings.RepeatRate, 5u);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(Form().Settings.Flashes);
  Press(VK_DOWN);
  Press(VK_LEFT);
  EXPECT_EQ(Form().SymbolsOn, 1);
  Press(VK_DOWN);  // all as at first
  Press(VK_RETURN);
  EXPECT_TRUE(Form().Settings == TSettings{});
  EXPECT_EQ(Form().SymbolsOn, 0);
  Press(VK_DOWN);  // close
  Press(VK_RETURN);
  EXPECT_FALSE(Panel().Visible());
  Press(VK_F2);
  EXPECT_EQ(Panel().Selected(), 0) << "it opens at its first row";
  Press(VK_UP);
  EXPECT_EQ(Panel().Selected(), TSettingsPanel::kCloseRow) << "and wraps round";
}

TEST_F(SettingsPanelTest, APadOpensWorksAndClosesIt) {
  Pad(TPadButton::Start);
  ASSERT_TRUE(Game().Playing);
  Pad(TPadButton::North);
  ASSERT_TRUE(Panel().Visible());
  EXPECT_TRUE(Game().Paused);
  for (int i = 0; i < TSettingsPanel::kFlashesRow; ++i) Pad(TPadButton::Down);
  EXPECT_EQ(Panel().Selected(), TSettingsPanel::kFlashesRow);
  Pad(TPadButton::South);
  EXPECT_FALSE(Form().Settings.Flashes);
  Pad(TPadButton::Up);
  Pad(TPadButton::Up);
  Pad(TPadButton::Right);
  EXPECT_EQ(Form().Settings.RepeatRate, 0u) << "on the delay's row";
  EXPECT_EQ(Form().Settings.RepeatDelay, 50u);
  Pad(TPadButton::North);
  EXPECT_FALSE(Panel().Visible());
  EXPECT_FALSE(Game().Paused);
  // The close row works for a pad too.
  Pad(TPadButton::North);
  Pad(TPadButton::Up);
  Pad(TPadButton::South);
  EXPECT_FALSE(Panel().Visible());
}

TEST_F(SettingsPanelTest, TheMouseWorksItAndTheWindowBeneathWaits) {
  Press(VK_F2);
  ClickRow(TSettingsPanel::kFlashesRow);
  EXPECT_FALSE(Form().Settings.Flashes);
  EXPECT_EQ(Panel().Selected(), TSettingsPanel::kFlashesRow);
  const TRect delay = Panel().RowRect(TSettingsPanel::kRepeatDelayRow);
  ClickRow(TSettingsPanel::kRepeatDelayRow, delay.Width() - 10);  // the value's right half
  ClickRow(TSettingsPanel::kRepeatDelayRow, delay.Width() - 10);
  EXPECT_EQ(Form().Settings.RepeatDelay, 100u);
  ClickRow(TSettingsPanel::kRepeatDelayRow, 20);  // its name: selects only
  EXPECT_EQ(Form().Settings.RepeatDelay, 100u);
  ClickRow(TSettingsPanel::kRepeatDelayRow, delay.Width() / 2 + 10);  // the value's left half
  EXPECT_EQ(Form().Settings.RepeatDelay, 50u);
  ClickRow(int(TCommand::Drop));  // a key is awaited
  EXPECT_TRUE(Panel().Choosing());
  Press('X');
  EXPECT_EQ(KeysOf(TCommand::Drop), (std::vector<int>{'X'}));

  // The language label beneath the window's corner takes no click meanwhile.
  Sim().Click(18 + 10, 30 + 8);
  Settle();
  EXPECT_TRUE(Form().ImageEng->Visible());
  EXPECT_TRUE(Panel().Visible());
  ClickRow(TSettingsPanel::kCloseRow);
  EXPECT_FALSE(Panel().Visible());
  Sim().Click(18 + 10, 30 + 8);
  Settle();
  EXPECT_FALSE(Form().ImageEng->Visible()) << "and takes it once the panel is closed";
}

TEST_F(SettingsPanelTest, ThePanelCanAlwaysBeOpened) {
  Press(VK_F2);
  Down(int(TCommand::Settings));
  Press(VK_RETURN);
  Press('S');  // the sound's key: the sound takes F2
  EXPECT_EQ(KeysOf(TCommand::Settings), (std::vector<int>{'S'}));
  EXPECT_EQ(KeysOf(TCommand::Sound), (std::vector<int>{VK_F2}));
  Press('S');  // the settings' own key closes it
  EXPECT_FALSE(Panel().Visible());
  Press(VK_F2);
  EXPECT_FALSE(Panel().Visible());
  EXPECT_FALSE(Game().Sound);
  Press('S');
  EXPECT_TRUE(Panel().Visible());
  // F2 is never taken while choosing: it keeps the old key.
  Press(VK_RETURN);
  Press(VK_F2);
  EXPECT_EQ(KeysOf(TCommand::Settings), (std::vector<int>{'S'}));
  EXPECT_TRUE(Panel().Visible());
}

}  // namespace
