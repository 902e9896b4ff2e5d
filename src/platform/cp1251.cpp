/*
 * Converts text between UTF-8 and Windows-1251 by way of Unicode code points. Cp1251 takes a UTF-8
 * sequence apart and looks its code point up with Cp1251Encode; Utf8 goes back through
 * Cp1251Decode and AppendUtf8. Neither reports an error: what cannot be converted is left out of
 * the result.
 */
#include "platform/cp1251.h"

#include <array>
#include <cstdint>

namespace {

// Unicode code points of Windows-1251 bytes 0x80 to 0xBF; 0 = unassigned.
// 0xC0 to 0xFF are U+0410 to U+044F in order.
// clang-format off
constexpr std::array<char32_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

}  // namespace

char32_t Cp1251Decode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

int Cp1251Encode(char32_t cp) {
  if (cp < 0x80) return int(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return int(0xC0 + (cp - 0x0410));
  // Code point 0 was answered above, so it cannot match the table's unassigned slot. U+0401 is
  // found at index 40 and gives 0xA8.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return int(0x80 + i);
  }
  return -1;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp1251(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, since each sequence yields at most one byte.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > utf8.size()) {
      ++i;  // a stray or cut-off byte: skip it
      continue;
    }
    // Keeps the lead byte's payload bits; the loop adds six from each following byte. D0 AF gives
    // 0x10, then 0x42F, which encodes as 0xDF.
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // After a broken sequence only the lead byte is skipped, so in D0 41 the letter A is still
    // read.
    i += ok ? std::size_t(len) : 1;
    if (!ok) continue;
    const int code = Cp1251Encode(cp);
    if (code >= 0) out += char(code);
  }
  return out;
}

std::string Utf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    const char32_t cp = Cp1251Decode(static_cast<unsigned char>(ch));
    // A decoded 0 means either the unassigned byte or a real NUL; testing ch keeps the NUL.
    if (cp != 0 || ch == 0) AppendUtf8(out, cp);
  }
  return out;
}
