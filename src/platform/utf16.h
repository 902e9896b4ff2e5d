// UTF-8 and the UTF-16 of the Windows API, at the edges of the Windows build
// (utf16_windows.cpp). Invalid sequences become U+FFFD.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::wstring ToUtf16(std::string_view utf8);
std::string FromUtf16(std::wstring_view utf16);
// A path as the Windows API takes it: absolute, and past the old 260
// character limit in the \\?\ form, which has none.
std::wstring WindowsPath(const std::filesystem::path& path);
