// A font as the toolkit asks for it, and a line of text rasterised in it:
// what crosses the backend interface for text, with no font library behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TFontRequest {
  std::string Family;
  int Pixels = 11;  // the em in pixels
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TFontRequest&) const = default;
};

// One line of text: coverage 0..255, row-major, Width x Height. Its top is the
// top of the line, so lines stack at FontHeight.
struct TTextImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Alpha;
};
