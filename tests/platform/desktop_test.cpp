// The window's factor from what the desktop says, and its reduction to fit.
#include "platform/sdl/desktop.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopTest, ScaleFromXftDpiOrGdkScaleRounded) {
  const struct {
    const char* Resources;
    const char* GdkScale;
    int Scale;
  } cases[] = {
      {nullptr, nullptr, 1},
      {"Xft.dpi:\t96\n", nullptr, 1},
      {"Xft.dpi:\t192\n", nullptr, 2},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", nullptr, 2},  // 1.5 rounds up
      {"Xft.dpi:\t143\n", nullptr, 1},
      {"Xft.dpi:\t288.0", nullptr, 3},
      {"Xft.dpi:\t48\n", nullptr, 1},    // never below 1
      {"Xft.dpi:\t2000\n", nullptr, 8},  // never above 8
      {"Xft.dpi:\t192\n", "3", 2},       // the resource first
      {"Xft.dpiX:\t192\n", "3", 3},      // another resource: GDK_SCALE
      {"Xft.dpi:\tlarge\n", "2", 2},     // unreadable: GDK_SCALE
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

TEST(DesktopTest, ScaleIsReducedUntilTheWindowFitsTheUsableArea) {
  const struct {
    int Wanted, UsableW, UsableH, Scale;
  } cases[] = {
      {2, 3840, 2160, 2}, {3, 3840, 2160, 3}, {4, 3840, 2136, 3},  // a panel takes 24 rows
      {2, 1600, 1200, 2}, {2, 1600, 1199, 1}, {2, 1599, 1200, 1},
      {2, 1920, 1080, 1}, {1, 640, 480, 1},   {9, 9000, 9000, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitScale(c.Wanted, 800, 600, c.UsableW, c.UsableH), c.Scale)
        << c.Wanted << " on " << c.UsableW << "x" << c.UsableH;
  }
}

}  // namespace
