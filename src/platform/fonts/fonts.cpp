#include "platform/fonts/fonts.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/cache_folder.h"
#include "platform/fonts/first_texts.h"
#include "platform/fonts/font_file_cache.h"
#include "platform/fonts/font_libs.h"

namespace {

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

// A font file's bytes, mapped: only the pages the faces touch are read.
struct TFontFile {
  const char* Data = nullptr;
  std::size_t Size = 0;
};

// The font libraries, for callers that hold a face or have started the
// renderer: both mean they are loaded.
const TFontLibs& Lib() { return *FontLibs(); }

// Whether the renderer can be used, loading its libraries if need be.
bool RendererStarted() {
  const TFontLibs* libs = FontLibs();
  return libs != nullptr && libs->TTF_WasInit() != 0;
}

struct TFontCloser {
  void operator()(TTF_Font* f) const { Lib().TTF_CloseFont(f); }
};

// One open face serves every size of its family and style: each open face
// keeps its own copy of the font's layout tables and its own shaping plan.
struct TOpenFace {
  std::unique_ptr<TTF_Font, TFontCloser> Font;
  int Pixels = 0;  // the size it is set to
};

// Everything found and opened, kept for the program's life. The helper
// thread fills it while the program starts, and opens the faces after the
// first frame when that start did not need them; nothing else touches it
// until that thread is joined. The store is destroyed at exit after joining
// the thread. fontconfig is left as it is: other libraries of the process
// (a window decoration, an input method) may still use it at exit.
struct TFontStore {
  TFontStore() = default;
  ~TFontStore() { WaitForHelper(); }
  TFontStore(const TFontStore&) = delete;
  TFontStore& operator=(const TFontStore&) = delete;

  void WaitForHelper() {
    if (Helper.joinable()) Helper.join();
  }

  // The files fontconfig gave at earlier runs; read at the first lookup.
  TFontFileCache& KnownFiles() {
    if (Known == nullptr) {
      Known = std::make_unique<TFontFileCache>(FontFileCachePath(), FontConfigPlaces());
    }
    return *Known;
  }

  std::unique_ptr<TFontFileCache> Known;
  std::map<std::tuple<std::string, bool, bool>, std::string> Files;
  std::set<std::string> Told;  // families whose mismatch was reported
  // Mappings last as long as the program: the faces read them.
  std::map<std::string, TFontFile> Mapped;
  std::map<TFaceKey, TOpenFace> Faces;
  // Line heights, by CacheKey with no text.
  std::unordered_map<std::string, int> Heights;
  // The first frame's texts and heights: as the last start kept them (read
  // by the helper), and as this start takes them (noted until the frame is
  // shown, their pictures filled in when they are kept).
  TFirstFrame Kept;
  TFirstFrame First;
  bool FirstFrameShown = false;
  // The faces to open; left until the first frame is shown when what the
  // last start kept spares them.
  std::vector<TFontRequest> WindowFonts;
  bool FacesLeft = false;
  std::thread Helper;
};

TFontStore& Store() {
  static TFontStore store;
  return store;
}

// Finds the file of the face; any mismatch is reported once per family.
std::string FindFontFile(const std::string& family, bool bold, bool italic) {
  const std::string wanted(MetricTwin(family));
  TFontFileCache& known = Store().KnownFiles();
  if (std::string file = known.Find(wanted, bold, italic); !file.empty()) return file;
  static const bool ready = FontLibs() != nullptr && Lib().FcInit() != 0;
  if (!ready) return {};
  const TFontLibs& fc = Lib();
  FcPattern* pattern = fc.FcPatternCreate();
  fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  fc.FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc.FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  fc.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fc.FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.FcFontMatch(nullptr, pattern, &result);
  std::string path;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    if (fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    const bool exact = fc.FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                       wanted == reinterpret_cast<const char*>(found);
    // Only the family asked for is kept: a stand-in is reported at every run.
    if (exact && !path.empty()) known.Remember(wanted, bold, italic, path);
    if (!exact && found != nullptr && Store().Told.insert(family).second) {
      std::fprintf(stderr, "vantrel2: font \"%s\" not found, using \"%s\"\n", wanted.c_str(),
                   reinterpret_cast<const char*>(found));
    }
    fc.FcPatternDestroy(match);
  }
  fc.FcPatternDestroy(pattern);
  return path;
}

// The file of each face, found once per family and style.
const std::string& FontFileFor(const std::string& family, bool bold, bool italic) {
  auto& files = Store().Files;
  const auto key = std::make_tuple(family, bold, italic);
  auto it = files.find(key);
  if (it == files.end()) it = files.emplace(key, FindFontFile(family, bold, italic)).first;
  return it->second;
}

// Every size of a face is opened from the one mapping of its file, rather
// than by many small reads and seeks.
const TFontFile* MapFontFile(const std::string& path) {
  auto& mapped = Store().Mapped;
  auto it = mapped.find(path);
  if (it == mapped.end()) {
    TFontFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX) {
      void* data = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) file = {static_cast<const char*>(data), std::size_t(st.st_size)};
    }
    if (fd >= 0) close(fd);
    it = mapped.emplace(path, file).first;
  }
  return it->second.Data == nullptr ? nullptr : &it->second;
}

// The face at the request's size, opened once per family and style; null
// when it cannot be opened or set to that size.
TTF_Font* TryOpenFace(const TFontRequest& req) {
  auto& faces = Store().Faces;
  const TFaceKey key{req.Family, req.Bold, req.Italic};
  const int pixels = req.Pixels > 0 ? req.Pixels : 1;
  if (auto it = faces.find(key); it != faces.end()) {
    TOpenFace& face = it->second;
    if (face.Pixels != pixels) {
      if (Lib().TTF_SetFontSize(face.Font.get(), pixels) != 0) return nullptr;
      face.Pixels = pixels;
    }
    return face.Font.get();
  }
  const TFontLibs* libs = FontLibs();
  if (libs == nullptr || (libs->TTF_WasInit() == 0 && libs->TTF_Init() != 0)) return nullptr;
  const std::string& path = FontFileFor(req.Family, req.Bold, req.Italic);
  const TFontFile* file = path.empty() ? nullptr : MapFontFile(path);
  if (file == nullptr) return nullptr;
  TTF_Font* font = libs->TTF_OpenFontRW(SDL_RWFromConstMem(file->Data, int(file->Size)), 1, pixels);
  if (font == nullptr) return nullptr;
  faces.emplace(key, TOpenFace{std::unique_ptr<TTF_Font, TFontCloser>(font), pixels});
  return font;
}

// The face in the request's style, or the default face when that cannot be
// opened; null when neither can, and the text is then left undrawn: a font
// is never a reason to stop the game.
TTF_Font* OpenFace(const TFontRequest& req) {
  TTF_Font* font = TryOpenFace(req);
  if (font == nullptr) {
    if (!RendererStarted()) {
      std::fprintf(stderr, "vantrel2: cannot start the font renderer: %s\n",
                   FontLibs() != nullptr ? TTF_GetError() : FontLibsProblem().c_str());
      std::exit(1);
    }
    TFontRequest fallback = req;
    fallback.Family = "sans-serif";
    font = TryOpenFace(fallback);
    static std::set<std::string> told;
    if (told.insert(req.Family).second) {
      std::fprintf(stderr, "vantrel2: no usable font for \"%s\" at %d pixels%s\n",
                   req.Family.c_str(), req.Pixels,
                   font != nullptr ? ", using the default face" : "");
    }
    if (font == nullptr) return nullptr;
  }
  int style = TTF_STYLE_NORMAL;
  if (req.Underline) style |= TTF_STYLE_UNDERLINE;
  if (req.StrikeOut) style |= TTF_STYLE_STRIKETHROUGH;
  if (Lib().TTF_GetFontStyle(font) != style) Lib().TTF_SetFontStyle(font, style);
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
  int FirstFrameIndex = -1;  // in the first frame's texts, once noted there
};

// Labels and table rows change a handful of strings at a time; a bound
// keeps a long session's score texts from piling up.
std::unordered_map<std::string, TCachedText>& TextCache() {
  static std::unordered_map<std::string, TCachedText> cache;
  constexpr std::size_t kMaxCached = 2048;
  if (cache.size() >= kMaxCached) cache.clear();
  return cache;
}

TCachedText& Cached(const TFontRequest& font, const std::string& utf8) {
  auto& cache = TextCache();
  std::string key = CacheKey(font, utf8);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  TCachedText text;
  // The rendered line is exactly as wide as this measure.
  TTF_Font* face = OpenFace(font);
  if (face == nullptr || Lib().TTF_SizeUTF8(face, utf8.c_str(), &text.Image.Width, nullptr) != 0) {
    text.Image.Width = 0;
  }
  return cache.emplace(std::move(key), std::move(text)).first->second;
}

void Rasterise(TTF_Font* font, const std::string& utf8, TTextImage& image) {
  if (font == nullptr) return;
  SDL_Surface* rendered =
      Lib().TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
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

// The text's picture, rasterised if it was not yet.
const TTextImage& Rendered(TCachedText& text, const TFontRequest& font, const std::string& utf8) {
  if (!text.Rendered) {
    text.Rendered = true;
    Rasterise(OpenFace(font), utf8, text.Image);
  }
  return text.Image;
}

// The text, noted if the window takes it on the way to its first frame.
TCachedText& Taken(const TFontRequest& font, const std::string& utf8, bool drawn) {
  TCachedText& text = Cached(font, utf8);
  TFontStore& store = Store();
  if (store.FirstFrameShown) return text;
  if (text.FirstFrameIndex < 0) {
    if (store.First.Texts.size() >= kMaxFirstTexts) return text;
    text.FirstFrameIndex = int(store.First.Texts.size());
    store.First.Texts.push_back({font, utf8, drawn, {}});
  } else if (drawn) {
    store.First.Texts[std::size_t(text.FirstFrameIndex)].Drawn = true;
  }
  return text;
}

// The libraries whose files decide how a text is drawn.
constexpr std::string_view kRendererLibs[] = {"/libSDL2_ttf", "/libfreetype", "/libharfbuzz"};

bool IsRendererLib(std::string_view path) {
  return std::any_of(std::begin(kRendererLibs), std::end(kRendererLibs), [&](std::string_view lib) {
    return path.find(lib) != std::string_view::npos;
  });
}

// The renderer's library files: as loaded, or, until they are, as the stamp
// `kept` names them.
std::vector<std::string> RendererFiles(std::string_view kept) {
  std::vector<std::string> files;
  if (FontLibsLoaded()) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
          if (info->dlpi_name != nullptr && IsRendererLib(info->dlpi_name)) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
          }
          return 0;
        },
        &files);
    return files;
  }
  while (!kept.empty()) {
    const std::string_view entry = kept.substr(0, kept.find('\t'));
    kept.remove_prefix(std::min(entry.size() + 1, kept.size()));
    const std::string_view path = entry.substr(0, entry.rfind('='));
    if (IsRendererLib(path)) files.emplace_back(path);
  }
  return files;
}

// What a text or line height kept for the first frame depends on, beyond
// itself: the program (another build may draw otherwise), the files of its
// faces (as fontconfig gave them, while its configuration is unchanged), the
// renderer's libraries and its settings. "" when the program or a face has
// no file known: its pictures would then not be trusted.
std::string RenderStamp(const TFirstFrame& frame, std::string_view kept) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::set<TFaceKey> faces;
  for (const TFirstText& t : frame.Texts) faces.insert({t.Font.Family, t.Font.Bold, t.Font.Italic});
  for (const TFirstHeight& h : frame.Heights) {
    faces.insert({h.Font.Family, h.Font.Bold, h.Font.Italic});
  }
  std::vector<std::string> paths = {program.string()};
  for (const TFaceKey& face : faces) {
    std::string file =
        Store().KnownFiles().Find(std::string(MetricTwin(face.Family)), face.Bold, face.Italic);
    if (file.empty()) return {};
    paths.push_back(std::move(file));
  }
  for (std::string& lib : RendererFiles(kept)) paths.push_back(std::move(lib));
  std::string stamp = PathsStamp(paths);
  for (const char* name : {"FREETYPE_PROPERTIES", "LD_LIBRARY_PATH"}) {
    const char* value = std::getenv(name);
    stamp += std::string(name) + '=' + (value != nullptr ? value : "") + '\t';
  }
  return stamp;
}

// Takes what the last start kept as measured and drawn by the faces.
void UseKept(const TFirstFrame& kept) {
  auto& cache = TextCache();
  for (const TFirstText& t : kept.Texts) {
    TCachedText& text = cache[CacheKey(t.Font, t.Utf8)];
    text.Image = t.Image;
    text.Rendered = t.Drawn;
  }
  for (const TFirstHeight& h : kept.Heights) Store().Heights[CacheKey(h.Font, {})] = h.Height;
}

// Opens the faces; with what the last start kept but could not use, also
// measures and rasterises the texts it lists.
void OpenFaces(const std::vector<TFontRequest>& fonts, const TFirstFrame& kept) {
  for (const TFontRequest& font : fonts) TryOpenFace(font);
  Store().KnownFiles().Save();
  if (!RendererStarted()) return;  // the main thread reports it
  for (const TFirstText& text : kept.Texts) {
    TCachedText& cached = Cached(text.Font, text.Utf8);
    if (text.Drawn) Rendered(cached, text.Font, text.Utf8);
  }
}

}  // namespace

TFontPreparation::TFontPreparation(std::vector<TFontRequest> fonts) {
  TFontStore& store = Store();
  store.WaitForHelper();
  store.WindowFonts = std::move(fonts);
  store.Helper = std::thread([] {
    TFontStore& helped = Store();
    helped.Kept = ReadFirstFrame(FirstFramePath());
    const std::string& stamp = helped.Kept.Stamp;
    if (!stamp.empty() && stamp == RenderStamp(helped.Kept, stamp)) {
      // Everything the first frame takes is at hand: the faces can wait.
      UseKept(helped.Kept);
      helped.FacesLeft = true;
    } else {
      OpenFaces(helped.WindowFonts, helped.Kept);
    }
  });
}

TFontPreparation::~TFontPreparation() { Store().WaitForHelper(); }

const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) {
  static const TTextImage kEmpty;
  if (utf8.empty()) return kEmpty;
  Store().WaitForHelper();
  return Rendered(Taken(font, utf8, true), font, utf8);
}

int TextWidth(const TFontRequest& font, const std::string& utf8) {
  if (utf8.empty()) return 0;
  Store().WaitForHelper();
  return Taken(font, utf8, false).Image.Width;
}

int FontHeight(const TFontRequest& font) {
  TFontStore& store = Store();
  store.WaitForHelper();
  auto [it, added] = store.Heights.try_emplace(CacheKey(font, {}), 0);
  if (added) {
    TTF_Font* face = OpenFace(font);
    it->second = face != nullptr ? Lib().TTF_FontHeight(face) : font.Pixels;
  }
  auto& noted = store.First.Heights;
  if (!store.FirstFrameShown && noted.size() < kMaxFirstTexts &&
      std::none_of(noted.begin(), noted.end(),
                   [&](const TFirstHeight& h) { return h.Font == font; })) {
    noted.push_back({font, it->second});
  }
  return it->second;
}

void FirstFrameShown() {
  TFontStore& store = Store();
  store.WaitForHelper();
  if (store.FirstFrameShown) return;
  store.FirstFrameShown = true;
  // Each text as it was measured, and drawn if it was.
  TFirstFrame& first = store.First;
  auto& cache = TextCache();
  std::erase_if(first.Texts, [&](TFirstText& t) {
    const auto it = cache.find(CacheKey(t.Font, t.Utf8));
    if (it == cache.end() || (t.Drawn && !it->second.Rendered)) return true;
    t.Image.Width = it->second.Image.Width;
    if (t.Drawn) t.Image = it->second.Image;
    return false;
  });
  first.Stamp = RenderStamp(first, store.Kept.Stamp);
  if (first != store.Kept) WriteFirstFrame(FirstFramePath(), first);
  store.First = {};
  store.Kept = {};
  if (store.FacesLeft) {
    // Opened now, while the player looks at the window, for what comes next.
    store.FacesLeft = false;
    store.Helper = std::thread([] { OpenFaces(Store().WindowFonts, {}); });
  }
}

void FinishFontPreparation() { Store().WaitForHelper(); }
