#include "toolkit/text_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/backend.h"
#include "toolkit/text.h"

TFontRequest FontRequest(const TFont& font) {
  TFontRequest r;
  r.Family = font.Name;
  // A positive height is the cell, internal leading included; the em of the
  // fonts in use is about 87% of it. Worked out wide, so that no height
  // overflows on the way.
  const std::int64_t height = font.Height;
  const std::int64_t pixels = height < 0 ? -height : (height * 87 + 50) / 100;
  r.Pixels = int(std::clamp<std::int64_t>(pixels, 1, std::numeric_limits<int>::max()));
  r.Bold = (font.Style & fsBold) != 0;
  r.Italic = (font.Style & fsItalic) != 0;
  r.Underline = (font.Style & fsUnderline) != 0;
  r.StrikeOut = (font.Style & fsStrikeOut) != 0;
  return r;
}

int TextWidthOf(const TFont& font, const std::string& text) {
  return Backend().TextWidth(FontRequest(font), Utf8(text));
}

int LineHeightOf(const TFont& font) { return Backend().FontHeight(FontRequest(font)); }

std::vector<std::string> BreakLines(const TFont& font, const std::string& text, bool wrap,
                                    int width) {
  std::vector<std::string> paragraphs(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      paragraphs.emplace_back();
    } else {
      paragraphs.back() += text[i];
    }
  }
  if (!wrap) return paragraphs;

  // Blanks stay with the word after them, except at a break, which takes
  // them: no line starts with the blanks it was broken at, and blanks that
  // run past the end open no line of their own.
  std::vector<std::string> lines;
  for (const std::string& para : paragraphs) {
    std::string line;
    std::size_t pos = 0;
    while (pos < para.size()) {
      const std::size_t start = para.find_first_not_of(' ', pos);
      if (start == std::string::npos) {
        const std::string withBlanks = line + para.substr(pos);
        if (line.empty() || TextWidthOf(font, withBlanks) <= width) line = withBlanks;
        break;
      }
      const std::size_t end = std::min(para.find(' ', start), para.size());
      const std::string candidate = line + para.substr(pos, end - pos);
      if (!line.empty() && TextWidthOf(font, candidate) > width) {
        lines.push_back(line);
        line = para.substr(start, end - start);
      } else {
        line = candidate;
      }
      pos = end;
    }
    lines.push_back(line);
  }
  return lines;
}

std::string StripAccelerators(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}
