// UTF-16LE bytes to and from Windows-1251, for wide-text values.
#pragma once

#include <string>
#include <string_view>

// Characters without a Windows-1251 code, and unpaired surrogates, are dropped.
std::string Utf16LeToCp1251(std::string_view utf16le);
std::string Cp1251ToUtf16Le(std::string_view cp1251);
