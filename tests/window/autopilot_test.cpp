// The key A: the computer takes over, plays game after game, and hands back.
#include "form_fixture.h"

namespace {

using AutopilotTest = FormFixture;

const TFigureCells kBar = {0, 1, 0, 0, 2, 0, 0, 3, 0};

TEST_F(AutopilotTest, ADuringAGameDropsTheFigureAndPlacesTheNextOnes) {
  StartGame();
  SetFigure(kBar, 1, 0);
  Press('A');
  EXPECT_EQ(Form().AutopilotOn, 1);
  EXPECT_TRUE(Form().lbS->Visible());
  EXPECT_EQ(Text(Form().lbS), "AUTO PLAYING!!!");
  EXPECT_TRUE(Game().Playing) << "no Enter while a game runs";
  EXPECT_TRUE(Form().Timer3->Enabled()) << "the synthetic Space dropped the figure";
  EXPECT_EQ(Game().Figure.Row, 16);

  Advance(300);  // the lock, the landing, and the computer's move
  ASSERT_EQ(LandingTones(), 1u);
  EXPECT_GT(Game().Figure.Row, 10) << "the next figure was placed without a key";
}

TEST_F(AutopilotTest, AWithNoGameStartsOneAndDropsItsFirstFigure) {
  Press('A');
  EXPECT_TRUE(Game().Playing);
  EXPECT_TRUE(Form().lbS->Visible());
  EXPECT_TRUE(Form().Timer3->Enabled());
  EXPECT_GT(Game().Figure.Row, 10);
}

TEST_F(AutopilotTest, MoveKeysAreIgnoredWhileSpaceStillWorks) {
  StartGame();
  Press('A');
  Advance(1000);  // the first figure lands, the computer places the second
  SetWell({});
  SetFigure(kBar, 1, 3);
  for (int vk :
       {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD8}) {
    Press(vk);
    EXPECT_EQ(Game().Figure.Col, 3) << "key " << vk;
    EXPECT_EQ(Game().Figure.Cells, kBar) << "key " << vk;
  }
  Press(VK_SPACE);
  EXPECT_EQ(Game().Figure.Row, 16);
  EXPECT_TRUE(Form().Timer3->Enabled());
}

TEST_F(AutopilotTest, SwitchingOffDuringAGameEndsItUnderTheComputersName) {
  StartGame();
  Press('A');
  Advance(3000);
  Press('A');
  EXPECT_EQ(Form().AutopilotOn, 0);
  EXPECT_FALSE(Game().Playing);
  EXPECT_FALSE(Form().Edit1->Enabled()) << "the synthetic Enter confirmed the name";
  ASSERT_EQ(Form().LV1->Items.size(), 1u);
  EXPECT_EQ(Form().LV1->Items[0].SubItems.at(0), "AUTOPILOT");
}

// Column 4, where every figure enters, full to the top without a run: the
// next figure has no room and the game ends at the landing.
void FillEntryColumn(TDrimmelGame& game) {
  for (int r = 2; r <= 18; ++r) CellAt(game.Well, r, 4) = std::uint8_t(r % 2 == 0 ? 5 : 6);
}

struct TEndlessCase {
  const char* name;
  int rowsInTable;
};

class EndlessPlayTest : public AutopilotTest, public ::testing::WithParamInterface<TEndlessCase> {};

TEST_P(EndlessPlayTest, AGameOverStartsTheNextGameWithNoKey) {
  for (int i = 1; i <= GetParam().rowsInTable; ++i) {
    TListItem row;
    row.Caption = std::to_string(i);
    row.SubItems = {"Old", std::to_string(1'000'000 - i)};
    row.SubItemImages = {-1, -1};
    Form().LV1->Items.push_back(row);
  }
  StartGame();
  Press('A');  // drops the first figure
  FillEntryColumn(Game());
  Advance(300);
  EXPECT_TRUE(Game().Playing) << "a new game runs";
  EXPECT_EQ(Text(Form().lbLi), "0");
  EXPECT_FALSE(Form().Label3->Visible());
  EXPECT_FALSE(Form().Edit1->Enabled());
  // Space was handled before the new game's notifications, so the start
  // ended its lock delay: the dropped figure locks on the next fall tick.
  EXPECT_GT(Game().Figure.Row, 10) << "its first figure was dropped";
  EXPECT_FALSE(Form().Timer3->Enabled());
  if (GetParam().rowsInTable < 30) {
    EXPECT_EQ(Form().LV1->Items.at(std::size_t(GetParam().rowsInTable)).SubItems.at(0),
              "AUTOPILOT");
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, EndlessPlayTest,
                         ::testing::Values(TEndlessCase{"EmptyTable", 0},
                                           TEndlessCase{"FullTable", 30}),
                         [](const auto& tc) { return std::string(tc.param.name); });

int ComputerResults(const TListView& table) {
  int count = 0;
  for (const TListItem& row : table.Items) count += row.SubItems.at(0) == "AUTOPILOT";
  return count;
}

// The computer plays on by itself; between moves the well is always sound
// and the score label follows the engine.
TEST_F(AutopilotTest, TheComputerPlaysAGameToItsEndAndStartsTheNext) {
  Press('A');
  for (int second = 0; second < 4 * 3600 && ComputerResults(*Form().LV1) < 1; ++second) {
    Advance(1000);
    ExpectWellAtRest("second " + std::to_string(second));
    ASSERT_TRUE(Game().Playing) << "second " << second;
    ASSERT_EQ(Text(Form().lbLi), std::to_string(Game().Score));
  }
  EXPECT_EQ(ComputerResults(*Form().LV1), 1) << "the game ended under the computer's name";
  EXPECT_TRUE(Game().Playing) << "and the next one runs";
}

}  // namespace
