/*
 * Software painting into 32-bit pixel arrays. A bitmap holds its own pixels or borrows a caller's,
 * and its canvas keeps a region and an origin on that bitmap. Each drawing call turns its
 * rectangle into target coordinates through Clip, writes the pixels row by row, and passes what it
 * changed to Drawn, which tells the listener if one is set. One drawing flag is shared by all of
 * them: while it is off, Clip returns an empty rectangle and SetSize allocates nothing.
 */
#include "toolkit/graphics.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "platform/backend.h"
#include "toolkit/text.h"
#include "toolkit/text_layout.h"

namespace {
bool gDrawing = true;
}  // namespace

// Switching drawing back on does not give pixels to bitmaps sized meanwhile: they stay blank until
// SetSize or Borrow.
void SetDrawingEnabled(bool on) { gDrawing = on; }

bool DrawingEnabled() { return gDrawing; }

// --- TBitmap ---

TBitmap::TBitmap() : canvas_(this, TRect{}) {}

TBitmap::TBitmap(int w, int h) : TBitmap() { SetSize(w, h); }

TBitmap::TBitmap(const TBitmap& other) : TBitmap() { *this = other; }

// A copy keeps pixels of its own, borrowed or not.
TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    w_ = other.w_;
    h_ = other.h_;
    // A blank source gives an empty range, so the copy has the size but no pixels and is blank
    // too.
    pixels_.assign(other.Pixels(),
                   other.Pixels() + (other.Blank() ? 0 : std::size_t(w_) * std::size_t(h_)));
    borrowed_ = nullptr;
    // Only region, origin, brush and font are taken over. Assigning the whole canvas would leave
    // this one painting on the other bitmap.
    canvas_.region_ = TRect{0, 0, w_, h_};
    canvas_.originX_ = canvas_.originY_ = 0;
    canvas_.BrushColor = other.canvas_.BrushColor;
    canvas_.Font = other.canvas_.Font;
  }
  return *this;
}

// Drops the old picture even when the size stays the same: the new one is all white. Negative
// sizes count as 0.
void TBitmap::SetSize(int w, int h) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  borrowed_ = nullptr;
  if (gDrawing) {
    pixels_.assign(std::size_t(w_) * std::size_t(h_), 0x00FFFFFF);
  } else {
    pixels_ = {};
  }
  canvas_.region_ = TRect{0, 0, w_, h_};
}

// The array must hold w * h pixels with no padding between rows, since every row is found at y *
// w.
void TBitmap::Borrow(std::uint32_t* pixels, int w, int h) {
  pixels_ = decltype(pixels_)();  // lets go of the pixels of its own
  borrowed_ = pixels;
  w_ = w;
  h_ = h;
  canvas_.region_ = TRect{0, 0, w_, h_};
}

std::uint32_t TBitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || Blank()) return 0;
  return Pixels()[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
}

// --- TCanvas ---

TCanvas::TCanvas(TBitmap* target, TRect region)
    : target_(target), region_(region), originX_(region.Left), originY_(region.Top) {}

// Only the region shrinks; the origin stays, so callers go on using the same coordinates. With
// origin and region starting at 100, clipping to 10..50 gives the region 110..150, and x = 10
// still lands on 110.
TCanvas TCanvas::Clipped(const TRect& r) const {
  TCanvas c = *this;
  c.region_ = TRect{
      std::max(region_.Left, r.Left + originX_), std::max(region_.Top, r.Top + originY_),
      std::min(region_.Right, r.Right + originX_), std::min(region_.Bottom, r.Bottom + originY_)};
  return c;
}

TRect TCanvas::Clip(const TRect& r) const {
  // The empty result keeps the callers' loops from running, so they need no check of their own for
  // a null or blank target.
  if (target_ == nullptr || !gDrawing || target_->Blank()) return {};
  TRect out{r.Left + originX_, r.Top + originY_, r.Right + originX_, r.Bottom + originY_};
  out.Left = std::max({out.Left, region_.Left, 0});
  out.Top = std::max({out.Top, region_.Top, 0});
  out.Right = std::min({out.Right, region_.Right, target_->Width()});
  out.Bottom = std::min({out.Bottom, region_.Bottom, target_->Height()});
  // Rectangles that do not meet come out inverted; they are made empty so that no width or height
  // is negative.
  if (out.Right < out.Left) out.Right = out.Left;
  if (out.Bottom < out.Top) out.Bottom = out.Top;
  return out;
}

void TCanvas::Drawn(const TRect& r) const {
  if (onDrawn_ && r.Width() > 0 && r.Height() > 0) onDrawn_(r);
}

void TCanvas::FillRect(const TRect& r) {
  const TRect c = Clip(r);
  // TColor has red in the low byte, the bitmap has blue there, so colours are converted before
  // they are stored.
  const std::uint32_t p = ToPixel(BrushColor);
  for (int y = c.Top; y < c.Bottom; ++y) {
    std::uint32_t* row = target_->Pixels() + std::size_t(y) * std::size_t(target_->Width());
    std::fill(row + c.Left, row + c.Right, p);
  }
  Drawn(c);
}

void TCanvas::PatBltBlackness(const TRect& r) {
  const TColor saved = BrushColor;
  BrushColor = clBlack;
  FillRect(r);
  BrushColor = saved;
}

void TCanvas::Pixel(int x, int y, TColor c) {
  const TRect clip = Clip(TRect{x, y, x + 1, y + 1});
  if (clip.Width() == 0 || clip.Height() == 0) return;
  target_
      ->Pixels()[std::size_t(clip.Top) * std::size_t(target_->Width()) + std::size_t(clip.Left)] =
      ToPixel(c);
  Drawn(clip);
}

// Shared by Draw and CopyRect. The wanted part is first cut to the source, then to the canvas, and
// the two offsets are kept in step.
void TCanvas::Blit(int x, int y, int w, int h, const TBitmap& src, int srcX, int srcY) {
  // Keep the source inside its bitmap, moving the destination with it.
  if (srcX < 0) {
    // With srcX = -3, x = 10 and w = 20 this gives x = 13, w = 17 and srcX = 0.
    x -= srcX;
    w += srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    y -= srcY;
    h += srcY;
    srcY = 0;
  }
  w = std::min(w, src.Width() - srcX);
  h = std::min(h, src.Height() - srcY);
  if (w <= 0 || h <= 0 || src.Blank()) return;
  const TRect c = Clip(TRect{x, y, x + w, y + h});
  // How much clipping took off the left and top; the source has to skip the same amount.
  const int dx = c.Left - (x + originX_), dy = c.Top - (y + originY_);
  // Only the rows that change are copied and reported: a picture drawn again
  // unchanged shows nothing new, so nothing needs presenting.
  int first = c.Height(), last = -1;
  for (int row = 0; row < c.Height(); ++row) {
    const std::uint32_t* from = src.Pixels() +
                                std::size_t(srcY + dy + row) * std::size_t(src.Width()) +
                                std::size_t(srcX + dx);
    std::uint32_t* to = target_->Pixels() +
                        std::size_t(c.Top + row) * std::size_t(target_->Width()) +
                        std::size_t(c.Left);
    if (std::equal(from, from + c.Width(), to)) continue;
    std::copy(from, from + c.Width(), to);
    first = std::min(first, row);
    last = row;
  }
  // One rectangle spans the first to the last changed row, including unchanged rows between them.
  if (last >= 0) Drawn(TRect{c.Left, c.Top + first, c.Right, c.Top + last + 1});
}

void TCanvas::Draw(int x, int y, const TBitmap& src) {
  Blit(x, y, src.Width(), src.Height(), src, 0, 0);
}

void TCanvas::CopyRect(int x, int y, int w, int h, const TBitmap& src, int srcX, int srcY) {
  Blit(x, y, w, h, src, srcX, srcY);
}

// Takes one source pixel for each target pixel, without blending. From 10 to 20 pixels wide,
// offset 7 reads source column 7 * 10 / 20 = 3.
void TCanvas::StretchDraw(const TRect& dest, const TBitmap& src) {
  if (src.Width() == 0 || src.Height() == 0 || dest.Width() <= 0 || dest.Height() <= 0) return;
  const TRect c = Clip(dest);
  // Offsets count from the unclipped corner, so a partly hidden picture keeps its scale and
  // position. The products are 64-bit because coordinate times size may not fit an int.
  const int ox = dest.Left + originX_, oy = dest.Top + originY_;
  for (int y = c.Top; y < c.Bottom; ++y) {
    const int sy = int(std::int64_t(y - oy) * src.Height() / dest.Height());
    std::uint32_t* to = target_->Pixels() + std::size_t(y) * std::size_t(target_->Width());
    for (int x = c.Left; x < c.Right; ++x) {
      const int sx = int(std::int64_t(x - ox) * src.Width() / dest.Width());
      to[x] = src.PixelAt(sx, sy);
    }
  }
  Drawn(c);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty() || target_ == nullptr || !gDrawing) return;
  // The backend returns a coverage map, one byte per pixel, and the colour is applied here.
  const TTextImage& img = Backend().RenderText(FontRequest(Font), Utf8(text));
  const TRect c = Clip(TRect{x, y, x + img.Width, y + img.Height});
  const std::uint32_t color = ToPixel(Font.Color);
  const int ox = x + originX_, oy = y + originY_;
  for (int py = c.Top; py < c.Bottom; ++py) {
    const std::uint8_t* alpha = img.Alpha.data() + std::size_t(py - oy) * std::size_t(img.Width);
    std::uint32_t* row = target_->Pixels() + std::size_t(py) * std::size_t(target_->Width());
    for (int px = c.Left; px < c.Right; ++px) {
      const unsigned a = alpha[px - ox];
      if (a == 0) continue;
      if (a == 255) {
        row[px] = color;
        continue;
      }
      const std::uint32_t under = row[px];
      std::uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned fg = (color >> shift) & 0xFF, bg = (under >> shift) & 0xFF;
        // Mixes each channel separately, adding 127 to round to nearest. Black on white at a = 128
        // gives (0 + 255 * 127 + 127) / 255 = 127. The result stays within 255, so it cannot spill
        // into the next channel.
        mixed |= ((fg * a + bg * (255 - a) + 127) / 255) << shift;
      }
      row[px] = mixed;
    }
  }
  Drawn(c);
}

int TCanvas::TextWidth(const std::string& text) { return TextWidthOf(Font, text); }

// The height of one line in Font, whatever the text.
int TCanvas::TextHeight(const std::string& /*text*/) { return LineHeightOf(Font); }
