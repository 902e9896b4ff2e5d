// The about panel: F1 opens it and pauses, any key closes it and gives the
// player's own pause back; its two links and the hover styles of the labels.
#include <string>

#include "form_fixture.h"
#include "window/settings.h"

namespace {

using AboutTest = FormFixture;

// Points inside the labels, in window coordinates (the links lie in GBAbout).
constexpr int kMailX = 256 + 171 + 10, kMailY = 232 + 32 + 8;
// Both links share the panel's offset (256, 232); adding the label's place and a few pixels inward
// gives (512, 288) here and (437, 272) for the e-mail link.
constexpr int kWebX = 256 + 136 + 120, kWebY = 232 + 48 + 8;
// No panel offset here: this label sits directly in the window, so it can be hovered with the
// panel open or closed.
constexpr int kLanguageX = 18 + 10, kLanguageY = 30 + 8;
constexpr int kNowhereX = 400, kNowhereY = 5;

TEST_F(AboutTest, F1OpensAndPausesAnyKeyClosesAndResumes) {
  for (const int closingKey : {VK_F1, VK_SPACE, int('Q')}) {
    SCOPED_TRACE(closingKey);
    // The framework sets the fixture up once per test, so each key gets its fresh window and game
    // by hand; the last one is left to the framework's own TearDown.
    TearDown();
    SetUp();
    StartGame();
    Press(VK_F1);
    EXPECT_TRUE(Form().GBAbout->Visible());
    EXPECT_TRUE(Game().Paused);
    // The panel pauses through Paused alone. UserPaused keeps the player's own choice, which
    // closing the panel goes back to.
    EXPECT_EQ(Form().UserPaused, 0);
    // Press lets no virtual time pass, so a changed row could only come from the key itself, such
    // as Space dropping the figure.
    const std::uint8_t row = Game().Figure.Row;
    Press(closingKey);
    EXPECT_FALSE(Form().GBAbout->Visible());
    EXPECT_FALSE(Game().Paused);
    EXPECT_TRUE(Game().Playing) << "the closing key does nothing else";
    EXPECT_FALSE(Sim().Closed());
    EXPECT_EQ(Game().Figure.Row, row);
  }
}

// Regression: the fall tick draws the well straight onto the window, and used
// to paint it over the panel, which lies partly over the well.
TEST_F(AboutTest, ThePanelStaysAboveTheWellWhileTheFallTickDraws) {
  Press(VK_F1);
  Advance(2500);
  // The well covers x 290 to 507 and y 19 to 577, so both points lie in it: this one under the
  // panel, the next one outside it.
  EXPECT_EQ(Sim().Pixel(300, 370), ToPixel(clNavy));
  EXPECT_EQ(Sim().Pixel(400, 500), ToPixel(clBlack)) << "the well around the panel";
}

TEST_F(AboutTest, PlayersPauseSurvivesThePanel) {
  StartGame();
  Press('P');
  Press(VK_F1);
  Press(VK_F1);
  // Closing the panel must not simply clear Paused: P had set UserPaused to 1 before the panel
  // opened.
  EXPECT_TRUE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 1);
}

TEST_F(AboutTest, WithNoGameThePanelChangesNothingElse) {
  Press(VK_F1);
  EXPECT_TRUE(Form().GBAbout->Visible());
  Press(VK_F1);
  EXPECT_FALSE(Form().GBAbout->Visible());
  EXPECT_FALSE(Game().Playing);
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Form().UserPaused, 0);
}

TEST_F(AboutTest, ReturningToTheWindowResumesTheGameWithThePanelOpen) {
  StartGame();
  Press(VK_F1);
  Sim().Deactivate();
  Settle();
  Sim().Activate();
  Settle();
  // The return goes by the player's own pause, which is 0 here, and not by the panel still being
  // open.
  EXPECT_FALSE(Game().Paused);
  EXPECT_TRUE(Form().GBAbout->Visible());
}

TEST_F(AboutTest, LinksHandTheExactStringsToTheOpener) {
  Press(VK_F1);
  Sim().Click(kMailX, kMailY);
  Sim().Click(kWebX, kWebY);
  Settle();
  // Stops the test here if a click was lost, because the lines below index both entries.
  ASSERT_EQ(Sim().Links().size(), 2u);
  EXPECT_EQ(Sim().Links()[0].Verb, "");
  EXPECT_EQ(Sim().Links()[0].Url,
            std::string("mailto:") + settings::kAuthorEmail + "?subject=VANTREL2");
  EXPECT_EQ(Sim().Links()[1].Verb, "open");
  EXPECT_EQ(Sim().Links()[1].Url, settings::kAuthorWeb);
  EXPECT_TRUE(Form().GBAbout->Visible()) << "a click is not a key";
}

TEST_F(AboutTest, LabelsLookLikeLinksWhileThePointerIsOverThem) {
  struct Case {
    const char* what;
    // A pointer to member, so the table names a label without a window; it is resolved against the
    // current form inside the loop.
    TLabel* TForm1::*label;
    int x, y;
    TFontStyles resting;
  };
  const Case cases[] = {
      {"e-mail", &TForm1::Label9, kMailX, kMailY, fsBold | fsItalic},
      {"web", &TForm1::Label10, kWebX, kWebY, fsBold | fsItalic},
      {"language", &TForm1::Label11, kLanguageX, kLanguageY, fsItalic},
  };
  Press(VK_F1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLabel* label = Form().*c.label;
    EXPECT_EQ(label->Font().Style, c.resting);
    Sim().MoveMouse(c.x, c.y);
    Settle();
    EXPECT_EQ(label->Font().Style, c.resting | fsUnderline);
    Sim().MoveMouse(c.x + 1, c.y);  // set again on every movement
    Settle();
    EXPECT_EQ(label->Font().Style, c.resting | fsUnderline);
    Sim().MoveMouse(kNowhereX, kNowhereY);
    Settle();
    EXPECT_EQ(label->Font().Style, c.resting);
  }
}

TEST_F(AboutTest, LanguageLabelLosesItsUnderlineAfterASwitch) {
  // The underline comes from pointer movement, so the pointer is brought over the label before the
  // click.
  Sim().MoveMouse(kLanguageX, kLanguageY);
  Sim().Click(kLanguageX, kLanguageY);
  Settle();
  ASSERT_EQ(Form().Label11->Caption(), "ENGLISH");
  // The pointer has not left the label, so the switch of caption must keep the hover style until
  // the move below.
  EXPECT_EQ(Form().Label11->Font().Style, fsItalic | fsUnderline);
  Sim().MoveMouse(kNowhereX, kNowhereY);
  Settle();
  EXPECT_EQ(Form().Label11->Font().Style, fsItalic);
}

}  // namespace
