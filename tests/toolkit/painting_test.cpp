/*
 * Checks what reaches the simulated screen when the toolkit paints: colours, text placement,
 * stacking order and how much is presented. The tests change a control, let it repaint through the
 * loop or Update, and read pixels back from sim. Property changes wait for that repaint, whereas
 * drawing on a paint box's canvas shows at once. The last two tests use backends of their own, one
 * recording the presented rectangles and one lending the form its drawing memory, and so build
 * their form without the fixture.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// Must equal the colour the fixture gives its form, since the tests take it to mean bare form
// surface.
constexpr TColor kBackground = RGB(127, 128, 128);

class PaintingTest : public ToolkitTest {
 protected:
  // Pixels of colour c inside r on the simulated screen.
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    // Right and Bottom are exclusive. The colour goes through ToPixel because the screen holds
    // pixels, not TColor values.
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) n += sim.Pixel(x, y) == ToPixel(c) ? 1 : 0;
    }
    return n;
  }
  // Leftmost column inside r with a pixel of colour c, or -1.
  int FirstColumn(const TRect& r, TColor c) const {
    // Columns form the outer loop, so the first hit is the leftmost one, whichever row it is in.
    for (int x = r.Left; x < r.Right; ++x) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        if (sim.Pixel(x, y) == ToPixel(c)) return x;
      }
    }
    return -1;
  }
  TLabel* MakeLabel(const std::string& caption) {
    auto* label = new TLabel(form.get(), "Label1", form.get());
    // With AutoSize off the label keeps its 153 x 41 area whatever the caption, which the
    // alignment test needs for its column limits.
    label->AutoSize = false;
    label->Transparent = true;
    label->SetBounds(72, 438, 153, 41);
    TFont font;
    // A negative height asks for the height of the characters and not of the whole text cell, as
    // in Win32.
    font.Height = -29;
    font.Style = fsBold;
    font.Color = RGB(255, 254, 0);
    label->SetFont(font);
    label->SetCaption(caption);
    return label;
  }
};

TEST_F(PaintingTest, FormBackgroundAndARepaintAfterAChange) {
  EXPECT_EQ(sim.Pixel(400, 300), ToPixel(kBackground));
  // Taken as a baseline, because showing the form in SetUp has already presented something.
  const int before = sim.PresentCount();
  form->SetColor(clNavy);
  EXPECT_EQ(sim.Pixel(400, 300), ToPixel(kBackground));  // not before the loop runs
  Application->RunFor(0);
  EXPECT_EQ(sim.Pixel(400, 300), ToPixel(clNavy));
  EXPECT_EQ(sim.PresentCount(), before + 1);
  Application->RunFor(1000);  // nothing changed: nothing presented
  EXPECT_EQ(sim.PresentCount(), before + 1);
}

TEST_F(PaintingTest, UpdateRepaintsAtOnceAndLeavesNothingPending) {
  form->SetColor(clNavy);
  // Must also clear the pending repaint, or RunFor(0) below would present a second time.
  form->Update();
  EXPECT_EQ(sim.Pixel(400, 300), ToPixel(clNavy));
  const int presents = sim.PresentCount();
  Application->RunFor(0);
  EXPECT_EQ(sim.PresentCount(), presents);
}

TEST_F(PaintingTest, LabelTextIsDrawnInItsColourWithinItsBounds) {
  TLabel* label = MakeLabel("SCORE");
  Application->RunFor(0);
  const TRect r = label->WindowRect();
  // The limit of 50 asks for a visible amount of text without fixing the exact shape of the
  // glyphs.
  EXPECT_GT(Count(r, RGB(255, 254, 0)), 50);
  // Covers the whole width of the window above the label, where none of the text may spill.
  EXPECT_EQ(Count(TRect{0, 0, 800, r.Top}, RGB(255, 254, 0)), 0);
  EXPECT_EQ(sim.Pixel(r.Left, r.Bottom - 1), ToPixel(kBackground));  // transparent

  label->SetCaption("");
  Application->RunFor(0);
  EXPECT_EQ(Count(r, RGB(255, 254, 0)), 0);
}

TEST_F(PaintingTest, AlignmentPlacesTheText) {
  TLabel* label = MakeLabel("1");
  const TRect r = label->WindowRect();
  const TColor yellow = RGB(255, 254, 0);
  int left = 0, centre = 0, right = 0;
  for (auto [align, out] : {std::pair{taLeftJustify, &left}, std::pair{taCenter, &centre},
                            std::pair{taRightJustify, &right}}) {
    label->Alignment = align;
    // Requests a repaint for the new alignment. Without one, the screen would still show the text
    // where the previous pass put it.
    label->Invalidate();
    Application->RunFor(0);
    *out = FirstColumn(r, yellow);
  }
  // The label is 153 wide, so its middle is about 76 from the left edge. A centred digit starts a
  // little before that, between 60 and 80, and a right-aligned one within the last 30 columns.
  EXPECT_LT(left, r.Left + 10);
  EXPECT_GT(centre, r.Left + 60);
  EXPECT_LT(centre, r.Left + 80);
  EXPECT_GT(right, r.Right - 30);
}

TEST_F(PaintingTest, OpaqueLabelFillsItsRectangleAndAutoSizeFollowsTheText) {
  auto* label = new TLabel(form.get(), "LBBonus", form.get());
  label->SetBounds(56, 40, 194, 61);
  label->SetColor(clNavy);
  label->SetCaption("BONUS");
  const int wide = label->Width();
  label->SetCaption("B");
  // AutoSize is left on here, so the width follows the caption and not the 194 given to SetBounds.
  EXPECT_LT(label->Width(), wide);
  EXPECT_GT(label->Height(), 0);
  Application->RunFor(0);
  EXPECT_EQ(Count(label->WindowRect(), clNavy) + Count(label->WindowRect(), clBlack) > 0, true);
  EXPECT_EQ(sim.Pixel(56, 40), ToPixel(clNavy));

  // A right-aligned label keeps its right edge.
  auto* link = new TLabel(form.get(), "Label9", form.get());
  link->Alignment = taRightJustify;
  link->SetBounds(171, 32, 99, 16);
  link->SetCaption("me@example.org");
  // The right edge was set to 171 + 99 = 270. The width now follows the text, so Left has to move
  // for the sum to stay the same.
  EXPECT_EQ(link->Left() + link->Width(), 270);
}

TEST_F(PaintingTest, AcceleratorMarksAreNotDrawnUnlessTurnedOff) {
  TLabel* label = MakeLabel("&&");
  label->Alignment = taLeftJustify;
  Application->RunFor(0);
  const int one = Count(label->WindowRect(), RGB(255, 254, 0));
  label->ShowAccelChar = false;
  label->Invalidate();
  Application->RunFor(0);
  const int two = Count(label->WindowRect(), RGB(255, 254, 0));
  EXPECT_GT(one, 0);
  // With marks on, "&&" draws one ampersand; with them off it draws both. That should double the
  // pixels, and asking for more than one and a half times leaves some slack.
  EXPECT_GT(two, one * 3 / 2);
}

TEST_F(PaintingTest, PaintBoxDrawingShowsAtOnceAndPaintingOrderHolds) {
  auto* pb = new TPaintBox(form.get(), "PB", form.get());
  pb->SetBounds(290, 19, 225, 566);
  auto* over = MakeLabel("GAME OVER");
  over->SetBounds(316, 112, 169, 145);
  // Runs as part of the form's painting, so the black comes back with each repaint. It fills 218 x
  // 559 of the box's 225 x 566, in the box's own coordinates.
  form->OnPaint = [&](TObject*) { pb->Canvas().PatBltBlackness(TRect{0, 0, 218, 559}); };
  Application->RunFor(0);
  EXPECT_EQ(sim.Pixel(290, 19), ToPixel(clBlack));
  // Column 220 of the paint box lies past the 218 blackened ones.
  EXPECT_EQ(sim.Pixel(290 + 220, 19 + 10), ToPixel(kBackground));  // outside the picture
  EXPECT_GT(Count(over->WindowRect(), RGB(255, 254, 0)), 0);       // the label over the well

  // Drawn from a handler: on screen before the loop runs again.
  TBitmap cell(30, 30);
  cell.Canvas().BrushColor = RGB(255, 0, 0);
  cell.Canvas().FillRect(TRect{0, 0, 30, 30});
  pb->Canvas().Draw(1, 1, cell);
  EXPECT_EQ(sim.Pixel(291, 20), ToPixel(RGB(255, 0, 0)));
  // The cell drawn at (1, 1) covers window columns 291 to 320, so column 321 must still be black.
  EXPECT_EQ(sim.Pixel(291 + 30, 20), ToPixel(clBlack));
}

// Drawing on a paint box presents what changed and nothing else: the same
// picture drawn again presents nothing, and a change in one row presents
// that row only.
TEST_F(PaintingTest, PaintBoxDrawingPresentsOnlyTheRowsThatChange) {
  auto* pb = new TPaintBox(form.get(), "PB", form.get());
  pb->SetBounds(290, 19, 225, 566);
  Application->RunFor(0);
  TBitmap picture(60, 60);
  picture.Canvas().BrushColor = clBlack;
  picture.Canvas().FillRect(TRect{0, 0, 60, 60});
  // Brings surface and screen in line with the picture, which makes the count taken next a
  // baseline.
  pb->Canvas().Draw(0, 0, picture);
  const int presents = sim.PresentCount();

  pb->Canvas().Draw(0, 0, picture);
  EXPECT_EQ(sim.PresentCount(), presents) << "an unchanged picture is not presented";

  // Row 29 already holds its new pixels off screen, so presenting it would show.
  picture.Canvas().BrushColor = RGB(0, 255, 0);
  picture.Canvas().FillRect(TRect{0, 29, 60, 30});
  // Writes the green row straight into the form's surface, in window coordinates and without
  // presenting it. When the picture is drawn, this row compares equal, so the screen must go on
  // showing black there.
  form->Surface().Canvas().BrushColor = RGB(0, 255, 0);
  form->Surface().Canvas().FillRect(TRect{290, 19 + 29, 350, 19 + 30});
  picture.Canvas().BrushColor = RGB(255, 0, 0);
  // Ten red pixels in row 30 are the only difference left between the picture and the surface,
  // which is why a single present is expected.
  picture.Canvas().FillRect(TRect{10, 30, 20, 31});
  pb->Canvas().Draw(0, 0, picture);
  EXPECT_EQ(sim.PresentCount(), presents + 1);
  EXPECT_EQ(sim.Pixel(290 + 10, 19 + 30), ToPixel(RGB(255, 0, 0)));
  EXPECT_EQ(sim.Pixel(290 + 10, 19 + 29), ToPixel(clBlack)) << "an unchanged row is presented";
}

TEST_F(PaintingTest, ListViewHighlightsTheSelectedRowAlsoWhenDisabled) {
  auto* lv = new TListView(form.get(), "LV1", form.get());
  lv->SetBounds(552, 88, 201, 424);
  lv->SetColor(RGB(212, 208, 200));
  lv->SetEnabled(false);
  lv->Columns = {{"N", 25, taLeftJustify}, {"Name", 105, taLeftJustify}, {"Score", 71, taCenter}};
  for (int i = 1; i <= 3; ++i) {
    TListItem item;
    item.Caption = std::to_string(i);
    item.SubItems = {"Name", "100"};
    lv->Items.push_back(item);
  }
  lv->Selected = 1;
  lv->Changed();
  Application->RunFor(0);
  const TRect r = lv->WindowRect();
  // The selected row spans the width; the others show the list's colour.
  const int rows = Count(TRect{r.Left + 3, r.Top, r.Left + 4, r.Bottom}, clHighlight);
  // The strip is one pixel wide, so the count is the height of the highlight. The limits accept a
  // plausible row height and rule out a list that is highlighted all over.
  EXPECT_GT(rows, 8);
  EXPECT_LT(rows, 30);
  EXPECT_EQ(Count(TRect{r.Right - 4, r.Top, r.Right - 3, r.Bottom}, clHighlight), rows);
  // At least 300 of the list's 424 rows' worth of pixels must keep its own colour, although it is
  // disabled.
  EXPECT_GT(Count(r, RGB(212, 208, 200)), 201 * 300);
}

TEST_F(PaintingTest, ChildrenPaintInsideTheirParentAboveIt) {
  auto* gb = new TGroupBox(form.get(), "GBAbout", form.get());
  gb->SetBounds(256, 232, 289, 165);
  gb->SetColor(clNavy);
  auto* img = new TImage(form.get(), "Image7", gb);
  // The parent is the group box, so these bounds are relative to it: (18, 30) appears in the
  // window at 256 + 18 = 274 and 232 + 30 = 262.
  img->SetBounds(18, 30, 33, 33);
  img->Picture.SetSize(32, 32);
  img->Picture.Canvas().BrushColor = RGB(0, 200, 0);
  img->Picture.Canvas().FillRect(TRect{0, 0, 32, 32});
  Application->RunFor(0);
  EXPECT_EQ(sim.Pixel(256 + 18, 232 + 30), 0x00C800u);
  EXPECT_EQ(sim.Pixel(256 + 100, 232 + 100), ToPixel(clNavy));

  // Hiding the parent must take the image off the screen too, though the image itself is not
  // hidden.
  gb->Hide();
  Application->RunFor(0);
  EXPECT_EQ(sim.Pixel(256 + 18, 232 + 30), ToPixel(kBackground));
}

TEST_F(PaintingTest, StretchedPictureFillsItsBounds) {
  auto* strip = new TImage(form.get(), "Image5", form.get());
  strip->SetBounds(8, 3, 783, 3);
  strip->Stretch = true;
  strip->Picture.SetSize(1, 3);
  // The picture is one column of three pixels, so index 1 is the middle row. The rows above and
  // below are left as SetSize made them and are expected to be white.
  strip->Picture.Pixels()[1] = 0x848284;
  Application->RunFor(0);
  EXPECT_EQ(sim.Pixel(8, 3), 0xFFFFFFu);
  EXPECT_EQ(sim.Pixel(790, 4), 0x848284u);
  EXPECT_EQ(sim.Pixel(790, 5), 0xFFFFFFu);
  // The strip covers columns 8 to 8 + 783 - 1 = 790, so 791 is the first one outside it.
  EXPECT_EQ(sim.Pixel(791, 4), ToPixel(kBackground));
}

// Remembers every rectangle handed to the screen.
class TRecordingBackend : public TSimBackend {
 public:
  void Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
               int h) override {
    // Turns position and size into a rectangle with exclusive right and bottom edges. The base
    // class still does the presenting, so Pixel keeps reading a real screen.
    shown.push_back(TRect{x, y, x + w, y + h});
    TSimBackend::Present(pixels, width, height, x, y, w, h);
  }
  std::vector<TRect> shown;
};

bool Within(const TRect& inner, const TRect& outer) {
  // Shared edges are allowed, so a rectangle lies within itself.
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// A repaint hands the screen only what changed, so the screen must still be
// whole: a label that grows, shrinks or goes shows its new text and none of
// the old; a window shown again is presented all.
TEST(PresentedAreaTest, ARepaintPresentsWhatChangedAndTheScreenStaysWhole) {
  // Declared before the form, so it is destroyed after it and the form has a backend for its whole
  // life.
  TRecordingBackend sim;
  Application->Initialize();
  TForm form("Form1");
  form.SetBounds(0, 0, 800, 600);
  form.SetColor(kBackground);
  auto* label = new TLabel(&form, "lbLi", &form);
  label->SetBounds(100, 100, 10, 10);
  TFont font;
  font.Height = -29;
  font.Color = RGB(255, 254, 0);
  label->SetFont(font);
  label->SetCaption("1");
  Application->RunFor(0);
  const auto yellow = [&](const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) n += sim.Pixel(x, y) == ToPixel(RGB(255, 254, 0));
    }
    return n;
  };

  struct TStep {
    const char* caption;
    bool visible;
  };
  // The steps act on one label in turn: it grows from "1" to "12345", shrinks to "7" and is then
  // hidden. Each step starts from what the last one left on the screen.
  for (const TStep& step : {TStep{"12345", true}, TStep{"7", true}, TStep{"7", false}}) {
    SCOPED_TRACE(std::string(step.caption) + (step.visible ? "" : ", hidden"));
    const TRect before = label->WindowRect();
    // Forgets earlier presents, so the single entry expected below means that the caption and
    // visibility changes were presented together.
    sim.shown.clear();
    label->SetCaption(step.caption);
    label->SetVisible(step.visible);
    form.Update();
    const TRect after = label->WindowRect();
    // The smallest rectangle around the label's old and new places. The old one has to be
    // included, because text left there by a longer caption must be erased.
    const TRect both{std::min(before.Left, after.Left), std::min(before.Top, after.Top),
                     std::max(before.Right, after.Right), std::max(before.Bottom, after.Bottom)};
    ASSERT_EQ(sim.shown.size(), 1u);
    EXPECT_TRUE(Within(sim.shown[0], both)) << "more than the label was presented";
    // Nothing yellow is left outside the label as it is now.
    const int inside = step.visible ? yellow(after) : 0;
    // Counts over the whole window, so a remnant of the old text anywhere outside the label makes
    // the two numbers differ.
    EXPECT_EQ(yellow(TRect{0, 0, 800, 600}), inside);
    if (step.visible) {
      EXPECT_GT(inside, 20);
    }
  }

  sim.shown.clear();
  // No control has changed, yet the whole window must be handed over again, since the screen may
  // no longer hold it.
  MessageQueue().InvalidateWindow(form.Handle());  // as when the window is exposed
  Application->RunFor(0);
  ASSERT_EQ(sim.shown.size(), 1u);
  EXPECT_EQ(sim.shown[0].Width(), 800);
  EXPECT_EQ(sim.shown[0].Height(), 600);
}

// Like the real backend at the window's natural size, it lends the window's
// own picture; a change of the window's size moves that to fresh memory.
class TLendingBackend : public TSimBackend {
 public:
  std::uint32_t* WindowPixels(int width, int height) override {
    // Lends memory for the 800 x 600 window only; null for another size means there is nothing to
    // lend.
    return width == 800 && height == 600 ? memory_[current_].data() : nullptr;
  }
  void Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
               int h) override {
    // Comparing addresses shows whether the form presents from the lent picture itself or from
    // some other memory.
    if (pixels == memory_[current_].data()) ++lentPresents_;
    TSimBackend::Present(pixels, width, height, x, y, w, h);
  }
  void MoveToFreshMemory() {
    // XOR with 1 switches between the two pictures. The one switched to is filled with kFresh, so
    // pixels that nobody composed can be recognised.
    current_ ^= 1;
    std::fill(memory_[current_].begin(), memory_[current_].end(), kFresh);
  }
  // Reads the memory being lent, not the screen, at row * 800 + column.
  std::uint32_t At(int x, int y) const { return memory_[current_][std::size_t(y) * 800 + x]; }
  int LentPresents() const { return lentPresents_; }
  static constexpr std::uint32_t kFresh = 0x123456;

 private:
  // Two separate buffers, so that a switch changes the address handed out as well as the contents.
  std::vector<std::uint32_t> memory_[2] = {std::vector<std::uint32_t>(800 * 600, kFresh),
                                           std::vector<std::uint32_t>(800 * 600, kFresh)};
  int current_ = 0;
  int lentPresents_ = 0;
};

// The form composes in the picture the backend lends and presents it from
// there; drawing on fresh memory composes the whole window first, so no
// part of it shows what the memory held before.
TEST(LentPictureTest, FormComposesInTheLentPictureAndWholeInFreshMemory) {
  TLendingBackend sim;
  Application->Initialize();
  TForm form("Form1");
  form.SetBounds(0, 0, 800, 600);
  form.SetColor(kBackground);
  auto* pb = new TPaintBox(&form, "PB", &form);
  pb->SetBounds(290, 19, 225, 566);
  Application->RunFor(0);
  EXPECT_EQ(sim.At(5, 5), ToPixel(kBackground));
  EXPECT_GT(sim.LentPresents(), 0);

  sim.MoveToFreshMemory();
  // Taken after the switch, so the growth checked below has to come from presents made out of the
  // new memory.
  const int presents = sim.LentPresents();
  pb->Canvas().BrushColor = clBlack;
  // Touches only 10 x 10 pixels at (290, 19) in the window. The points (5, 5) and (799, 599) lie
  // far outside, so they can show the background only if the whole window was composed first.
  pb->Canvas().FillRect(TRect{0, 0, 10, 10});
  EXPECT_EQ(sim.At(5, 5), ToPixel(kBackground)) << "only the part drawn was composed";
  EXPECT_EQ(sim.At(799, 599), ToPixel(kBackground));
  EXPECT_GT(sim.LentPresents(), presents);
  // The same point on the simulated screen, to go with the check of the lent memory above.
  EXPECT_EQ(sim.Pixel(5, 5), ToPixel(kBackground));
}

}  // namespace
