#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/fonts/font_lookup.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

// A family's four files: regular, bold, italic, bold italic.
struct TFamilyFiles {
  const wchar_t* System[4];      // in the system's fonts folder
  const wchar_t* Liberation[4];  // the metric twins shipped beside the program
};

constexpr TFamilyFiles kTimes = {
    {L"times.ttf", L"timesbd.ttf", L"timesi.ttf", L"timesbi.ttf"},
    {L"LiberationSerif-Regular.ttf", L"LiberationSerif-Bold.ttf", L"LiberationSerif-Italic.ttf",
     L"LiberationSerif-BoldItalic.ttf"}};
// MS Sans Serif is a bitmap font of few sizes; the game's texts take it at
// any size, as Arial, whose metrics Liberation Sans shares.
constexpr TFamilyFiles kArial = {{L"arial.ttf", L"arialbd.ttf", L"ariali.ttf", L"arialbi.ttf"},
                                 {L"LiberationSans-Regular.ttf", L"LiberationSans-Bold.ttf",
                                  L"LiberationSans-Italic.ttf", L"LiberationSans-BoldItalic.ttf"}};

fs::path SystemFonts() {
  wchar_t* folder = nullptr;
  fs::path path;
  if (SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &folder) == S_OK) path = folder;
  CoTaskMemFree(folder);
  return path;
}

// The folder "fonts" beside the program.
fs::path ShippedFonts() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      break;
    }
    name.resize(name.size() * 2);
  }
  return fs::path(name).parent_path() / L"fonts";
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string Utf8Path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

// Asked by the metric twin's name: Liberation Serif stands for Times New
// Roman, Liberation Sans for Arial and MS Sans Serif, and so does any other.
std::string FindFontFile(const std::string& family, bool bold, bool italic) {
  const TFamilyFiles& files = family == "Liberation Serif" ? kTimes : kArial;
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  static const fs::path system = SystemFonts();
  static const fs::path shipped = ShippedFonts();
  if (!system.empty() && IsFile(system / files.System[style])) {
    return Utf8Path(system / files.System[style]);
  }
  if (!shipped.empty() && IsFile(shipped / files.Liberation[style])) {
    return Utf8Path(shipped / files.Liberation[style]);
  }
  static std::set<std::string> told;
  if (told.insert(family).second) {
    std::fprintf(stderr, "vantrel2: no font file for \"%s\" in %s or %s\n", family.c_str(),
                 Utf8Path(system).c_str(), Utf8Path(shipped).c_str());
  }
  return {};
}

// Windows is asked nothing that would be worth keeping between runs.
void ForgetFontFile(const std::string&, bool, bool) {}
void KeepFontFiles() {}
std::vector<std::string> FontAnswerPlaces() { return {}; }
