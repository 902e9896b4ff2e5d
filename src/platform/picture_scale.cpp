#include "platform/picture_scale.h"

#include <algorithm>
#include <cstring>

namespace {

// Floor division for a possibly negative numerator and a positive divisor.
int FloorDiv(long long a, long long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// a and b mixed as (256 - w) : w, each channel exact when a == b.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return rb | g;
}

// out = a and b mixed by w, over n pixels; one plain loop the compiler can
// turn into vector instructions.
void BlendRows(const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
               std::uint32_t w, std::uint32_t* __restrict out, int n) {
  for (int i = 0; i < n; ++i) out[i] = Blend(a[i], b[i], w);
}

TPixelRect Intersect(const TPixelRect& a, const TPixelRect& b) {
  const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
  const int x1 = std::min(a.X + a.W, b.X + b.W), y1 = std::min(a.Y + a.H, b.Y + b.H);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

TPictureFit FitWhole(int surfaceW, int surfaceH, int picW, int picH) {
  const int n = std::max(1, std::min(surfaceW / picW, surfaceH / picH));
  return {(surfaceW - picW * n) / 2, (surfaceH - picH * n) / 2, picW * n, picH * n, false};
}

TPictureFit FitFill(int surfaceW, int surfaceH, int picW, int picH) {
  int w = surfaceW, h = surfaceH;
  // Rounded to the nearest pixel, so 1920 x 1080 gives 1440 x 1080.
  if (std::int64_t(surfaceW) * picH >= std::int64_t(surfaceH) * picW) {
    w = int((2LL * surfaceH * picW + picH) / (2LL * picH));
  } else {
    h = int((2LL * surfaceW * picH + picW) / (2LL * picW));
  }
  const bool whole = w % picW == 0 && h % picH == 0 && w / picW == h / picH;
  return {(surfaceW - w) / 2, (surfaceH - h) / 2, w, h, !whole};
}

void SurfaceToPicture(const TPictureFit& fit, int picW, int picH, int& x, int& y) {
  // The picture pixel nearest to the surface pixel's centre: at a whole
  // factor exactly the one it was copied from.
  x = FloorDiv((2LL * (x - fit.X) + 1) * picW, 2LL * fit.Width);
  y = FloorDiv((2LL * (y - fit.Y) + 1) * picH, 2LL * fit.Height);
}

void TPictureScaler::TAxis::Build(int from, int to) {
  if (from == From && to == To) return;
  From = from;
  To = to;
  First.resize(std::size_t(to));
  Weight.resize(std::size_t(to));
  for (int d = 0; d < to; ++d) {
    // The surface pixel's centre in picture pixels, in 1/256, measured from
    // the first picture pixel's centre.
    const long long s = (2LL * d + 1) * from * 256 / (2LL * to) - 128;
    int first = s < 0 ? 0 : int(s >> 8);
    std::uint32_t weight = s < 0 ? 0 : std::uint32_t(s & 255);
    if (first >= from - 1) {
      first = from - 1;
      weight = 0;
    }
    First[std::size_t(d)] = first;
    Weight[std::size_t(d)] = weight;
  }
}

TPixelRect TPictureScaler::Scale(const std::uint32_t* pic, int picW, int picH, TPixelRect r,
                                 std::uint32_t* dest, int pitch, int surfaceW, int surfaceH,
                                 const TPictureFit& fit) {
  r = Intersect(r, {0, 0, picW, picH});
  if (r.Empty() || fit.Width <= 0 || fit.Height <= 0) return {};
  if (fit.Smooth) return ScaleSmooth(pic, picW, picH, r, dest, pitch, surfaceW, surfaceH, fit);
  return ScaleWhole(pic, picW, r, dest, pitch, surfaceW, surfaceH, fit);
}

TPixelRect TPictureScaler::ScaleWhole(const std::uint32_t* pic, int picW, TPixelRect r,
                                      std::uint32_t* dest, int pitch, int surfaceW, int surfaceH,
                                      const TPictureFit& fit) {
  const int n = fit.Width / picW;
  const TPixelRect out =
      Intersect({fit.X + r.X * n, fit.Y + r.Y * n, r.W * n, r.H * n}, {0, 0, surfaceW, surfaceH});
  if (out.Empty()) return {};
  const int firstX = (out.X - fit.X) / n, phaseX = (out.X - fit.X) % n;
  std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int dy = out.Y; dy < out.Y + out.H; ++dy) {
    std::uint32_t* row = dest + std::ptrdiff_t(dy) * pitch + out.X;
    const int sy = (dy - fit.Y) / n;
    if (sy == previousRow) {
      std::memcpy(row, previous, std::size_t(out.W) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* src = pic + std::ptrdiff_t(sy) * picW + firstX;
    if (n == 1) {
      std::memcpy(row, src, std::size_t(out.W) * sizeof(std::uint32_t));
    } else {
      int k = phaseX;
      for (int i = 0; i < out.W; ++i) {
        row[i] = *src;
        if (++k == n) {
          k = 0;
          ++src;
        }
      }
    }
    previous = row;
    previousRow = sy;
  }
  return out;
}

void TPictureScaler::ResampleRow(const std::uint32_t* pic, int picW, int sy, int slot, int d0,
                                 int d1) {
  std::vector<std::uint32_t>& line = line_[slot];
  line.resize(std::size_t(cols_.To));
  const std::uint32_t* src = pic + std::ptrdiff_t(sy) * picW;
  const int* first = cols_.First.data();
  const std::uint32_t* weight = cols_.Weight.data();
  for (int d = d0; d < d1; ++d) {
    const int f = first[d];
    const std::uint32_t w = weight[d];
    const std::uint32_t left = src[f], right = src[f + (w != 0)];
    // Most of the window is flat colour: equal neighbours need no blend.
    line[std::size_t(d)] = left == right ? left : Blend(left, right, w);
  }
  lineRow_[slot] = sy;
}

TPixelRect TPictureScaler::ScaleSmooth(const std::uint32_t* pic, int picW, int picH, TPixelRect r,
                                       std::uint32_t* dest, int pitch, int surfaceW, int surfaceH,
                                       const TPictureFit& fit) {
  cols_.Build(picW, fit.Width);
  rows_.Build(picH, fit.Height);
  // The picture's own columns and rows (on the surface) that blend a pixel
  // of r: those whose first pixel lies in r or just before it.
  const auto span = [](const TAxis& a, int from, int count, int clip0, int clip1) {
    const int lo =
        int(std::lower_bound(a.First.begin(), a.First.end(), from - 1) - a.First.begin());
    const int hi =
        int(std::upper_bound(a.First.begin(), a.First.end(), from + count - 1) - a.First.begin());
    return std::pair{std::max(lo, clip0), std::min(hi, clip1)};
  };
  const auto [c0, c1] = span(cols_, r.X, r.W, -fit.X, surfaceW - fit.X);
  const auto [r0, r1] = span(rows_, r.Y, r.H, -fit.Y, surfaceH - fit.Y);
  if (c1 <= c0 || r1 <= r0) return {};
  lineRow_[0] = lineRow_[1] = -1;  // the picture may have changed since the last call
  for (int d = r0; d < r1; ++d) {
    const int sy = rows_.First[std::size_t(d)];
    const std::uint32_t w = rows_.Weight[std::size_t(d)];
    const int sy2 = sy + (w != 0);
    // Keep a line the next rows still need; resample the others.
    int top = lineRow_[0] == sy ? 0 : lineRow_[1] == sy ? 1 : -1;
    if (top < 0) {
      top = lineRow_[0] == sy2 ? 1 : 0;
      ResampleRow(pic, picW, sy, top, c0, c1);
    }
    const int bottom = 1 - top;
    if (w != 0 && lineRow_[bottom] != sy2) ResampleRow(pic, picW, sy2, bottom, c0, c1);
    const std::uint32_t* a = line_[top].data();
    const std::uint32_t* b = line_[bottom].data();
    std::uint32_t* row = dest + std::ptrdiff_t(fit.Y + d) * pitch + fit.X;
    if (w == 0) {
      std::memcpy(row + c0, a + c0, std::size_t(c1 - c0) * sizeof(std::uint32_t));
    } else {
      BlendRows(a + c0, b + c0, w, row + c0, c1 - c0);
    }
  }
  return {fit.X + c0, fit.Y + r0, c1 - c0, r1 - r0};
}
