// Rules of the name box: what a name may start with and how long it is.
#pragma once

#include <cstddef>
#include <string>

constexpr std::size_t kMaxNameLength = 14;  // bytes, Windows-1251
// "Кое-кто", the name the box offers at rest (Windows-1251).
extern const std::string kSomebody;
// The name the computer's results take.
inline constexpr const char* kAutopilotName = "AUTOPILOT";

// Empty, or the first byte is an ASCII letter or a code of 192 and above.
bool NameStartIsValid(const std::string& text);
// The first kMaxNameLength bytes.
std::string ConfirmedName(const std::string& text);
