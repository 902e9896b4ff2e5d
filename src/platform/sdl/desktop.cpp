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
  if (text.empty() || text.size() > 32) return 0;
  char buffer[33];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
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
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return 0;
}

int Rounded(double factor) { return int(std::clamp(std::lround(factor), 1L, long(kMaxScale))); }

}  // namespace

int DesktopScaleFrom(const char* resources, const char* gdkScale) {
  if (const double dpi = XftDpi(resources); dpi > 0) return Rounded(dpi / 96.0);
  if (gdkScale != nullptr) {
    if (const double scale = Number(gdkScale); scale > 0) return Rounded(scale);
  }
  return 1;
}

int FitScale(int wanted, int picW, int picH, int usableW, int usableH) {
  int scale = std::clamp(wanted, 1, kMaxScale);
  while (scale > 1 && (picW * scale > usableW || picH * scale > usableH)) --scale;
  return scale;
}
