// The window's size from the desktop's scale factor (the X resource
// Xft.dpi, or GDK_SCALE; on Wayland the output's own).
#pragma once

// The window's factor lies between these.
constexpr double kMinScale = 1;
constexpr double kMaxScale = 8;

// The desktop's factor from the X resources' text and GDK_SCALE's value
// (either may be null): Xft.dpi / 96 when the resources give it, else
// GDK_SCALE; 1 when neither does. As the desktop gives it, not rounded.
double DesktopScaleFrom(const char* resources, const char* gdkScale);

// The factor a picW x picH picture takes in a window for a desktop scaled by
// `desktop`, on a usable area of usableW x usableH pixels. The desktop's
// factor is taken to the nearest quarter (the steps desktops offer: 125 %,
// 150 %...; a desktop at 100 dpi keeps the picture pixel for pixel), and
// kept when the window fits at it; otherwise the largest quarter that fits,
// which is a whole factor whenever a whole factor is as large. At least
// kMinScale, at most kMaxScale.
double FitScale(double desktop, int picW, int picH, int usableW, int usableH);

// A size at a factor, to the nearest pixel: 800 at 1.5 is 1200.
int Scaled(int size, double factor);

// Whether the factor shows the picture pixel for pixel (1, 2, 3...).
bool IsWholeScale(double factor);
