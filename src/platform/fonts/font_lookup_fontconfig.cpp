#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "platform/fonts/font_file_cache.h"
#include "platform/fonts/font_lookup.h"
#include "platform/user_folders.h"

namespace {

// Where a configuration could appear that the present one does not name
// (fonts.conf takes the player's only when they exist), and the system's
// configuration folders.
std::vector<std::string> NewConfigurationPlaces() {
  std::vector<std::string> places = {"/etc/fonts", "/etc/fonts/conf.d", "/etc/fonts/local.conf"};
  if (const std::string config = UserFolder("XDG_CONFIG_HOME", "/.config"); !config.empty()) {
    for (const char* p : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"}) {
      places.push_back(config + p);
    }
  }
  if (const std::string data = UserFolder("XDG_DATA_HOME", "/.local/share"); !data.empty()) {
    places.push_back(data + "/fonts");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    for (const char* p : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"}) {
      places.push_back(std::string(home) + p);
    }
  }
  return places;
}

// The player's record of earlier answers; none when the environment names
// another configuration.
std::string RecordPath() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    if (std::getenv(name) != nullptr) return {};
  }
  const std::string folder = OwnCacheFolder("");
  return folder.empty() ? std::string() : folder + "/fonts";
}

TFontFileCache& Known() {
  static TFontFileCache known(RecordPath(), NewConfigurationPlaces());
  return known;
}

// The configuration, read at the first question the record cannot answer,
// and never let go: other libraries of the process (a window decoration, an
// input method) may use fontconfig until the very end.
bool FontConfigReady() {
  static const bool ready = FcInit() != 0;
  static bool told = false;
  if (!ready && !std::exchange(told, true)) {
    std::fputs("vantrel2: cannot read the font configuration; texts are not drawn\n", stderr);
  }
  return ready;
}

void AddAll(FcStrList* list, std::vector<std::string>& to) {
  if (list == nullptr) return;
  while (FcChar8* s = FcStrListNext(list)) to.emplace_back(reinterpret_cast<const char*>(s));
  FcStrListDone(list);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// What fontconfig holds at exit, since it is never let go, is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

std::vector<std::string> FontAnswerPlaces() {
  if (!FontConfigReady()) return {};
  std::vector<std::string> files, places = NewConfigurationPlaces();
  AddAll(FcConfigGetConfigFiles(nullptr), files);
  for (const std::string& file : files) {
    places.push_back(file);
    places.push_back(std::filesystem::path(file).parent_path().string());
  }
  AddAll(FcConfigGetConfigDirs(nullptr), places);
  AddAll(FcConfigGetFontDirs(nullptr), places);
  std::set<std::string> seen;
  std::erase_if(places, [&](const std::string& p) { return !seen.insert(p).second; });
  return places;
}

std::string FindFontFile(const std::string& family, bool bold, bool italic) {
  if (std::string file = Known().Find(family, bold, italic); !file.empty()) return file;
  if (!FontConfigReady()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    const bool exact = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                       family == reinterpret_cast<const char*>(found);
    // Only the family asked for is kept: a stand-in is reported at every run.
    if (exact && !path.empty()) Known().Remember(family, bold, italic, path);
    // A generic family ("sans-serif") stands for whatever the system chose.
    static std::set<std::string> told = {"sans-serif", "serif", "monospace"};
    if (!exact && found != nullptr && told.insert(family).second) {
      std::fprintf(stderr, "vantrel2: font \"%s\" not found, using \"%s\"\n", family.c_str(),
                   reinterpret_cast<const char*>(found));
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

void ForgetFontFile(const std::string& family, bool bold, bool italic) {
  Known().Forget(family, bold, italic);
}

void KeepFontFiles() {
  if (Known().Changed() && FontConfigReady()) Known().Save(FontAnswerPlaces());
}
