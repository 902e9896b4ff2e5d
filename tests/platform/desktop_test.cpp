// The window's factor from what the desktop says, and its reduction to fit.
#include "platform/sdl/desktop.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopTest, ScaleFromXftDpiOrGdkScale) {
  const struct {
    const char* Resources;
    const char* GdkScale;
    double Scale;
  } cases[] = {
      {nullptr, nullptr, 1},
      {"Xft.dpi:\t96\n", nullptr, 1},
      {"Xft.dpi:\t192\n", nullptr, 2},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", nullptr, 1.5},
      {"Xft.dpi:\t120\n", nullptr, 1.25},
      {"Xft.dpi:\t288.0", nullptr, 3},
      {"Xft.dpi:\t192\n", "3", 2},    // the resource first
      {"Xft.dpiX:\t192\n", "3", 3},   // another resource: GDK_SCALE
      {"Xft.dpi:\tlarge\n", "2", 2},  // unreadable: GDK_SCALE
      {nullptr, "2", 2},
      {nullptr, " 2 ", 2},
      {nullptr, "2x", 1},
      {nullptr, "0", 1},
      {nullptr, "-3", 1},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopScaleFrom(c.Resources, c.GdkScale), c.Scale)
        << (c.Resources ? c.Resources : "(none)") << " / " << (c.GdkScale ? c.GdkScale : "(none)");
  }
}

// The desktop's factor to the nearest quarter when the window fits at it;
// otherwise the largest quarter that fits, never below 1.
TEST(DesktopTest, ScaleFitsTheDesktopsFactorToTheUsableArea) {
  const struct {
    double Desktop;
    int UsableW, UsableH;
    double Scale;
  } cases[] = {
      {1.5, 1920, 1053, 1.5},    // 150 % on a 1080p laptop: 1200 x 900
      {1.25, 1366, 768, 1.25},   // 1000 x 750
      {1.25, 1366, 740, 1},      // 750 rows do not fit in 740
      {1.5, 1366, 740, 1},       // nor 900, nor 750
      {1.75, 2560, 1440, 1.75},  // 1400 x 1050
      {2, 1920, 1080, 1.75},     // 1600 x 1200 does not fit: 1400 x 1050
      {2, 1600, 1200, 2},        // exactly
      {2, 1600, 1199, 1.75},
      {2, 1599, 1200, 1.75},
      {2, 3840, 2160, 2},
      {3, 3840, 2136, 3},           // a panel takes 24 rows
      {4, 3840, 2136, 3.5},         // 2800 x 2100
      {100 / 96.0, 1920, 1080, 1},  // 100 dpi: 1.04 stays pixel for pixel
      {1.1, 1920, 1080, 1},
      {1.125, 1920, 1080, 1.25},  // halfway goes up
      {4 / 3.0, 1920, 1080, 1.25},
      {0.5, 1920, 1080, 1},  // never below 1
      {1, 640, 480, 1},      // even when 800 x 600 does not fit
      {9, 9000, 9000, 8},    // never above 8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitScale(c.Desktop, 800, 600, c.UsableW, c.UsableH), c.Scale)
        << c.Desktop << " on " << c.UsableW << "x" << c.UsableH;
  }
}

TEST(DesktopTest, ScaledSizesAreRoundedToThePixel) {
  EXPECT_EQ(Scaled(800, 1.5), 1200);
  EXPECT_EQ(Scaled(600, 1.75), 1050);
  EXPECT_EQ(Scaled(800, 1.333), 1066);  // 1066.4
  EXPECT_EQ(Scaled(600, 1.333), 800);   // 799.8
  EXPECT_TRUE(IsWholeScale(2));
  EXPECT_FALSE(IsWholeScale(2.25));
}

}  // namespace
