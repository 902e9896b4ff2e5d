// The window's activation: the player's game pauses while the window is
// inactive, and the taskbar entry is disguised as "Reports".
#include <vector>

#include "form_fixture.h"

namespace {

// What is running when the window loses activation; this decides whether the game pauses and
// whether it resumes.
enum class TSetUp { NoGame, PlayersGame, PausedWithP, ComputersGame };

class ActivationTest : public FormFixture {
 protected:
  // Expects a freshly started window, since the keys act on the state they find: A, for instance,
  // starts a game only because none is running.
  void Prepare(TSetUp setUp) {
    switch (setUp) {
      case TSetUp::NoGame: break;
      case TSetUp::PlayersGame: StartGame(); break;
      case TSetUp::PausedWithP:
        StartGame();
        Press('P');
        break;
      case TSetUp::ComputersGame: Press('A'); break;
    }
  }
};

std::vector<std::uint32_t> PixelsOf(const TBitmap& picture) {
  // Two pointers in the braces select the vector's range constructor, so this copies width times
  // height pixels and pictures compare by content.
  return {picture.Pixels(), picture.Pixels() + picture.Width() * picture.Height()};
}

TEST_F(ActivationTest, PauseRules) {
  struct Case {
    const char* what;
    TSetUp setUp;
    bool pausedWhileAway;
    bool pausedOnReturn;
  };
  const Case cases[] = {
      {"no game", TSetUp::NoGame, false, false},
      {"player's game", TSetUp::PlayersGame, true, false},
      {"paused with P", TSetUp::PausedWithP, true, true},
      {"computer's game", TSetUp::ComputersGame, false, false},
  };
  // Four states times two ways of coming back make eight runs, each on a new window so that no
  // pause carries over.
  for (const bool byClick : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (byClick ? ", back by click" : ", back by keyboard"));
      TearDown();
      SetUp();
      Prepare(c.setUp);
      // Taken before the window is left: 1 after P, 0 for a game nobody paused.
      const std::uint8_t userPaused = Form().UserPaused;
      Sim().Deactivate();
      Settle();
      EXPECT_EQ(Game().Paused, c.pausedWhileAway);
      Sim().Activate(byClick);
      Settle();
      EXPECT_EQ(Game().Paused, c.pausedOnReturn);
      EXPECT_EQ(Form().UserPaused, userPaused) << "activation never touches the player's pause";
    }
  }
}

TEST_F(ActivationTest, TitleAndIconFollowTheActivation) {
  // If the two pictures were equal, the icon checks below could not tell the disguise from the
  // normal icon.
  ASSERT_NE(PixelsOf(Form().Image1->Picture), PixelsOf(Form().Image2->Picture));
  Sim().Deactivate();
  Settle();
  EXPECT_EQ(Sim().Title(), "Reports");
  EXPECT_EQ(Sim().Icon(), PixelsOf(Form().Image2->Picture));
  // The pixel list is flat and carries no shape: 16 x 32 and 32 x 16 give the same length, so the
  // width is checked too.
  EXPECT_EQ(Sim().IconWidth(), Form().Image2->Picture.Width());
  Sim().Activate();
  Settle();
  EXPECT_EQ(Sim().Title(), "Vantrel II");
  EXPECT_EQ(Sim().Icon(), PixelsOf(Form().Image1->Picture));
  EXPECT_EQ(Sim().IconWidth(), Form().Image1->Picture.Width());
}

TEST_F(ActivationTest, EscMinimisesIntoTheDisguise) {
  StartGame();
  Press(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Sim().Title(), "Reports");
  EXPECT_TRUE(Game().Paused);
  // Still 0, so the pause counts as the window's and not as the player's.
  EXPECT_EQ(Form().UserPaused, 0);
}

TEST_F(ActivationTest, MinimisedFlagChangesNothing) {
  StartGame();
  Press('F');
  // The state is recorded after F has been handled, so the comparisons below show only what the
  // deactivation does.
  const std::string title = Sim().Title();
  const std::vector<std::uint32_t> icon = Sim().Icon();
  const TDisplayMode mode = Sim().CurrentMode();
  Sim().Deactivate(true);
  Settle();
  EXPECT_EQ(Sim().Title(), title);
  EXPECT_EQ(Sim().Icon(), icon);
  EXPECT_EQ(Sim().CurrentMode(), mode);
  // A plain Deactivate pauses a player's game; with the flag set it must run on.
  EXPECT_FALSE(Game().Paused);
}

}  // namespace
