/*
 * Checks which control a simulated mouse event ends up with, and how popup menus open, close and
 * fit into the window. SetUp lays a list view exactly over a group box and puts a label elsewhere;
 * handlers on these and on the form write to one log, with the control's name and, for releases,
 * the position relative to it. Mouse events are given in window coordinates and take effect when
 * RunFor(0) runs the loop, while menus are opened at screen coordinates.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

class MouseTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A group box with a disabled list view exactly on top of it, and a
    // label elsewhere.
    box = new TGroupBox(form.get(), "GB5", form.get());
    box->SetBounds(552, 88, 201, 424);
    list = new TListView(form.get(), "LV1", form.get());
    list->SetBounds(552, 88, 201, 424);
    label = new TLabel(form.get(), "Label11", form.get());
    label->AutoSize = false;
    label->SetBounds(18, 30, 63, 18);
    for (TControl* c : std::initializer_list<TControl*>{box, list, label, form.get()}) {
      // c is captured by value, so each handler keeps naming its own control after the loop has
      // moved on.
      c->OnClick = [this, c](TObject*) { log.push_back(c->Name + ":click"); };
      c->OnMouseUp = [this, c](TObject*, TMouseButton b, TShiftState, int x, int y) {
        log.push_back(c->Name + ":up" + (b == mbRight ? "R" : "L") + ":" + std::to_string(x) + "," +
                      std::to_string(y));
      };
      c->OnMouseLeave = [this, c](TObject*) { log.push_back(c->Name + ":leave"); };
    }
  }
  std::vector<std::string> log;
  TGroupBox* box = nullptr;
  TListView* list = nullptr;
  TLabel* label = nullptr;
};

TEST_F(MouseTest, ClickGoesToTheTopmostEnabledControl) {
  struct Case {
    bool listEnabled;
    std::string expected;
  };
  // Both controls share the same bounds, so either one reports 562 - 552 = 10 and 108 - 88 = 20. A
  // right click logs the release but no click.
  for (const Case& c : {Case{true, "LV1:upR:10,20"}, Case{false, "GB5:upR:10,20"}}) {
    log.clear();
    list->SetEnabled(c.listEnabled);
    sim.Click(562, 108, TSimButton::Right);
    Application->RunFor(0);
    EXPECT_EQ(log, std::vector<std::string>{c.expected});
  }
}

TEST_F(MouseTest, WindowedControlsLieAboveLabels) {
  // A label created later, under the group box, still lies beneath it.
  auto* hidden = new TLabel(form.get(), "Under", form.get());
  hidden->SetBounds(560, 100, 20, 20);
  list->SetEnabled(false);
  // The point lies inside the new label, the group box and the list. The disabled list is passed
  // over, and the group box wins although the label was created later.
  EXPECT_EQ(form->ControlAt(565, 105), box);
  EXPECT_EQ(form->ControlAt(25, 35), label);
  EXPECT_EQ(form->ControlAt(5, 5), form.get());
  label->Hide();
  EXPECT_EQ(form->ControlAt(25, 35), form.get());
}

TEST_F(MouseTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  sim.MouseDown(20, 35);
  sim.MouseUp(20, 35);
  sim.MouseDown(20, 35);
  // In the label's own coordinates this lies at 300 - 18 = 282 and 300 - 30 = 270, far outside its
  // 63 x 18 area.
  sim.MouseUp(300, 300);
  Application->RunFor(0);
  // The release away from the label still goes to it, without a click.
  EXPECT_EQ(log,
            (std::vector<std::string>{"Label11:upL:2,5", "Label11:click", "Label11:upL:282,270"}));
}

TEST_F(MouseTest, LeavingAControlTellsItOnce) {
  int moves = 0;
  label->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
  sim.MoveMouse(20, 35);
  sim.MoveMouse(21, 36);
  // This move leaves the label and raises the event. The next one stays on the form and must not
  // raise it again.
  sim.MoveMouse(300, 300);
  sim.MoveMouse(301, 300);
  Application->RunFor(0);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(log, std::vector<std::string>{"Label11:leave"});
}

TEST_F(MouseTest, PopupMenuRunsTheClickedItemAndClosesOnAClickElsewhere) {
  TPopupMenu menu(form.get(), "PopupMenu1");
  auto* item = new TMenuItem(&menu, "Erase_Results");
  item->Caption = "Erase All Records...";
  menu.Items.push_back(item);
  int clicked = 0;
  item->OnClick = [&](TObject*) { ++clicked; };

  const TScreenPoint origin = sim.WindowPosition();
  // Popup takes screen coordinates, so the window's origin is added. MenuRect answers in window
  // coordinates, hence the plain 600 and 200 below.
  menu.Popup(origin.X + 600, origin.Y + 200);
  ASSERT_TRUE(menu.IsOpen());
  const TRect r = menu.MenuRect();
  EXPECT_EQ(r.Left, 600);
  EXPECT_EQ(r.Top, 200);
  sim.Click(10, 10);  // elsewhere: closes; the press that closed it makes no click
  Application->RunFor(0);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(log, std::vector<std::string>{"Form1:upL:10,10"});

  menu.Popup(origin.X + 600, origin.Y + 200);
  // r comes from the first opening and still holds, because the menu opens at the same point
  // again.
  sim.Click(r.Left + 10, r.Top + 8);
  Application->RunFor(0);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(clicked, 1);

  // Only 10 pixels from the right and bottom edges, so the menu has to be moved back to fit.
  menu.Popup(origin.X + 790, origin.Y + 590);  // kept inside the window
  EXPECT_LE(menu.MenuRect().Right, 800);
  EXPECT_LE(menu.MenuRect().Bottom, 600);
  sim.PressKey(VK_ESCAPE);
  Application->RunFor(0);
  EXPECT_FALSE(menu.IsOpen());
}

// Regression: a menu opened near the right edge must show its whole frame,
// also with the wider Russian caption that pushes it left.
TEST_F(MouseTest, PopupMenuNearTheEdgesIsDrawnWhollyInsideTheWindow) {
  struct TCase {
    std::string Caption;
    int X, Y;
  };
  const std::vector<TCase> cases = {
      {"Erase All Records...", 650, 300},
      {Cp1251("Удалить все рекорды..."), 650, 300},
      {"Erase All Records...", 799, 599},
      {Cp1251("Удалить все рекорды..."), 0, 0},
  };
  constexpr std::uint32_t kFrameGray = 0x808080;
  TPopupMenu menu(form.get(), "PopupMenu1");
  auto* item = new TMenuItem(&menu, "Erase_Results");
  menu.Items.push_back(item);
  // Moves the window away from the screen's origin, so that mixing up screen and window
  // coordinates would put the menu in the wrong place.
  sim.SetWindowPosition(112, 84);
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Caption) + " at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    item->Caption = c.Caption;
    menu.Popup(112 + c.X, 84 + c.Y);
    Application->RunFor(0);
    const TRect r = menu.MenuRect();
    ASSERT_GE(r.Left, 0);
    ASSERT_GE(r.Top, 0);
    ASSERT_LE(r.Right, 800);
    ASSERT_LE(r.Bottom, 600);
    // As near the click as fits: at it, or against the edge it would cross.
    EXPECT_EQ(r.Left, std::min(c.X, 800 - r.Width()));
    EXPECT_EQ(r.Top, std::min(c.Y, 600 - r.Height()));
    int frame = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      frame += sim.Pixel(r.Left, y) == kFrameGray;
      frame += sim.Pixel(r.Right - 1, y) == kFrameGray;
    }
    for (int x = r.Left; x < r.Right; ++x) {
      frame += sim.Pixel(x, r.Top) == kFrameGray;
      frame += sim.Pixel(x, r.Bottom - 1) == kFrameGray;
    }
    // Each corner is counted twice, once in a column and once in a row, so a complete frame gives
    // the full sum with nothing subtracted.
    EXPECT_EQ(frame, 2 * r.Height() + 2 * r.Width()) << "frame pixels drawn";
    menu.CloseMenu();
  }
}

}  // namespace
