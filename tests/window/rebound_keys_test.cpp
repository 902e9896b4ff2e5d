// Keys of the player's own, played through: the rules that read keys (the
// computer's blocked moves, any key ending a pause, the name entry, the
// synthetic keys of the computer) hold for the keys the player chose, and
// the pad follows the commands, not the keys.
#include "form_fixture.h"

namespace {

class ReboundKeysTest : public FormFixture {
 protected:
  void Bind(TCommand command, std::vector<int> keys) {
    Form().Settings.Keys[std::size_t(command)] = std::move(keys);
    Form().ApplySettings();
  }
  void Pad(TPadButton b) {
    Sim().PadButton(0, b, true);
    Sim().PadButton(0, b, false);
    Settle();
  }
  // A single cell in the middle of an empty well.
  void OneCell() {
    SetWell({});
    SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 5, 3);
  }
  int Column() { return Game().Figure.Col; }
};

TEST_F(ReboundKeysTest, TheChosenKeyActsAndTheOldOneIsAKeyLikeAnyOther) {
  Bind(TCommand::Drop, {'X'});
  Bind(TCommand::Left, {'J', 'H'});
  StartGame();
  OneCell();
  Press('J');
  EXPECT_EQ(Column(), 2);
  Press('H');
  EXPECT_EQ(Column(), 1);
  Press(VK_RIGHT);
  Press(VK_LEFT);
  Press(VK_NUMPAD4);
  EXPECT_EQ(Column(), 2);
  Press(VK_SPACE);
  EXPECT_EQ(Game().Figure.Row, 5) << "Space drops no more";
  EXPECT_EQ(Form().KeyPressed, 1) << "but it is a key, and keeps a dropped figure movable";
  Press('X');
  EXPECT_EQ(Game().Figure.Row, 17);
  EXPECT_TRUE(Form().Timer3->Enabled());
  // The key-help list names them.
  EXPECT_EQ(Form().LV2->Items[2].Caption, "  X");
  EXPECT_EQ(Form().LV2->Items[3].Caption, "  J");
  EXPECT_EQ(Form().LV2->Items[0].Caption, "  ENTER")
      << "the game's own keys as the layout has them";
  EXPECT_EQ(Form().LV2->Items[4].Caption, "  NUM 5");
}

TEST_F(ReboundKeysTest, TheComputersFiguresIgnoreTheChosenMoveKeys) {
  Bind(TCommand::Left, {'J'});
  Bind(TCommand::TurnClockwise, {VK_SPACE});  // swapped with the drop below
  Bind(TCommand::Drop, {VK_DOWN});
  Bind(TCommand::Start, {'X'});
  Press('A');
  ASSERT_TRUE(Game().Playing) << "the computer's own Enter is the game's, not a key";
  OneCell();
  const TFigure before = Game().Figure;
  Press('J');
  Press(VK_SPACE);
  Pad(TPadButton::Left);
  EXPECT_EQ(Game().Figure.Col, before.Col);
  EXPECT_EQ(Game().Figure.Row, before.Row);
  Press(VK_DOWN);  // the drop works for the computer's figure too
  EXPECT_EQ(Game().Figure.Row, 17);
}

TEST_F(ReboundKeysTest, AnyKeyEndsAPauseAndTheOldPauseKeyPausesNoMore) {
  Bind(TCommand::Pause, {'K'});
  StartGame();
  Press('P');
  EXPECT_FALSE(Game().Paused);
  Press('K');
  ASSERT_TRUE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 1);
  Press('P');  // any key: only ends the pause
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 0);
  Press('K');
  Press('Q');  // the quit key too, while paused
  EXPECT_FALSE(Game().Paused);
  EXPECT_FALSE(Form().IsClosed());
}

TEST_F(ReboundKeysTest, TheNameIsTypedWithTheKeyboardsOwnKeys) {
  Bind(TCommand::Start, {'X'});
  Bind(TCommand::Quit, {'N'});
  Press('X');
  ASSERT_TRUE(Game().Playing);
  Press('X');
  ASSERT_TRUE(Form().Edit1->Enabled()) << "the game ended into the name entry";
  Sim().Type("Nix");
  Press('X');  // a letter of the name, not the start key
  Press('N');
  EXPECT_TRUE(Form().Edit1->Enabled());
  EXPECT_FALSE(Form().IsClosed());
  Press(VK_RETURN);
  EXPECT_FALSE(Form().Edit1->Enabled());
  EXPECT_EQ(Form().LV1->Items.at(0).SubItems.at(0), "Nix");
  Press(VK_RETURN);
  EXPECT_FALSE(Game().Playing) << "Enter starts no game any more";
}

TEST_F(ReboundKeysTest, ThePadFollowsTheCommands) {
  Bind(TCommand::Left, {'J'});
  Bind(TCommand::Start, {'X'});
  Pad(TPadButton::Start);
  ASSERT_TRUE(Game().Playing);
  OneCell();
  Pad(TPadButton::Left);
  EXPECT_EQ(Column(), 2);
}

TEST_F(ReboundKeysTest, HeldMovesRepeatAtThePlayersPace) {
  Sim().SetKeyRepeat(600, 100);
  Form().Settings.RepeatDelay = 150;
  Form().Settings.RepeatRate = 20;  // every 50 ms
  Bind(TCommand::Right, {'L'});
  StartGame();
  SetWell({});
  SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 5, 0);  // column 1
  Sim().KeyDown('L');
  Settle();
  Advance(149);
  EXPECT_EQ(Column(), 1);
  Sim().KeyDown('L', true);  // the desktop's own repeat is not taken
  Advance(1);
  EXPECT_EQ(Column(), 2);
  Advance(100);
  EXPECT_EQ(Column(), 4);
  Sim().KeyUp('L');
  Advance(500);
  EXPECT_EQ(Column(), 4);
  // The pad's held direction takes the same pace.
  Sim().PadButton(0, TPadButton::Left, true);
  Settle();
  Advance(200);
  EXPECT_EQ(Column(), 1);
  Sim().PadButton(0, TPadButton::Left, false);
}

}  // namespace
