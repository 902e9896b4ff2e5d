#include "platform/fonts/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Families the game names, and the family whose metrics match them.
std::string_view MetricTwin(std::string_view family) {
  if (family == "Times New Roman") return "Liberation Serif";
  if (family == "Arial" || family == "MS Sans Serif") return "Liberation Sans";
  return family;
}

struct TFaceKey {
  std::string Family;
  int Pixels;
  bool Bold, Italic;
  auto operator<=>(const TFaceKey&) const = default;
};

// Finds the file of the face; any mismatch is reported once per family.
std::string FindFontFile(const std::string& family, bool bold, bool italic) {
  // Fontconfig's caches are let go at exit, so leak checkers see nothing.
  static bool ready = FcInit() != 0 && std::atexit(FcFini) == 0;
  if (!ready) return {};
  const std::string wanted(MetricTwin(family));
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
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
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        wanted != reinterpret_cast<const char*>(found)) {
      static std::set<std::string> told;
      if (told.insert(family).second) {
        std::fprintf(stderr, "vantrel2: font \"%s\" not found, using \"%s\"\n", wanted.c_str(),
                     reinterpret_cast<const char*>(found));
      }
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// The file of each face, found once per family and style.
const std::string& FontFileFor(const std::string& family, bool bold, bool italic) {
  static std::map<std::tuple<std::string, bool, bool>, std::string> files;
  const auto key = std::make_tuple(family, bold, italic);
  auto it = files.find(key);
  if (it == files.end()) it = files.emplace(key, FindFontFile(family, bold, italic)).first;
  return it->second;
}

// A font file's bytes, read once: every size of a face is opened from
// memory rather than by many small reads and seeks on the file.
const std::vector<char>* FontBytes(const std::string& path) {
  static std::map<std::string, std::vector<char>> loaded;
  auto it = loaded.find(path);
  if (it == loaded.end()) {
    std::vector<char> bytes;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) {
      bytes.resize(size);
      std::ifstream file(path, std::ios::binary);
      if (!file.read(bytes.data(), std::streamsize(size))) bytes.clear();
    }
    it = loaded.emplace(path, std::move(bytes)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

struct TFontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

TTF_Font* OpenFontFile(const std::string& path, int pixels) {
  const std::vector<char>* bytes = path.empty() ? nullptr : FontBytes(path);
  if (bytes == nullptr) return nullptr;
  return TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1,
                        pixels > 0 ? pixels : 1);
}

// The face of the request, or the default face when that cannot be opened;
// null when neither can, and the text is then left undrawn: a font is never
// a reason to stop the game.
TTF_Font* OpenFace(const TFontRequest& req) {
  static std::map<TFaceKey, std::unique_ptr<TTF_Font, TFontCloser>> faces;
  const TFaceKey key{req.Family, req.Pixels, req.Bold, req.Italic};
  auto it = faces.find(key);
  if (it == faces.end()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      std::fprintf(stderr, "vantrel2: cannot start the font renderer: %s\n", TTF_GetError());
      std::exit(1);
    }
    TTF_Font* font = OpenFontFile(FontFileFor(req.Family, req.Bold, req.Italic), req.Pixels);
    if (font == nullptr) {
      font = OpenFontFile(FontFileFor("sans-serif", req.Bold, req.Italic), req.Pixels);
      static std::set<std::string> told;
      if (told.insert(req.Family).second) {
        std::fprintf(stderr, "vantrel2: no usable font for \"%s\" at %d pixels%s\n",
                     req.Family.c_str(), req.Pixels,
                     font != nullptr ? ", using the default face" : "");
      }
    }
    it = faces.emplace(key, std::unique_ptr<TTF_Font, TFontCloser>(font)).first;
  }
  TTF_Font* font = it->second.get();
  if (font == nullptr) return nullptr;
  int style = TTF_STYLE_NORMAL;
  if (req.Underline) style |= TTF_STYLE_UNDERLINE;
  if (req.StrikeOut) style |= TTF_STYLE_STRIKETHROUGH;
  if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
  return font;
}

std::string CacheKey(const TFontRequest& f, const std::string& text) {
  std::string key = f.Family;
  key += '\0';
  key += std::to_string(f.Pixels);
  key += char('0' + (f.Bold ? 1 : 0) + (f.Italic ? 2 : 0) + (f.Underline ? 4 : 0) +
              (f.StrikeOut ? 8 : 0));
  key += text;
  return key;
}

}  // namespace

const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) {
  static const TTextImage kEmpty;
  if (utf8.empty()) return kEmpty;
  // Labels and table rows change a handful of strings at a time; a bound
  // keeps a long session's score texts from piling up.
  static std::unordered_map<std::string, TTextImage> cache;
  constexpr std::size_t kMaxCached = 2048;
  std::string key = CacheKey(font, utf8);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kMaxCached) cache.clear();

  TTextImage image;
  TTF_Font* face = OpenFace(font);
  SDL_Surface* rendered =
      face == nullptr ? nullptr
                      : TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered != nullptr) {
    // Blended text normally comes as ARGB8888 already; convert only if not.
    SDL_Surface* argb = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
      argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(rendered);
    }
    if (argb != nullptr) {
      image.Width = argb->w;
      image.Height = argb->h;
      image.Alpha.resize(std::size_t(argb->w) * std::size_t(argb->h));
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
          image.Alpha[std::size_t(y) * std::size_t(argb->w) + std::size_t(x)] =
              std::uint8_t(row[x] >> 24);
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  return cache.emplace(std::move(key), std::move(image)).first->second;
}

// The rendered line is as wide as the text advances, and it is cached.
int TextWidth(const TFontRequest& font, const std::string& utf8) {
  return RenderText(font, utf8).Width;
}

int FontHeight(const TFontRequest& font) {
  TTF_Font* face = OpenFace(font);
  return face != nullptr ? TTF_FontHeight(face) : font.Pixels;
}
