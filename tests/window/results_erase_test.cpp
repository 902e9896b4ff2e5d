// The erase command: the menu over the table, five questions, and the file.
#include <fstream>
#include <iterator>

#include "../results/results_fixture.h"
#include "form_fixture.h"
#include "results/results_file.h"

namespace {

// Drives the erase command with the mouse over a two-row results file and checks the table, the
// file and the message boxes. BeforeStart writes the file so that the window finds it;
// RightClickTable must then open the menu before ChooseErase can click in it. Answers have to be
// queued before ChooseErase, because the questions come up while it runs. FileBytes reads the file
// raw, so a change of a single byte shows.
std::string FileBytes() {
  std::ifstream in(kResultsFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inside LV1, which the layout puts at 552 to 753 across and 88 to 512 down.
constexpr int kTableX = 600;  // a point over the table
constexpr int kTableY = 200;

class EraseResults : public FormFixture {
 protected:
  void BeforeStart() override {
    TListView table{nullptr, "LV1", nullptr};
    testbytes::LayOutResultsTable(table);
    table.Items = {testbytes::ResultRow("1", {"Ann", "300"}),
                   testbytes::ResultRow("2", {"Bob", "200"})};
    WriteResults(table, kResultsFileName);
  }
  void RightClickTable() {
    Sim().Click(kTableX, kTableY, TSimButton::Right);
    Settle();
  }
  void ChooseErase() {
    const TRect r = Form().PopupMenu1->MenuRect();
    Sim().Click(r.Left + 10, r.Top + 8);
    Settle();
  }
};

TEST_F(EraseResults, MenuOpensOnlyForARightClickWithNoGameOrNameEntry) {
  Sim().Click(kTableX, kTableY);
  Settle();
  EXPECT_FALSE(Form().PopupMenu1->IsOpen()) << "left click";

  StartGame();
  RightClickTable();
  EXPECT_FALSE(Form().PopupMenu1->IsOpen()) << "during a game";

  // Stopping the game leads into the name entry, the next state in which the menu must stay shut.
  Game().StopGame();
  Settle();
  ASSERT_TRUE(Form().Edit1->Enabled());
  RightClickTable();
  EXPECT_FALSE(Form().PopupMenu1->IsOpen()) << "while a name is entered";

  Press(VK_RETURN);
  RightClickTable();
  EXPECT_TRUE(Form().PopupMenu1->IsOpen());
  const TRect r = Form().PopupMenu1->MenuRect();
  EXPECT_EQ(r.Left, kTableX);
  EXPECT_EQ(r.Top, kTableY);
}

TEST_F(EraseResults, NoAtAnyQuestionLeavesTableAndFile) {
  const std::string before = FileBytes();
  for (int yes = 0; yes < 5; ++yes) {
    SCOPED_TRACE(yes);
    const std::size_t shown = Sim().Boxes().size();
    // Each pass gives `yes` agreeing answers and then a refusal: with yes = 2 the third question
    // gets No, and three new boxes are expected.
    for (int i = 0; i < yes; ++i) Sim().AnswerNextBox(IDYES);
    Sim().AnswerNextBox(IDNO);
    RightClickTable();
    ChooseErase();
    ASSERT_EQ(Sim().Boxes().size(), shown + std::size_t(yes) + 1);
    EXPECT_EQ(Sim().Boxes().back().Type, MB_YESNO);
    EXPECT_EQ(Form().LV1->Items.size(), 2u);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Form().ConfirmingErase, 0);
  }
  const auto& boxes = Sim().Boxes();
  EXPECT_EQ(boxes[0].Text, "Do You want to erase ALL the Records?");
  EXPECT_EQ(boxes[0].Caption, "Answer fast!!!");
  // The last pass refused the fifth question, so the last box holds its text.
  EXPECT_EQ(boxes.back().Text, "Are You Crazy?");
  EXPECT_EQ(boxes.back().Caption, "...more than fast!!!");
}

TEST_F(EraseResults, FiveYesAnswersEraseTableAndFile) {
  Form().Label11Click(Form().Label11);  // Russian
  for (int i = 0; i < 5; ++i) Sim().AnswerNextBox(IDYES);
  RightClickTable();
  ChooseErase();
  const auto& boxes = Sim().Boxes();
  // Five questions and the closing message.
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes[0].Text, "Вы действительно хотите удалить все рекорды?");
  EXPECT_EQ(boxes[5].Type, MB_OK);
  EXPECT_EQ(boxes[5].Caption, "Ладно...");
  EXPECT_TRUE(boxes[5].Text.ends_with("в конце-концов...\r\nСпасибо большое!"));
  EXPECT_TRUE(Form().LV1->Items.empty());
  EXPECT_EQ(Game().Place, 1);
  EXPECT_EQ(Form().ConfirmingErase, 0);
  // The column widths stay in the file; only the rows are gone.
  EXPECT_EQ(FileBytes(), testbytes::ExpectedResultsFile(20, 111, 70, ""));

  RightClickTable();
  EXPECT_FALSE(Form().PopupMenu1->IsOpen()) << "an empty table offers no menu";
}

}  // namespace
