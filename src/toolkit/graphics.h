// Colours, fonts, off-screen bitmaps and the canvas that paints on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "toolkit/pixel_memory.h"

// A colour as 0x00BBGGRR, the layout the results file stores.
using TColor = std::uint32_t;
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr std::uint8_t GetRValue(TColor c) { return std::uint8_t(c); }
constexpr std::uint8_t GetGValue(TColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t GetBValue(TColor c) { return std::uint8_t(c >> 16); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBtnFace = RGB(212, 208, 200);
constexpr TColor clHighlight = RGB(10, 36, 106);

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

enum TFontCharset : std::uint8_t { DEFAULT_CHARSET = 1, RUSSIAN_CHARSET = 204 };

// Height < 0: characters of -Height pixels without internal leading (an em of
// -Height pixels); Height > 0: cell height in pixels.
struct TFont {
  std::string Name = "Times New Roman";
  int Height = -11;
  TColor Color = clBlack;
  TFontStyles Style = 0;
  TFontCharset Charset = DEFAULT_CHARSET;
  bool operator==(const TFont&) const = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom exclusive
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TBitmap;

// Paints on a bitmap (or a region of one). Coordinates are relative to the
// region's top-left; drawing outside the region is clipped. Text is
// Windows-1251 and drawn without a background.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(TBitmap* target, TRect region);

  TColor BrushColor = clWhite;
  TFont Font;

  void FillRect(const TRect& r);         // with BrushColor
  void PatBltBlackness(const TRect& r);  // fills with black
  void Pixel(int x, int y, TColor c);
  // Copies src's whole picture (or the given part) with its top-left at (x, y).
  void Draw(int x, int y, const TBitmap& src);
  void CopyRect(int x, int y, int w, int h, const TBitmap& src, int srcX, int srcY);
  void StretchDraw(const TRect& dest, const TBitmap& src);
  // Text in Font; returns nothing, see TextExtent for sizes.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);

  TBitmap* Target() const { return target_; }
  const TRect& Region() const { return region_; }
  // The same canvas, further clipped to r (in this canvas's coordinates).
  TCanvas Clipped(const TRect& r) const;
  // Called after each drawing call with the rectangle it changed, in the
  // target's coordinates (a paint box shows its drawing at once).
  void SetOnDrawn(std::function<void(const TRect&)> onDrawn) { onDrawn_ = std::move(onDrawn); }

 private:
  friend class TBitmap;
  // r (region coordinates) clipped to the region and the target.
  TRect Clip(const TRect& r) const;
  void Drawn(const TRect& r) const;
  void Blit(int x, int y, int w, int h, const TBitmap& src, int srcX, int srcY);
  TBitmap* target_ = nullptr;
  TRect region_;
  int originX_ = 0, originY_ = 0;  // where (0, 0) is on the target
  std::function<void(const TRect&)> onDrawn_;
};

// A headless run can switch drawing off: painting, text and copies then do
// nothing, bitmaps sized meanwhile keep their size but hold no pixels (they
// stay blank), and the window is neither composed nor presented. Layout,
// events and timers go on as usual. On by default.
void SetDrawingEnabled(bool on);
bool DrawingEnabled();

template <class T>
struct TPixelAllocator {
  using value_type = T;
  TPixelAllocator() = default;
  template <class U>
  explicit TPixelAllocator(const TPixelAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocatePixels(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
  bool operator==(const TPixelAllocator&) const { return true; }
};

// An off-screen picture, 0x00RRGGBB pixels, row-major.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int w, int h);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  void SetSize(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }
  // Paints on w x h pixels kept elsewhere (the window's own picture), as
  // they are; they outlive this use. SetSize goes back to pixels of its own.
  void Borrow(std::uint32_t* pixels, int w, int h);
  bool Borrowed() const { return borrowed_ != nullptr; }
  std::uint32_t* Pixels() { return borrowed_ != nullptr ? borrowed_ : pixels_.data(); }
  const std::uint32_t* Pixels() const { return borrowed_ != nullptr ? borrowed_ : pixels_.data(); }
  std::uint32_t PixelAt(int x, int y) const;  // 0x00RRGGBB; 0 outside
  // Sized while drawing was off: no pixels to paint on or copy from.
  bool Blank() const {
    return borrowed_ == nullptr && pixels_.size() != std::size_t(w_) * std::size_t(h_);
  }
  TCanvas& Canvas() { return canvas_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint32_t, TPixelAllocator<std::uint32_t>> pixels_;
  std::uint32_t* borrowed_ = nullptr;
  TCanvas canvas_;
};

// 0x00RRGGBB from a TColor.
constexpr std::uint32_t ToPixel(TColor c) {
  return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
