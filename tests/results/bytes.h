// Building expected byte images by hand, apart from the code under test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace testbytes {

inline std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(std::uint8_t(b));
  return s;
}
inline std::string Le16(int v) { return Hex({v & 0xFF, (v >> 8) & 0xFF}); }
inline std::string Le32(std::int64_t v) {
  const auto u = std::uint32_t(v);
  return Hex({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}
// A length byte, then the bytes.
inline std::string Short(std::string_view s) {
  return char(std::uint8_t(s.size())) + std::string(s);
}

// Bytes as "54 50 46 30", for readable failure messages.
inline std::string Dump(std::string_view s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[std::uint8_t(c) >> 4];
    out += digits[std::uint8_t(c) & 15];
  }
  return out;
}

}  // namespace testbytes
