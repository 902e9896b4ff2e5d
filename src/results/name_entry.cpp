#include "results/name_entry.h"

#include <cstdint>

#include "toolkit/text.h"

const std::string kSomebody = Cp1251("Кое-кто");

bool NameStartIsValid(const std::string& text) {
  if (text.empty()) return true;
  const auto c = std::uint8_t(text.front());
  // Ё and ё (168, 184) lie below 192 and are refused with the digits.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 192;
}

std::string ConfirmedName(const std::string& text) { return text.substr(0, kMaxNameLength); }
