/*
 * Opens the two font libraries at run time and fills a table of their functions, once per process.
 * FontLibs and FontLibsProblem both go through the same one-time load, while FontLibsLoaded only
 * reads an atomic flag and so never triggers it.
 */
#include "platform/fonts/font_libs.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string_view>

namespace {

struct TLoaded {
  TFontLibs Libs;
  bool Ok = false;
  std::string Problem;
};

std::atomic<bool> gLoaded{false};

// Loaded once, and kept for the program's life.
const TLoaded& Load() {
  static TLoaded loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    void* ttf = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    // Not tried once the first load has failed, so dlerror below still tells of that failure.
    void* fc = ttf != nullptr ? dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (ttf == nullptr || fc == nullptr) {
      const char* why = dlerror();
      loaded.Problem = why != nullptr ? why : "the font libraries could not be loaded";
      return;
    }
    bool all = true;
// The name's prefix picks the library: TTF_Init is sought in ttf, FcInit in fc. Only the first
// missing name is reported.
#define VANTREL_FONT_FUNCTION(name)                                          \
  loaded.Libs.name = reinterpret_cast<decltype(&::name)>(                    \
      dlsym(std::string_view(#name).starts_with("TTF_") ? ttf : fc, #name)); \
  if (loaded.Libs.name == nullptr && all) {                                  \
    all = false;                                                             \
    loaded.Problem = std::string("the font libraries lack ") + #name;        \
  }
    VANTREL_FONT_FUNCTIONS(VANTREL_FONT_FUNCTION)
#undef VANTREL_FONT_FUNCTION
    loaded.Ok = all;
    gLoaded = all;
  });
  return loaded;
}

}  // namespace

const TFontLibs* FontLibs() {
  const TLoaded& loaded = Load();
  return loaded.Ok ? &loaded.Libs : nullptr;
}

std::string FontLibsProblem() { return Load().Problem; }

bool FontLibsLoaded() { return gLoaded; }
