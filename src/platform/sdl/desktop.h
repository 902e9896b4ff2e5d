// What the desktop says about the window's size and the keyboard's repeat:
// its scale factor (the X resource Xft.dpi, or GDK_SCALE) and the delay and
// rate of a held key, which a held gamepad direction copies.
#pragma once

#include <cstdint>

struct TDesktopSettings {
  int Scale = 1;                      // whole factor, at least 1
  std::uint32_t RepeatDelay = 660;    // ms before a held key repeats
  std::uint32_t RepeatInterval = 40;  // ms between repeats
};

// The largest factor the window may take: at most 8.
constexpr int kMaxScale = 8;

// The scale from the X resources' text and GDK_SCALE's value (either may be
// null): Xft.dpi / 96 when the resources give it, else GDK_SCALE; rounded to
// the nearest whole number, from 1 to kMaxScale.
int DesktopScaleFrom(const char* resources, const char* gdkScale);

// wanted, reduced until a picW x picH picture at that factor fits the
// usable area; at least 1.
int FitScale(int wanted, int picW, int picH, int usableW, int usableH);
