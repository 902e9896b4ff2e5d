#include "platform/fonts/fonts.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/files.h"
#include "platform/fonts/font_lookup.h"

namespace {

// Far above any font the game uses (about 400 KB each).
constexpr std::size_t kMaxFontFile = 64 << 20;

// Families the game names, and the family whose metrics match them.
std::string_view MetricTwin(std::string_view family) {
  if (family == "Times New Roman") return "Liberation Serif";
  if (family == "Arial" || family == "MS Sans Serif") return "Liberation Sans";
  return family;
}

struct TFaceKey {
  std::string Family;
  bool Bold, Italic;
  auto operator<=>(const TFaceKey&) const = default;
};

struct TFontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One open face serves every size of its family and style: each open face
// keeps its own copy of the font's layout tables and its own shaping plan.
struct TOpenFace {
  std::unique_ptr<TTF_Font, TFontCloser> Font;
  int Pixels = 0;  // the size it is set to
};

// Everything found and opened, kept for the program's life. The helper
// thread fills it while the display starts; nothing else touches it until
// that thread is joined.
struct TFontStore {
  TFontStore() = default;
  ~TFontStore() { WaitForHelper(); }
  TFontStore(const TFontStore&) = delete;
  TFontStore& operator=(const TFontStore&) = delete;

  void WaitForHelper() {
    if (Helper.joinable()) Helper.join();
  }

  // The bytes of each font file, read whole: a file cut short on disk
  // (a copy into the font folder interrupted) cannot pull a face from under
  // the game, as it could from a mapping. Empty when it could not be read.
  std::map<std::string, std::string> Files;
  std::set<std::string> BadFiles;  // reported once each
  std::map<TFaceKey, TOpenFace> Faces;
  std::set<TFaceKey> Failed;  // faces that could not be opened, reported once
  bool RendererFailed = false;
  std::thread Helper;
};

TFontStore& Store() {
  static TFontStore store;
  return store;
}

// Whether the renderer runs; its failure is reported once.
bool RendererStarted() {
  TFontStore& store = Store();
  if (TTF_WasInit() != 0) return true;
  if (store.RendererFailed) return false;
  if (TTF_Init() == 0) return true;
  store.RendererFailed = true;
  std::fprintf(stderr, "vantrel2: cannot start the font renderer, texts are not drawn: %s\n",
               TTF_GetError());
  return false;
}

// Tells once that the font file cannot be used, and why.
void ReportBadFile(const std::string& path, const std::string& why) {
  if (Store().BadFiles.insert(path).second) {
    std::fprintf(stderr, "vantrel2: cannot use the font file %s: %s\n", path.c_str(), why.c_str());
  }
}

// The bytes of the font file, read once; empty when it cannot be read.
const std::string& FontBytes(const std::string& path) {
  auto& files = Store().Files;
  if (auto it = files.find(path); it != files.end()) return it->second;
  // A UTF-8 path, whatever the system's code page.
  TFileRead file =
      ReadSmallFile(std::u8string(path.begin(), path.end()), kMaxFontFile, "a font file");
  if (file.Outcome != TFileRead::kRead) {
    ReportBadFile(path, file.Outcome == TFileRead::kMissing ? "it is not there" : file.Cause);
    file.Bytes.clear();
  }
  return files.emplace(path, std::move(file.Bytes)).first->second;
}

// The face at the request's size, opened once per family and style; null
// when it cannot be opened or set to that size.
TTF_Font* TryOpenFace(const TFontRequest& req) {
  // Faces open at a size any font takes, so that a size the font refuses
  // fails that size alone and not the face.
  constexpr int kOpeningPixels = 12;
  TFontStore& store = Store();
  const TFaceKey key{req.Family, req.Bold, req.Italic};
  auto it = store.Faces.find(key);
  if (it == store.Faces.end()) {
    if (store.Failed.contains(key) || !RendererStarted()) return nullptr;
    const std::string path =
        FindFontFile(std::string(MetricTwin(req.Family)), req.Bold, req.Italic);
    const std::string& bytes = path.empty() ? path : FontBytes(path);
    TTF_Font* font = bytes.empty()
                         ? nullptr
                         : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1,
                                          kOpeningPixels);
    if (font == nullptr) {
      if (!bytes.empty()) ReportBadFile(path, TTF_GetError());
      store.Failed.insert(key);
      ForgetFontFile(std::string(MetricTwin(req.Family)), req.Bold, req.Italic);
      KeepFontFiles();
      return nullptr;
    }
    it = store.Faces
             .emplace(key, TOpenFace{std::unique_ptr<TTF_Font, TFontCloser>(font), kOpeningPixels})
             .first;
  }
  TOpenFace& face = it->second;
  const int pixels = req.Pixels > 0 ? req.Pixels : 1;
  if (face.Pixels != pixels) {
    // A size that failed leaves the face's size unknown: set anew next time.
    face.Pixels = TTF_SetFontSize(face.Font.get(), pixels) == 0 ? pixels : 0;
    if (face.Pixels == 0) return nullptr;
  }
  return face.Font.get();
}

// The face in the request's style, or the default face when that cannot be
// opened; null when neither can, and the text is then left undrawn: a font
// is never a reason to stop the game.
TTF_Font* OpenFace(const TFontRequest& req) {
  Store().WaitForHelper();
  TTF_Font* font = TryOpenFace(req);
  if (font == nullptr) {
    if (!RendererStarted()) return nullptr;
    TFontRequest fallback = req;
    fallback.Family = "sans-serif";
    font = TryOpenFace(fallback);
    static std::set<std::string> told;
    if (told.insert(req.Family).second) {
      std::fprintf(stderr, "vantrel2: no usable font for \"%s\" at %d pixels%s\n",
                   req.Family.c_str(), req.Pixels,
                   font != nullptr ? ", using the default face" : ", its texts are not drawn");
    }
    if (font == nullptr) return nullptr;
  }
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

// A text measured, and rasterised once it is first drawn: laying out labels
// and breaking lines measures many strings that are never shown.
struct TCachedText {
  TTextImage Image;
  bool Rendered = false;
};

TCachedText& Cached(const TFontRequest& font, const std::string& utf8) {
  // Labels and table rows change a handful of strings at a time; a bound
  // keeps a long session's score texts from piling up.
  static std::unordered_map<std::string, TCachedText> cache;
  constexpr std::size_t kMaxCached = 2048;
  std::string key = CacheKey(font, utf8);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kMaxCached) cache.clear();
  TCachedText text;
  // The rendered line is exactly as wide as this measure.
  TTF_Font* face = OpenFace(font);
  if (face == nullptr || TTF_SizeUTF8(face, utf8.c_str(), &text.Image.Width, nullptr) != 0) {
    text.Image.Width = 0;
  }
  return cache.emplace(std::move(key), std::move(text)).first->second;
}

void Rasterise(TTF_Font* font, const std::string& utf8, TTextImage& image) {
  if (font == nullptr) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return;
  // Blended text normally comes as ARGB8888 already; convert only if not.
  SDL_Surface* argb = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
  }
  if (argb == nullptr) return;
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

}  // namespace

TFontPreparation::TFontPreparation(std::vector<TFontRequest> fonts) {
  TFontStore& store = Store();
  store.WaitForHelper();
  store.Helper = std::thread([fonts = std::move(fonts)] {
    for (const TFontRequest& font : fonts) TryOpenFace(font);
    KeepFontFiles();
  });
}

TFontPreparation::~TFontPreparation() { Store().WaitForHelper(); }

const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) {
  static const TTextImage kEmpty;
  if (utf8.empty()) return kEmpty;
  TCachedText& text = Cached(font, utf8);
  if (!text.Rendered) {
    text.Rendered = true;
    Rasterise(OpenFace(font), utf8, text.Image);
  }
  return text.Image;
}

int TextWidth(const TFontRequest& font, const std::string& utf8) {
  return utf8.empty() ? 0 : Cached(font, utf8).Image.Width;
}

int FontHeight(const TFontRequest& font) {
  TTF_Font* face = OpenFace(font);
  return face != nullptr ? TTF_FontHeight(face) : font.Pixels;
}
