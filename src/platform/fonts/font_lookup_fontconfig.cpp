#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <set>
#include <utility>

#include "platform/fonts/font_lookup.h"

std::string FindFontFile(const std::string& family, bool bold, bool italic) {
  // Read once, and never let go: other libraries of the process (a window
  // decoration, an input method) may use fontconfig until the very end.
  static const bool ready = FcInit() != 0;
  static bool toldNoConfiguration = false;
  if (!ready) {
    if (!std::exchange(toldNoConfiguration, true)) {
      std::fputs("vantrel2: cannot read the font configuration; texts are not drawn\n", stderr);
    }
    return {};
  }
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
    // A generic family ("sans-serif") stands for whatever the system chose.
    static std::set<std::string> told = {"sans-serif", "serif", "monospace"};
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        family != reinterpret_cast<const char*>(found) && told.insert(family).second) {
      std::fprintf(stderr, "vantrel2: font \"%s\" not found, using \"%s\"\n", family.c_str(),
                   reinterpret_cast<const char*>(found));
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}
