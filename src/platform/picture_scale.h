// The window's picture is always drawn at its own size (800 x 600) and
// enlarged only when it is shown: by a whole factor, pixel for pixel, in a
// window and on a full screen whose size allows it; with a linear filter on
// a full screen that it fills at any other factor. Pure arithmetic on 32-bit
// 0x00RRGGBB pixels, so both backends and the benchmarks share it.
#pragma once

#include <cstdint>
#include <vector>

struct TPixelRect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Empty() const { return W <= 0 || H <= 0; }
  bool operator==(const TPixelRect&) const = default;
};

// Where the picture lies on the surface that shows it, and at what size.
struct TPictureFit {
  int X = 0, Y = 0;           // its top-left on the surface (negative when cropped)
  int Width = 0, Height = 0;  // its size there
  bool Smooth = false;        // linear filter: the size is not a whole multiple
  bool operator==(const TPictureFit&) const = default;
};

// The largest whole factor that fits the surface (at least 1), centred.
TPictureFit FitWhole(int surfaceW, int surfaceH, int picW, int picH);
// Fills the surface's height or width, whichever it reaches first, keeping
// the aspect; centred.
TPictureFit FitFill(int surfaceW, int surfaceH, int picW, int picH);

// The picture pixel under a surface pixel; outside the picture when the
// surface pixel is on the frame around it.
void SurfaceToPicture(const TPictureFit& fit, int picW, int picH, int& x, int& y);

class TPictureScaler {
 public:
  // Shows the part r of the picture on the surface (dest, pitch in pixels,
  // surfaceW x surfaceH). Returns the surface rectangle that changed: every
  // surface pixel whose value depends on a pixel of r, so that a partial
  // update gives exactly the pixels a whole one would.
  TPixelRect Scale(const std::uint32_t* pic, int picW, int picH, TPixelRect r, std::uint32_t* dest,
                   int pitch, int surfaceW, int surfaceH, const TPictureFit& fit);

 private:
  // One axis of the linear filter: for each surface pixel, the first of the
  // two picture pixels it blends and the second one's weight in 1/256.
  struct TAxis {
    int From = 0, To = 0;  // picture size, surface size the table is for
    std::vector<int> First;
    std::vector<std::uint32_t> Weight;
    void Build(int from, int to);
  };
  TPixelRect ScaleWhole(const std::uint32_t* pic, int picW, TPixelRect r, std::uint32_t* dest,
                        int pitch, int surfaceW, int surfaceH, const TPictureFit& fit);
  TPixelRect ScaleSmooth(const std::uint32_t* pic, int picW, int picH, TPixelRect r,
                         std::uint32_t* dest, int pitch, int surfaceW, int surfaceH,
                         const TPictureFit& fit);
  // Resamples picture row sy into line_[slot] for the picture's own columns
  // [d0, d1) of its size on the surface.
  void ResampleRow(const std::uint32_t* pic, int picW, int sy, int slot, int d0, int d1);

  TAxis cols_, rows_;
  std::vector<std::uint32_t> line_[2];
  int lineRow_[2] = {-1, -1};
};
