#include "toolkit/streaming/wide_text.h"

#include <cstdint>

#include "toolkit/text.h"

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

std::string Utf16LeToCp1251(std::string_view bytes) {
  std::string utf8;
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) {
    return char16_t(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8));
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      AppendUtf8(utf8, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u < 0xD800 || u > 0xDFFF) {
      AppendUtf8(utf8, u);
    }
  }
  return Cp1251(utf8);
}

std::string Cp1251ToUtf16Le(std::string_view cp1251) {
  const std::string utf8 = Utf8(cp1251);
  std::string out;
  // Every Windows-1251 character lies in the basic plane: one unit each.
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = std::uint8_t(utf8[i]);
    char32_t cp;
    if (b < 0x80) {
      cp = b;
      i += 1;
    } else if (b < 0xE0) {
      cp = ((b & 0x1F) << 6) | (std::uint8_t(utf8[i + 1]) & 0x3F);
      i += 2;
    } else {
      cp = ((b & 0x0F) << 12) | ((std::uint8_t(utf8[i + 1]) & 0x3F) << 6) |
           (std::uint8_t(utf8[i + 2]) & 0x3F);
      i += 3;
    }
    out += char(cp & 0xFF);
    out += char(cp >> 8);
  }
  return out;
}
