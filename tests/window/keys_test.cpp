// The keyboard: the guards in their order and the command of each key.
#include "form_fixture.h"

namespace {

using KeysTest = FormFixture;

// A vertical bar of three distinct colours: it turns, and forms no run alone.
const TFigureCells kBar = {0, 1, 0, 0, 2, 0, 0, 3, 0};

TEST_F(KeysTest, EnterStartsAndStopsAGame) {
  StartGame();
  EXPECT_TRUE(Game().Playing);
  EXPECT_FALSE(Form().Label3->Visible());
  Press(VK_RETURN);
  EXPECT_FALSE(Game().Playing);
  EXPECT_TRUE(Form().Label3->Visible());
}

TEST_F(KeysTest, MoveKeysShiftAndTurnTheFigure) {
  struct Case {
    int vk;
    int colChange;
    int turn;  // -1 none, else rotateCW / rotateCCW
  };
  const Case cases[] = {
      {VK_LEFT, -1, -1},     {VK_NUMPAD4, -1, -1},       {VK_RIGHT, +1, -1},
      {VK_NUMPAD6, +1, -1},  {VK_DOWN, 0, rotateCW},     {VK_NUMPAD5, 0, rotateCW},
      {VK_UP, 0, rotateCCW}, {VK_NUMPAD8, 0, rotateCCW},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.vk);
    SetFigure(kBar, 5, 3);
    TFigure expected = Game().Figure;
    expected.Col = std::uint8_t(expected.Col + c.colChange);
    if (c.turn >= 0) expected.Rotate(Game().Well, std::uint8_t(c.turn));
    Press(c.vk);
    EXPECT_EQ(Game().Figure.Col, expected.Col);
    EXPECT_EQ(Game().Figure.Cells, expected.Cells);
  }
}

TEST_F(KeysTest, TheClosingRedrawShowsTheMovedFigure) {
  StartGame();
  SetFigure(kBar, 5, 3);  // cells in column 4
  Press(VK_LEFT);
  EXPECT_EQ(CellPixel(6, 3), 0xFFFF00u) << "the middle cell, yellow, now in column 3";
  EXPECT_EQ(CellPixel(6, 4), 0x000000u) << "column 4 is empty again";
}

TEST_F(KeysTest, SpaceDropsTheFigureAndStartsTheLockDelay) {
  StartGame();
  SetFigure(kBar, 1, 3);
  Press(VK_SPACE);
  EXPECT_EQ(Game().Figure.Row, 16) << "the bar's three cells rest on the floor";
  EXPECT_FALSE(Form().Timer1->Enabled());
  EXPECT_TRUE(Form().Timer3->Enabled());
  EXPECT_EQ(Form().GraceCount, 1u);
  EXPECT_EQ(Form().KeyPressed, 0);
}

TEST_F(KeysTest, SpaceWithoutAGameDoesNothing) {
  Press(VK_SPACE);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_FALSE(Form().Timer3->Enabled());
}

class QuitKeyTest : public FormFixture, public ::testing::WithParamInterface<int> {};

TEST_P(QuitKeyTest, ClosesTheWindow) {
  StartGame();
  Press(GetParam());
  EXPECT_TRUE(Form().IsClosed());
}

INSTANTIATE_TEST_SUITE_P(QAndPageDownAndF10, QuitKeyTest, ::testing::Values('Q', VK_NEXT, VK_F10));

TEST_F(KeysTest, EscMinimisesAndTheDeactivationPausesThePlayersGame) {
  StartGame();
  Press(VK_ESCAPE);
  EXPECT_TRUE(Sim().Minimized());
  EXPECT_TRUE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 0) << "a pause made by leaving is not the player's";
}

TEST_F(KeysTest, SoundKeyTogglesTheLandingTone) {
  StartGame();
  Press('S');
  EXPECT_FALSE(Game().Sound);
  SetFigure(kBar, 1, 3);
  Press(VK_SPACE);
  Advance(400);
  EXPECT_EQ(LandingTones(), 0u);
  Press('S');
  EXPECT_TRUE(Game().Sound);
}

TEST_F(KeysTest, PauseKeysNeedAGameAndAnyKeyResumes) {
  Press('P');
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 0) << "no game: the pause does not take effect";

  StartGame();
  for (int pauseKey : {int('P'), VK_PAUSE}) {
    SCOPED_TRACE(::testing::Message() << "key " << pauseKey);
    Press(pauseKey);
    EXPECT_TRUE(Game().Paused);
    EXPECT_EQ(Form().UserPaused, 1);
    const std::uint8_t col = Game().Figure.Col;
    Press(VK_LEFT);  // ends the pause and does nothing else
    EXPECT_FALSE(Game().Paused);
    EXPECT_EQ(Form().UserPaused, 0);
    EXPECT_EQ(Game().Figure.Col, col);
  }
}

TEST_F(KeysTest, FullScreenKeySwitchesBothWays) {
  Press('F');
  EXPECT_EQ(Form().FullScreen, 1);
  Press('F');
  EXPECT_EQ(Form().FullScreen, 0);
}

// Each guard ends the handler; the earlier guard wins where two apply.
TEST_F(KeysTest, GuardsApplyInTheirOrder) {
  StartGame();
  const std::uint8_t col = Game().Figure.Col;

  // About panel open: F1 closes it rather than opening it again.
  Press(VK_F1);
  ASSERT_TRUE(Form().GBAbout->Visible());
  EXPECT_TRUE(Game().Paused);
  Press(VK_F1);
  EXPECT_FALSE(Form().GBAbout->Visible());
  EXPECT_FALSE(Game().Paused) << "the pause goes back to the player's own";

  // Paused by the player: F1 still opens the panel, before the pause guard.
  Press('P');
  Press(VK_F1);
  EXPECT_TRUE(Form().GBAbout->Visible());
  Press(VK_RETURN);  // only closes the panel
  EXPECT_FALSE(Form().GBAbout->Visible());
  EXPECT_TRUE(Game().Paused) << "the player's pause survives the panel";
  EXPECT_TRUE(Game().Playing);

  // While paused, Q only ends the pause; the second Q closes.
  Press('Q');
  EXPECT_FALSE(Game().Paused);
  EXPECT_FALSE(Form().IsClosed());

  // Autopilot on: a move key is ignored before the pause guard would act.
  Form().AutopilotOn = 1;
  Press('P');
  Press(VK_LEFT);
  EXPECT_TRUE(Game().Paused) << "the blocked key did not end the pause";
  EXPECT_EQ(Game().Figure.Col, col);
  Form().AutopilotOn = 0;
  Press(VK_LEFT);
  EXPECT_FALSE(Game().Paused);

  // Name entry open: game keys are the edit box's alone.
  Press(VK_RETURN);  // game over
  ASSERT_TRUE(Form().Edit1->Enabled()) << "the empty table takes the result";
  Press('Q');
  EXPECT_FALSE(Form().IsClosed());
  Press(VK_RETURN);
  EXPECT_FALSE(Game().Playing) << "Enter went to the name entry, not to a new game";
}

}  // namespace
