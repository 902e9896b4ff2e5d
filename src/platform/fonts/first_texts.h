// The texts the window measured and drew on the way to its first frame, kept
// between runs with their measures and pictures, and the line heights it
// took. The next start uses them while the faces and the renderer they came
// from are unchanged (the stamp), and opens no face before its first frame;
// otherwise it measures and rasterises the listed texts on the font helper
// thread while the display starts. A stale list (another language, other
// results) only costs that work: whatever is missing is measured and drawn
// by the faces as always.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text_image.h"

struct TFirstText {
  TFontRequest Font;
  std::string Utf8;
  bool Drawn = false;  // rasterised, not only measured
  TTextImage Image;    // the measure in Width; the picture too when drawn
  bool operator==(const TFirstText& o) const {
    return Font == o.Font && Utf8 == o.Utf8 && Drawn == o.Drawn && Image.Width == o.Image.Width &&
           Image.Height == o.Image.Height && Image.Alpha == o.Image.Alpha;
  }
};

struct TFirstHeight {
  TFontRequest Font;
  int Height = 0;
  bool operator==(const TFirstHeight&) const = default;
};

struct TFirstFrame {
  std::string Stamp;  // the faces' files and the renderer; "" when unknown
  std::vector<TFirstText> Texts;
  std::vector<TFirstHeight> Heights;
  bool operator==(const TFirstFrame&) const = default;
};

// At most this many texts and heights are kept; a start with more keeps the
// first ones.
constexpr std::size_t kMaxFirstTexts = 256;

// What `file` keeps; empty when there is nothing or it is damaged.
TFirstFrame ReadFirstFrame(const std::string& file);
// Keeps the frame's texts in `file`, leaving out what a line cannot hold.
void WriteFirstFrame(const std::string& file, const TFirstFrame& frame);
// Where they are kept for this user; "" when nowhere.
std::string FirstFramePath();
