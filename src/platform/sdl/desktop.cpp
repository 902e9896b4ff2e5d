/*
 * Derives the window's factor in two steps: DesktopScaleFrom reads the desktop's factor out of
 * text, and FitScale turns it into one the usable area can hold. Text that gives no positive
 * number counts as 0, which sends DesktopScaleFrom on to its next source.
 */
#include "platform/sdl/desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A positive number filling the whole text, or 0.
double Number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  // strtod needs a terminated string, which a view is not; 32 characters and the terminator fill
  // the buffer.
  if (text.empty() || text.size() > 32) return 0;
  char buffer[33];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  // Trailing text such as "96dpi" is refused, and so is the "inf" that strtod accepts.
  if (end != buffer + text.size() || !std::isfinite(value) || value <= 0) return 0;
  return value;
}

// The value of the resource "Xft.dpi" in the resources' lines, or 0.
double XftDpi(const char* resources) {
  if (resources == nullptr) return 0;
  constexpr std::string_view kName = "Xft.dpi:";
  std::string_view rest = resources;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with(kName)) return Number(line.substr(kName.size()));
    // The last line may lack a newline, so the step past it is capped at what remains.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return 0;
}

// Factors in quarters: 6 is 1.5.
constexpr int kQuarters = 4;

bool Fits(int quarters, int picW, int picH, int usableW, int usableH) {
  const double factor = double(quarters) / kQuarters;
  return Scaled(picW, factor) <= usableW && Scaled(picH, factor) <= usableH;
}

}  // namespace

double DesktopScaleFrom(const char* resources, const char* gdkScale) {
  if (const double dpi = XftDpi(resources); dpi > 0) return dpi / 96.0;
  if (gdkScale != nullptr) {
    if (const double scale = Number(gdkScale); scale > 0) return scale;
  }
  return 1;
}

double FitScale(double desktop, int picW, int picH, int usableW, int usableH) {
  constexpr int kLeast = int(kMinScale) * kQuarters, kMost = int(kMaxScale) * kQuarters;
  // NaN would pass through clamp and has no meaningful rounding, so it becomes 1 first.
  const double clamped = std::isfinite(desktop) ? std::clamp(desktop, kMinScale, kMaxScale) : 1;
  // For 800 x 600 at 1.5 on 1100 x 800, 6 quarters need 1200 pixels of width; 5 need 1000 x 750
  // and fit, giving 1.25. The loop stops at kLeast even when that does not fit.
  int quarters = int(std::lround(clamped * kQuarters));
  while (quarters > kLeast && !Fits(quarters, picW, picH, usableW, usableH)) --quarters;
  return double(std::clamp(quarters, kLeast, kMost)) / kQuarters;
}

int Scaled(int size, double factor) { return int(std::lround(size * factor)); }

bool IsWholeScale(double factor) { return factor == std::floor(factor); }
