// Windows-1251 inside the program, UTF-8 at the edges (drawing, typed text).
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1251; characters without a Windows-1251 code are dropped.
std::string Cp1251(std::string_view utf8);
// Windows-1251 to UTF-8; the one unassigned code (0x98) is dropped.
std::string Utf8(std::string_view cp1251);

// One character: the Unicode code point of a Windows-1251 byte (0 for the
// unassigned 0x98), and the byte of a code point (-1 when it has none).
char32_t Cp1251Decode(unsigned char byte);
int Cp1251Encode(char32_t cp);
