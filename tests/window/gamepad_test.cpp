// A gamepad plays the game through the keyboard's rules: Start starts, the
// directions move and turn and repeat when held, any button ends a pause,
// and the computer's figures ignore the directions as they ignore the keys.
#include "form_fixture.h"

namespace {

class GamepadPlayTest : public FormFixture {
 protected:
  void Pad(TPadButton b) {
    Sim().PadButton(0, b, true);
    Sim().PadButton(0, b, false);
    Settle();
  }
  int Column() { return Game().Figure.Col; }
};

TEST_F(GamepadPlayTest, StartBackAndDirectionsDriveTheGame) {
  Pad(TPadButton::Start);
  ASSERT_TRUE(Game().Playing);
  SetWell({});
  SetFigure({0, 0, 0, 1, 2, 3, 0, 0, 0}, 3, 3);  // a bar of three, lying
  Pad(TPadButton::Left);
  EXPECT_EQ(Column(), 2);
  Pad(TPadButton::Right);
  EXPECT_EQ(Column(), 3);
  Pad(TPadButton::East);  // clockwise: the bar stands, top to bottom 1 2 3
  EXPECT_EQ(Game().Figure.Cells, (TFigureCells{0, 1, 0, 0, 2, 0, 0, 3, 0}));
  Pad(TPadButton::West);
  EXPECT_EQ(Game().Figure.Cells, (TFigureCells{0, 0, 0, 1, 2, 3, 0, 0, 0}));
  Pad(TPadButton::Back);
  EXPECT_TRUE(Game().Paused);
  Pad(TPadButton::Left);  // only ends the pause
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Column(), 3);
  Pad(TPadButton::South);  // drops: the lock delay runs
  EXPECT_TRUE(Form().Timer3->Enabled());
  Pad(TPadButton::Start);
  EXPECT_FALSE(Game().Playing);
}

TEST_F(GamepadPlayTest, HeldDirectionRepeatsOnTheKeyboardsTiming) {
  Sim().SetKeyRepeat(200, 50);
  StartGame();
  SetWell({});
  SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 3, 0);  // a single cell at column 1
  Sim().PadAxis(0, TPadAxis::LeftX, 30000);
  Settle();
  EXPECT_EQ(Column(), 1);
  Advance(199);
  EXPECT_EQ(Column(), 1);
  Advance(1);
  EXPECT_EQ(Column(), 2);
  Advance(100);
  EXPECT_EQ(Column(), 4);
  Sim().PadAxis(0, TPadAxis::LeftX, 0);
  Advance(500);
  EXPECT_EQ(Column(), 4);
}

TEST_F(GamepadPlayTest, ComputersFiguresIgnoreThePadsDirections) {
  StartGame();
  Press('A');
  Advance(10);
  const int col = Column();
  const TFigureCells cells = Game().Figure.Cells;
  for (TPadButton b : {TPadButton::Left, TPadButton::Right, TPadButton::East, TPadButton::West,
                       TPadButton::Up, TPadButton::Down}) {
    Pad(b);
  }
  EXPECT_EQ(Column(), col);
  EXPECT_EQ(Game().Figure.Cells, cells);
}

TEST_F(GamepadPlayTest, UnpluggedWhileHeldStopsRepeating) {
  Sim().SetKeyRepeat(200, 50);
  StartGame();
  SetWell({});
  SetFigure({0, 0, 0, 0, 4, 0, 0, 0, 0}, 3, 0);
  Sim().PadButton(0, TPadButton::Right, true);
  Settle();
  Sim().PadRemoved(0);
  Advance(500);
  EXPECT_EQ(Column(), 1);
}

}  // namespace
