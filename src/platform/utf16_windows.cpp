/*
 * Converts text between UTF-8 and UTF-16, calling the Windows API once to measure and once to
 * fill, and makes paths absolute and fit for long names.
 */
#include <windows.h>

#include "platform/utf16.h"

std::wstring ToUtf16(std::string_view utf8) {
  // The API reports length 0 as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(std::size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
  return out;
}

std::string FromUtf16(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring WindowsPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::wstring full = std::filesystem::absolute(path, ec).lexically_normal().wstring();
  if (ec) return path.wstring();
  // MAX_PATH is 260, so paths of 248 characters or more get the prefix.
  if (full.size() < MAX_PATH - 12 || full.starts_with(LR"(\\?\)")) return full;
  // A network path \\server\share becomes \\?\UNC\server\share.
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
  return LR"(\\?\)" + full;
}
