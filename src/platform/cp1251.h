// Windows-1251 inside the program, UTF-8 at the edges (drawing, typed text).
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1251; characters without a Windows-1251 code are dropped.
std::string Cp1251(std::string_view utf8);
// Windows-1251 to UTF-8; the one unassigned code (0x98) is dropped.
std::string Utf8(std::string_view cp1251);
