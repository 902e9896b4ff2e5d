// The texts the window measured and drew on the way to its first frame, kept
// between runs: the next start measures and rasterises them on the font
// helper thread while the display starts, not on the way to the first frame.
// A stale list (another language, other results) costs only the helper's
// time, never a wrong picture: every text is still measured by the same
// faces when it is missing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text_image.h"

struct TFirstText {
  TFontRequest Font;
  std::string Utf8;
  bool Drawn = false;  // rasterised, not only measured
  bool operator==(const TFirstText&) const = default;
};

// At most this many are kept; a start with more keeps the first ones.
constexpr std::size_t kMaxFirstTexts = 256;

// The list kept in `file`; empty when there is none or it is damaged.
std::vector<TFirstText> ReadFirstTexts(const std::string& file);
// Keeps the list in `file`, leaving out what a line cannot hold.
void WriteFirstTexts(const std::string& file, const std::vector<TFirstText>& texts);
// Where the list is kept for this user; "" when nowhere.
std::string FirstTextsPath();
