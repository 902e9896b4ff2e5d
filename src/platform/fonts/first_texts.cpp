/*
 * Saves the texts and line heights of a first frame to a cache file and restores them. The file is
 * a header line, a stamp line and then one tab-separated line per entry; a drawn text's line is
 * followed directly by its raw alpha bytes. The writer leaves out entries beyond the bounds the
 * reader enforces, because the reader gives up the whole frame at the first fault. The stamp is
 * handed back as stored, and comparing it is left to the caller.
 */
#include "platform/fonts/first_texts.h"

#include <charconv>
#include <string_view>

#include "platform/cache_folder.h"

namespace {

// A file with another header is ignored whole, so a change to the layout needs a new header. The
// line end is part of it, which puts the reader straight at the stamp line.
constexpr std::string_view kTextsHeader = "vantrel2 first texts 2\n";
// Bounds for a file that is ours but may have been damaged.
constexpr std::size_t kMaxText = 256;
constexpr int kMaxPixels = 1000;
constexpr int kMaxSide = 4096;
// One byte per pixel, so 512 by 512 just fits and 513 by 512 does not, though both sides are
// within kMaxSide.
constexpr std::size_t kMaxPicture = 256 * 1024;
constexpr std::size_t kMaxTextsBytes = 4 << 20;

// One text or family to a field: no tabs, no line ends.
bool FitsAField(std::string_view text) {
  if (text.empty() || text.size() > kMaxText) return false;
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without the cast.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool KeepableFont(const TFontRequest& f) {
  return FitsAField(f.Family) && f.Pixels >= 1 && f.Pixels <= kMaxPixels;
}

bool KeepablePicture(const TTextImage& image) {
  // The sides are checked before they are multiplied, so no negative value reaches the size_t
  // casts. A text 40 wide and 0 high passes with an empty Alpha.
  return image.Width >= 0 && image.Width <= kMaxSide && image.Height >= 0 &&
         image.Height <= kMaxSide && image.Alpha.size() <= kMaxPicture &&
         image.Alpha.size() == std::size_t(image.Width) * std::size_t(image.Height);
}

// Bold, italic, underline, strike-out and a fifth flag, as 0s and 1s.
std::string Flags(const TFontRequest& f, bool fifth) {
  std::string flags;
  // The order must match the indexes in TReader::Font: a bold text that was drawn gives "10001".
  for (const bool on : {f.Bold, f.Italic, f.Underline, f.StrikeOut, fifth}) flags += on ? '1' : '0';
  return flags;
}

// Reads the file's lines and pictures in turn; any fault stops it for good.
class TReader {
 public:
  // Lines, fields and pictures are returned as views into this text, which must outlive them.
  explicit TReader(std::string_view text) : rest_(text) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }

  // The next line, without its end.
  std::string_view RawLine() {
    const std::size_t end = rest_.find('\n');
    // A last line without its line end is a fault, which catches a file cut short.
    if (end == std::string_view::npos) return Fail(), std::string_view();
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }

  // The next line's tab-separated fields.
  std::vector<std::string_view> Line() {
    std::string_view line = RawLine();
    if (!ok_) return {};
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
      fields.push_back(line.substr(0, tab));
      line.remove_prefix(tab + 1);
    }
    // What follows the last tab is a field too, even when empty: "a\t\tb" gives three fields and
    // an empty line gives one.
    fields.push_back(line);
    return fields;
  }

  std::string_view Bytes(std::size_t n) {
    // Pictures are taken by count, since their bytes may include tabs and line ends.
    if (n > rest_.size()) return Fail(), std::string_view();
    const std::string_view bytes = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return bytes;
  }

  int Number(std::string_view field, int most) {
    int n = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
    // The whole field must be digits: "12x" fails, and "-1" parses but is refused. The value is
    // returned even after a failure, so 5000 against a limit of 4096 comes back as 5000; check
    // Ok() before relying on it.
    if (error != std::errc() || end != field.data() + field.size() || n < 0 || n > most) Fail();
    return n;
  }

  // The font of fields family, pixels, flags; the fifth flag in `fifth`.
  TFontRequest Font(std::string_view family, std::string_view pixels, std::string_view flags,
                    bool& fifth) {
    TFontRequest f;
    if (!FitsAField(family) || flags.size() != 5 ||
        flags.find_first_not_of("01") != std::string_view::npos) {
      Fail();
      return f;
    }
    f.Family = std::string(family);
    f.Pixels = Number(pixels, kMaxPixels);
    if (f.Pixels < 1) Fail();
    f.Bold = flags[0] == '1';
    f.Italic = flags[1] == '1';
    f.Underline = flags[2] == '1';
    f.StrikeOut = flags[3] == '1';
    fifth = flags[4] == '1';
    return f;
  }

  std::vector<std::string_view> Fail() {
    ok_ = false;
    // Emptying the rest makes AtEnd true and later line reads fail too, so callers may finish an
    // entry before they look at Ok().
    rest_ = {};
    return {};
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

TFirstFrame ReadFirstFrame(const std::string& file) {
  if (file.empty()) return {};
  const std::string text = ReadCacheFile(file, kMaxTextsBytes);
  if (!std::string_view(text).starts_with(kTextsHeader)) return {};
  TReader in(std::string_view(text).substr(kTextsHeader.size()));
  TFirstFrame frame;
  constexpr std::string_view kStamp = "stamp\t";
  // Read as a raw line because the stamp may hold tabs of its own. A missing line gives an empty
  // view, which the prefix test turns away.
  const std::string_view stamp = in.RawLine();
  if (!stamp.starts_with(kStamp)) return {};
  frame.Stamp = std::string(stamp.substr(kStamp.size()));
  while (in.Ok() && !in.AtEnd()) {
    const std::vector<std::string_view> f = in.Line();
    bool fifth = false;
    // The count is part of the test, so a text past kMaxFirstTexts falls through to the last
    // branch and voids the file.
    if (f.size() == 7 && f[0] == "text" && frame.Texts.size() < kMaxFirstTexts) {
      TFirstText t;
      t.Font = in.Font(f[1], f[2], f[3], fifth);
      t.Drawn = fifth;
      t.Image.Width = in.Number(f[4], kMaxSide);
      t.Image.Height = in.Number(f[5], kMaxSide);
      if (!FitsAField(f[6])) in.Fail();
      t.Utf8 = std::string(f[6]);
      const std::size_t size = std::size_t(t.Image.Width) * std::size_t(t.Image.Height);
      // A text that was only measured must have height 0, which makes its size 0 and leaves no
      // picture bytes to take.
      if (!t.Drawn && t.Image.Height != 0) in.Fail();
      if (size > kMaxPicture) in.Fail();
      // After a fault the size is not used. Otherwise a 10 by 3 picture takes 30 bytes, and the
      // next line starts right behind them.
      const std::string_view picture = in.Bytes(in.Ok() ? size : 0);
      t.Image.Alpha.assign(picture.begin(), picture.end());
      frame.Texts.push_back(std::move(t));
    } else if (f.size() == 5 && f[0] == "height" && frame.Heights.size() < kMaxFirstTexts) {
      TFirstHeight h;
      h.Font = in.Font(f[1], f[2], f[3], fifth);
      h.Height = in.Number(f[4], kMaxSide);
      frame.Heights.push_back(std::move(h));
    } else {
      in.Fail();
    }
  }
  return in.Ok() ? frame : TFirstFrame{};
}

void WriteFirstFrame(const std::string& file, const TFirstFrame& frame) {
  if (file.empty()) return;
  std::string out(kTextsHeader);
  // The stamp is kept whole or not at all: its paths are tab-separated.
  const bool stampKeepable = frame.Stamp.find('\n') == std::string::npos;
  // An unkeepable stamp still gets its line, because the reader requires one; it reads back as "",
  // the unknown stamp.
  out += "stamp\t" + (stampKeepable ? frame.Stamp : std::string()) + '\n';
  std::size_t kept = 0;
  for (const TFirstText& t : frame.Texts) {
    if (kept == kMaxFirstTexts) break;
    // Skipped entries do not count towards the limit, so later ones can fill their places.
    if (!KeepableFont(t.Font) || !FitsAField(t.Utf8) || !KeepablePicture(t.Image)) continue;
    // A measured text keeps its width only.
    const int height = t.Drawn ? t.Image.Height : 0;
    out += "text\t" + t.Font.Family + '\t' + std::to_string(t.Font.Pixels) + '\t' +
           Flags(t.Font, t.Drawn) + '\t' + std::to_string(t.Image.Width) + '\t' +
           std::to_string(height) + '\t' + t.Utf8 + '\n';
    // KeepablePicture has made sure that the byte count equals width times height, the only length
    // the reader has to go by.
    if (t.Drawn) out.append(t.Image.Alpha.begin(), t.Image.Alpha.end());
    ++kept;
  }
  kept = 0;
  for (const TFirstHeight& h : frame.Heights) {
    if (kept == kMaxFirstTexts) break;
    if (!KeepableFont(h.Font) || h.Height < 0 || h.Height > kMaxSide) continue;
    // The fifth flag has no meaning for a height, but Font insists on five, so a 0 fills the
    // place.
    out += "height\t" + h.Font.Family + '\t' + std::to_string(h.Font.Pixels) + '\t' +
           Flags(h.Font, false) + '\t' + std::to_string(h.Height) + '\n';
    ++kept;
  }
  WriteCacheFile(file, out);
}

std::string FirstFramePath() {
  const std::string folder = OwnCacheFolder("");
  // An empty path passes through to both functions above, which then read and write nothing.
  return folder.empty() ? std::string() : folder + "/texts";
}
