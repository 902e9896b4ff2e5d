// The window's picture after start and the drawing of the well.
#include <algorithm>
#include <cstdint>
#include <fstream>

#include "form_fixture.h"
#include "toolkit/text_layout.h"
#include "window/geometry.h"

namespace {

using DrawingTest = FormFixture;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kStripGrey = 0x848284;  // RGB(132, 130, 132)

TEST_F(DrawingTest, StartPictureShowsBackgroundBlackWellAndBorderStrips) {
  Advance(1000);  // the fall tick redraws the empty well before any game
  struct Probe {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  const Probe probes[] = {
      {150, 100, kBackground, "background left of the well"},
      {kWellX, kWellY, kBlack, "well's top-left pixel"},
      {kWellX + 217, kWellY + 558, kBlack, "well's bottom-right pixel"},
      {kWellX + 100, kWellY + 300, kBlack, "inside the empty well"},
      {kWellX + 218, kWellY + 300, kBackground, "right of the well, inside the paint box"},
      {kWellX + 100, kWellY + 559, kBackground, "below the well, inside the paint box"},
      {kWellX - 1, kWellY + 300, kBackground, "left of the paint box"},
      {794, 300, kWhite, "right strip, outer line"},
      {795, 300, kStripGrey, "right strip, middle line"},
      {796, 300, kWhite, "right strip, inner line"},
      {3, 300, kWhite, "left strip, outer line"},
      {4, 300, kStripGrey, "left strip, middle line"},
      {400, 3, kWhite, "top strip, upper line"},
      {400, 4, kStripGrey, "top strip, middle line"},
      {400, 5, kWhite, "top strip, lower line"},
      {400, 595, kStripGrey, "bottom strip, middle line"},
      {400, 7, kBackground, "just inside the top strip"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << p.what << " (" << p.x << ", " << p.y << ")";
  }
}

TEST_F(DrawingTest, EachCellCodeIsPaintedInItsColourAtItsPlace) {
  struct Case {
    std::uint8_t code;
    int row, col;
    std::uint32_t rgb;
  };
  const Case cases[] = {
      {1, 1, 1, 0xFF0000},           {2, 5, 2, 0xFFFF00},  {3, 9, 3, 0x00FF00},
      {4, 12, 4, 0x00FFFF},          {5, 15, 5, 0x0000FF}, {6, 17, 6, 0xFF00FF},
      {cellMarked, 18, 7, 0xFFFFFF},
  };
  std::vector<TCell> cells;
  for (const Case& c : cases) cells.push_back({c.row, c.col, c.code});
  SetWell(cells);
  Advance(1000);

  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << int(c.code));
    // Cell (row, col) covers 30 x 30 pixels from x = 31 (col - 1) + 1, y = 31 (row - 1) + 1.
    const int left = kWellX + 31 * (c.col - 1) + 1;
    const int top = kWellY + 31 * (c.row - 1) + 1;
    EXPECT_EQ(Pixel(left, top), c.rgb);
    EXPECT_EQ(Pixel(left + 29, top + 29), c.rgb);
    EXPECT_EQ(Pixel(left - 1, top + 10), kBlack) << "the line left of the cell";
    EXPECT_EQ(Pixel(left + 30, top + 10), kBlack) << "the line right of the cell";
    EXPECT_EQ(Pixel(left + 10, top + 30), kBlack) << "the line below the cell";
  }
  EXPECT_EQ(CellPixel(2, 1), kBlack) << "an empty cell shows the black fill";
}

// The first picture a player sees, as a hash of its pixels (FNV-1a over the
// 0x00RRGGBB values, row by row): start-up may get faster, but its first
// frame must stay the same to the pixel. On a mismatch the picture is saved
// for a look.
TEST_F(DrawingTest, FirstFrameIsThePictureItHasAlwaysBeen) {
  constexpr std::uint64_t kFirstFrame = 0xb5326786b2206a6aULL;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      hash = (hash ^ Pixel(x, y)) * 0x100000001b3ULL;
    }
  }
  if (hash != kFirstFrame) {
    const std::string saved = ::testing::TempDir() + "vantrel_first_frame.png";
    Sim().SavePng(saved);
    ADD_FAILURE() << "first frame changed: hash 0x" << std::hex << hash << ", saved as " << saved;
  }
}

// At rest nothing changes on screen, so nothing is presented while the fall
// timer ticks on; in a game each tick that moves the figure is presented.
TEST_F(DrawingTest, ARestingWindowPresentsNothingAndARunningGameEachMove) {
  Advance(1000);
  int presents = Sim().PresentCount();
  Advance(10000);
  EXPECT_EQ(Sim().PresentCount(), presents) << "start screen";

  StartGame();
  presents = Sim().PresentCount();
  Advance(3000);
  EXPECT_GE(Sim().PresentCount(), presents + 3) << "a falling figure";

  Press('P');
  Advance(1000);
  presents = Sim().PresentCount();
  Advance(10000);
  EXPECT_EQ(Sim().PresentCount(), presents) << "a paused game";
}

TEST(WellGeometryTest, CellSizeFollowsThePaintBoxHeight) {
  struct Case {
    int height;
    TWellGeometry expected;
  };
  const Case cases[] = {
      {566, {30, 218, 559}},  // 565 / 18 = 31.39
      {541, {29, 211, 541}},  // 540 / 18 = 30 exactly
      {550, {29, 211, 541}},  // 549 / 18 = 30.5: the half goes to the even 30
      {568, {31, 225, 577}},  // 567 / 18 = 31.5: the half goes to the even 32
  };
  for (const Case& c : cases) {
    const TWellGeometry g = WellGeometry(c.height, 18, 7);
    EXPECT_EQ(g.CellSize, c.expected.CellSize) << "height " << c.height;
    EXPECT_EQ(g.WellWidth, c.expected.WellWidth) << "height " << c.height;
    EXPECT_EQ(g.WellHeight, c.expected.WellHeight) << "height " << c.height;
  }
}

TEST_F(DrawingTest, StartUpComputesTheWellFromThePaintBox) {
  EXPECT_EQ(Form().PB->Height(), 566);
  EXPECT_EQ(Form().CellSize, 30);
  EXPECT_EQ(Form().WellWidth, 218);
  EXPECT_EQ(Form().WellHeight, 559);
  EXPECT_EQ(Form().Width(), 800);
  EXPECT_EQ(Form().Height(), 600);
  EXPECT_TRUE(Game().Sound);
  EXPECT_FALSE(Game().Playing);
}

// The language switch walks the components in creation order and the painter
// stacks them in it: a component missing or out of place shows.
TEST_F(DrawingTest, ComponentsExistInTheirCreationOrder) {
  const char* const expected[] = {"PB",       "lbS",        "Label1",        "Label2",
                                  "lbLe",     "lbLi",       "Label4",        "Label5",
                                  "Label6",   "Label7",     "Image1",        "Image2",
                                  "Image3",   "Image4",     "Image5",        "Image6",
                                  "LBBonus",  "Label3",     "Label8",        "Label11",
                                  "ImageRus", "ImageEng",   "GB5",           "LV1",
                                  "LV2",      "Edit1",      "GBAbout",       "Image7",
                                  "LBAbout",  "Label10",    "Label9",        "ApplicationEvents1",
                                  "Timer1",   "PopupMenu1", "Erase_Results", "Timer3"};
  ASSERT_EQ(Form().ComponentCount(), int(std::size(expected)));
  for (int i = 0; i < Form().ComponentCount(); ++i) {
    EXPECT_EQ(Form().Components(i)->Name, expected[i]) << "component " << i;
  }
  ASSERT_EQ(Form().LV2->Items.size(), 12u);
  EXPECT_EQ(Form().LV2->Items[0].Caption, "  ENTER");
  EXPECT_EQ(Form().LV2->Items[11].SubItems.at(0), " -   AutoPilot  ON / OFF");
}

// The faces opened ahead of the start are all the window needs: a control
// whose font is missing from the list would open its face on the way to the
// first frame instead.
TEST_F(DrawingTest, EveryControlsFaceIsAmongThoseOpenedAhead) {
  const std::vector<TFontRequest> faces = WindowFaces();
  auto listed = [&](const TFont& font) {
    const TFontRequest want = FontRequest(font);
    return std::any_of(faces.begin(), faces.end(), [&](const TFontRequest& f) {
      return f.Family == want.Family && f.Pixels == want.Pixels && f.Bold == want.Bold &&
             f.Italic == want.Italic;
    });
  };
  EXPECT_TRUE(listed(Form().Font())) << "the form";
  for (int i = 0; i < Form().ComponentCount(); ++i) {
    const auto* control = dynamic_cast<const TControl*>(Form().Components(i));
    if (control == nullptr) continue;
    EXPECT_TRUE(listed(control->Font())) << control->Name;
  }
}

class DamagedResultsFileTest : public FormFixture {
  void BeforeStart() override { std::ofstream("vantrel2.rez", std::ios::binary) << "JUNK"; }
};

// A results file that cannot be read is reported, and the game can still be
// played: the place and the well geometry are set all the same.
TEST_F(DamagedResultsFileTest, StartUpGoesOnAfterAFailedRead) {
  ASSERT_FALSE(Sim().Boxes().empty()) << "the failure is reported";
  EXPECT_EQ(Game().Place, 1);
  EXPECT_EQ(Form().CellSize, 30);
  StartGame();
  EXPECT_TRUE(Game().Playing);
}

}  // namespace
