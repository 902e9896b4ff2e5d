#include "toolkit/streaming/wide_text.h"

#include <cstdint>

#include "toolkit/text.h"

std::string Utf16LeToCp1251(std::string_view bytes) {
  std::string out;
  // Every Windows-1251 character lies in the basic plane, so a surrogate
  // (paired or not) never has a code and is dropped like any other.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t u = char32_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
    const int code = Cp1251Encode(u);
    if (code >= 0) out += char(code);
  }
  return out;
}

std::string Cp1251ToUtf16Le(std::string_view cp1251) {
  std::string out;
  for (char ch : cp1251) {
    const char32_t cp = Cp1251Decode(static_cast<unsigned char>(ch));
    if (cp == 0 && ch != 0) continue;
    out += char(cp & 0xFF);
    out += char(cp >> 8);
  }
  return out;
}
