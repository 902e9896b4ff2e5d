// Full-screen mode: the display switched to 800 x 600 at 16 bits with the
// rate fallback, the scaled picture where the display has no such mode, and
// the desktop's mode and the window's place given back on leaving.
#include <vector>

#include "form_fixture.h"

namespace {

constexpr TDisplayMode kDesktop{1280, 1024, 32, 70};
constexpr TScreenPoint kWindowPlace{240, 212};

TDisplayMode Mode800(int rate) { return {800, 600, 16, rate}; }

// The display offers its desktop mode plus 800 x 600 at the given rates.
std::vector<TDisplayMode> Offering(std::vector<int> rates) {
  std::vector<TDisplayMode> modes{kDesktop};
  for (int rate : rates) modes.push_back(Mode800(rate));
  return modes;
}

class FullScreenTest : public FormFixture {
 protected:
  void BeforeStart() override {
    Sim().SetDesktopMode(kDesktop);
    Sim().SetDisplayModes(Offering({85, 75, 60}));
    Sim().SetWindowPosition(kWindowPlace.X, kWindowPlace.Y);
  }
  void PressF() { Press('F'); }
};

TEST_F(FullScreenTest, ReadsTheDesktopModeAtStart) {
  EXPECT_EQ(Form().DesktopWidth, 1280);
  EXPECT_EQ(Form().DesktopHeight, 1024);
  EXPECT_EQ(Form().DesktopBits, 32);
  EXPECT_EQ(Form().DesktopRefresh, 70);
}

TEST_F(FullScreenTest, KeyFEntersAndLeaves) {
  PressF();
  EXPECT_EQ(Form().FullScreen, 1);
  EXPECT_EQ(Sim().CurrentMode(), Mode800(85));
  EXPECT_FALSE(Sim().FullscreenScaled());
  EXPECT_EQ(Sim().WindowPosition().X, 0);
  EXPECT_EQ(Sim().WindowPosition().Y, 0);
  EXPECT_EQ(Sim().CursorPos().X, 700);
  EXPECT_EQ(Sim().CursorPos().Y, 300);
  EXPECT_EQ(Form().SavedLeft, kWindowPlace.X);
  EXPECT_EQ(Form().SavedTop, kWindowPlace.Y);

  PressF();
  EXPECT_EQ(Form().FullScreen, 0);
  EXPECT_EQ(Sim().CurrentMode(), kDesktop);
  EXPECT_FALSE(Sim().Fullscreen());
  EXPECT_EQ(Sim().WindowPosition().X, kWindowPlace.X);
  EXPECT_EQ(Sim().WindowPosition().Y, kWindowPlace.Y);
  // Asked for the desktop's bottom-right corner; the screen keeps it on its
  // last pixel.
  EXPECT_GE(Sim().CursorPos().X, 1279);
  EXPECT_GE(Sim().CursorPos().Y, 1023);
}

TEST_F(FullScreenTest, RateFallback) {
  struct Case {
    std::vector<int> offered;
    int requested;
    int applied;  // 0: none, the change is given up
  };
  const Case cases[] = {
      {{85, 75, 60}, 85, 85},
      {{75, 60}, 85, 75},  // a display refusing 85 Hz runs at 75 Hz
      {{60}, 85, 60},
      {{60}, 75, 60},  // 75 asked: 60 comes next
      {{75}, 60, 75},
      {{100}, 85, 0},  // no rate of the fallback: given up after the tests
      {{}, 85, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "requested " << c.requested << ", offered "
                                      << ::testing::PrintToString(c.offered));
    Sim().SetDisplayModes(Offering(c.offered));
    const std::size_t before = Sim().AppliedModes().size();
    const bool taken = Form().SetDisplayMode(16, 800, 600, c.requested);
    EXPECT_EQ(taken, c.applied != 0);
    if (c.applied != 0) {
      ASSERT_EQ(Sim().AppliedModes().size(), before + 1);
      EXPECT_EQ(Sim().AppliedModes().back(), Mode800(c.applied));
    } else {
      EXPECT_EQ(Sim().AppliedModes().size(), before);
    }
  }
}

TEST_F(FullScreenTest, WithoutAnyModeThePictureIsScaledOnTheDesktop) {
  Sim().SetDisplayModes(Offering({}));
  PressF();
  EXPECT_EQ(Form().FullScreen, 1);
  EXPECT_TRUE(Sim().FullscreenScaled());
  EXPECT_EQ(Sim().CurrentMode(), kDesktop);
  PressF();
  EXPECT_FALSE(Sim().FullscreenScaled());
  EXPECT_EQ(Sim().WindowPosition().X, kWindowPlace.X);
}

TEST_F(FullScreenTest, LeavingTheWindowGivesTheDesktopBackAndReturningTakesItAgain) {
  PressF();
  Sim().Deactivate();
  Settle();
  EXPECT_EQ(Form().FullScreen, 1) << "the player still wants full screen";
  EXPECT_EQ(Sim().CurrentMode(), kDesktop);
  EXPECT_EQ(Sim().WindowPosition().X, kWindowPlace.X);
  EXPECT_EQ(Sim().WindowPosition().Y, kWindowPlace.Y);

  Form().SetBounds(300, 100, 800, 600);  // the window was moved meanwhile
  Sim().Activate();
  Settle();
  EXPECT_EQ(Sim().CurrentMode(), Mode800(85));
  EXPECT_EQ(Form().SavedLeft, 300);
  EXPECT_EQ(Form().SavedTop, 100);
  EXPECT_EQ(Sim().WindowPosition().X, 0);
}

TEST_F(FullScreenTest, EraseConfirmationKeepsTheModeWhileTheTitleChanges) {
  PressF();
  Form().ConfirmingErase = 1;
  Sim().Deactivate();
  Settle();
  EXPECT_EQ(Sim().CurrentMode(), Mode800(85));
  EXPECT_EQ(Sim().WindowPosition().X, 0);
  EXPECT_EQ(Sim().Title(), "Reports");
  Sim().Activate();
  Settle();
  EXPECT_EQ(Sim().CurrentMode(), Mode800(85));
  EXPECT_EQ(Sim().Title(), "Vantrel II");
  EXPECT_EQ(Form().SavedLeft, kWindowPlace.X)
      << "not overwritten by the window's full-screen place";
}

TEST_F(FullScreenTest, WindowedDeactivationLeavesTheDisplayAlone) {
  Sim().Deactivate();
  Settle();
  Sim().Activate();
  Settle();
  EXPECT_TRUE(Sim().AppliedModes().empty());
  EXPECT_EQ(Sim().WindowPosition().X, kWindowPlace.X);
}

// Closing the program in full-screen mode gives the desktop back: the window
// is destroyed here, so this test builds its own instead of the fixture's.
TEST(FullScreenAtExit, ClosingInFullScreenRestoresTheDesktop) {
  for (const bool displayHasMode : {true, false}) {
    SCOPED_TRACE(displayHasMode ? "switched mode" : "scaled picture");
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    const std::filesystem::path dir = MakeTempFolder("vantrel-exit-");
    std::filesystem::current_path(dir);
    {
      TSimBackend sim;
      sim.SetDesktopMode(kDesktop);
      sim.SetDisplayModes(Offering(displayHasMode ? std::vector<int>{85} : std::vector<int>{}));
      Application->Initialize();
      auto form = std::make_unique<TForm1>();
      Application->SetMainForm(form.get());
      sim.PressKey('F');
      Application->RunFor(0);
      ASSERT_TRUE(sim.Fullscreen() || sim.FullscreenScaled());
      form.reset();
      EXPECT_EQ(sim.CurrentMode(), kDesktop);
      EXPECT_FALSE(sim.FullscreenScaled());
      Application->SetMainForm(nullptr);
    }
    MessageQueue().Clear();
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
