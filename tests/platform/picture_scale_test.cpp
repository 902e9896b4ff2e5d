// Enlarging the window's picture for the screen: where it lies, the pixels a
// whole factor copies, the linear filter's blends, and partial updates that
// give exactly what a whole repaint gives.
#include "platform/picture_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct TFitCase {
  int SurfaceW, SurfaceH;
  TPictureFit Expected;
};

TEST(PictureScaleTest, WholeFitTakesTheLargestFactorThatFitsCentred) {
  const TFitCase cases[] = {
      {800, 600, {0, 0, 800, 600, false}},         {1600, 1200, {0, 0, 1600, 1200, false}},
      {1920, 1080, {560, 240, 800, 600, false}},    // the height allows only 1
      {3840, 2160, {720, 180, 2400, 1800, false}},  // 3 by height, 4 by width
      {640, 480, {-80, -60, 800, 600, false}},      // never below 1: cropped
  };
  for (const TFitCase& c : cases) {
    EXPECT_EQ(FitWhole(c.SurfaceW, c.SurfaceH, 800, 600), c.Expected)
        << c.SurfaceW << "x" << c.SurfaceH;
  }
}

TEST(PictureScaleTest, FillFitReachesHeightOrWidthFirstKeepingTheAspect) {
  const TFitCase cases[] = {
      {800, 600, {0, 0, 800, 600, false}},
      {1600, 1200, {0, 0, 1600, 1200, false}},   // a whole factor: pixel for pixel
      {1920, 1080, {240, 0, 1440, 1080, true}},  // fills the height, x 1.8
      {1024, 768, {0, 0, 1024, 768, true}},      // both at once, x 1.28
      {1280, 1024, {0, 32, 1280, 960, true}},    // fills the width
      {2400, 1900, {0, 50, 2400, 1800, false}},  // the width, at a whole 3
      {2560, 1600, {213, 0, 2133, 1600, true}},  // 2133.3 rounds down
  };
  for (const TFitCase& c : cases) {
    EXPECT_EQ(FitFill(c.SurfaceW, c.SurfaceH, 800, 600), c.Expected)
        << c.SurfaceW << "x" << c.SurfaceH;
  }
}

TEST(PictureScaleTest, SurfacePointsMapBackToThePicturePixelShownThere) {
  struct TCase {
    TPictureFit Fit;
    int X, Y, PicX, PicY;
  } const cases[] = {
      {{0, 0, 1600, 1200, false}, 0, 0, 0, 0},
      {{0, 0, 1600, 1200, false}, 37, 1199, 18, 599},
      {{0, 0, 1600, 1200, false}, 1599, 38, 799, 19},
      {{240, 0, 1440, 1080, true}, 240, 0, 0, 0},
      {{240, 0, 1440, 1080, true}, 239, 0, -1, 0},  // the black frame
      {{240, 0, 1440, 1080, true}, 1679, 1079, 799, 599},
      {{240, 0, 1440, 1080, true}, 240 + 90, 54, 50, 30},  // 1.8 x (50, 30)
      {{-80, -60, 800, 600, false}, 0, 0, 80, 60},
  };
  for (const TCase& c : cases) {
    int x = c.X, y = c.Y;
    SurfaceToPicture(c.Fit, 800, 600, x, y);
    EXPECT_EQ(x, c.PicX) << c.X << "," << c.Y;
    EXPECT_EQ(y, c.PicY) << c.X << "," << c.Y;
  }
}

struct TSurface {
  int W, H;
  std::vector<std::uint32_t> Pixels;
  TSurface(int w, int h) : W(w), H(h), Pixels(std::size_t(w) * std::size_t(h), 0xABCDEF) {}
  std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(W) + x]; }
};

TEST(PictureScaleTest, WholeFactorCopiesEachPixelIntoASquareAndLeavesTheFrame) {
  const std::vector<std::uint32_t> pic = {1, 2, 3, 4, 5, 6};  // 3 x 2
  TSurface s(8, 6);
  TPictureScaler scaler;
  const TPictureFit fit{1, 1, 6, 4, false};
  EXPECT_EQ(scaler.Scale(pic.data(), 3, 2, {0, 0, 3, 2}, s.Pixels.data(), s.W, s.W, s.H, fit),
            (TPixelRect{1, 1, 6, 4}));
  for (int y = 0; y < s.H; ++y) {
    for (int x = 0; x < s.W; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 1 && y < 5;
      const std::uint32_t want =
          inside ? pic[std::size_t((y - 1) / 2 * 3 + (x - 1) / 2)] : 0xABCDEF;
      ASSERT_EQ(s.At(x, y), want) << x << "," << y;
    }
  }
}

TEST(PictureScaleTest, LinearFilterBlendsNeighboursByDistance) {
  // Two pixels, black and blue, shown four wide: the outer surface pixels
  // lie beyond the picture pixels' centres and keep their colour; the inner
  // ones are a quarter and three quarters of the way across.
  const std::vector<std::uint32_t> pic = {0x000000, 0x0000FF};
  TSurface s(4, 1);
  TPictureScaler scaler;
  scaler.Scale(pic.data(), 2, 1, {0, 0, 2, 1}, s.Pixels.data(), 4, 4, 1, {0, 0, 4, 1, true});
  EXPECT_EQ(s.At(0, 0), 0x000000u);
  EXPECT_EQ(s.At(1, 0), 0x00003Fu);  // 255 * 64 / 256
  EXPECT_EQ(s.At(2, 0), 0x0000BFu);  // 255 * 192 / 256
  EXPECT_EQ(s.At(3, 0), 0x0000FFu);
}

TEST(PictureScaleTest, LinearFilterKeepsFlatColoursExact) {
  std::vector<std::uint32_t> pic(800 * 600, 0x7F8080);
  TSurface s(1920, 1080);
  TPictureScaler scaler;
  const TPictureFit fit = FitFill(1920, 1080, 800, 600);
  scaler.Scale(pic.data(), 800, 600, {0, 0, 800, 600}, s.Pixels.data(), s.W, s.W, s.H, fit);
  for (int y = 0; y < s.H; y += 7) {
    for (int x = fit.X; x < fit.X + fit.Width; x += 5) ASSERT_EQ(s.At(x, y), 0x7F8080u);
  }
  EXPECT_EQ(s.At(fit.X - 1, 0), 0xABCDEFu);  // the frame is not the scaler's
}

// A repaint of one part (the well drawn on its own) must leave the screen as
// a repaint of the whole picture would, at every kind of fit.
TEST(PictureScaleTest, PartialUpdateEqualsWholeRepaint) {
  struct TCase {
    int SurfaceW, SurfaceH;
    bool Fill;
  } const cases[] = {{1920, 1080, true},  {1024, 768, true},  {1600, 1200, false},
                     {1920, 1080, false}, {2560, 1600, true}, {640, 480, true},
                     {640, 480, false}};
  std::mt19937 random(7);
  const int w = 80, h = 60;
  for (const TCase& c : cases) {
    // Smaller pictures keep the test quick; the fits scale the same way.
    const int sw = c.SurfaceW / 10, sh = c.SurfaceH / 10;
    const TPictureFit fit = c.Fill ? FitFill(sw, sh, w, h) : FitWhole(sw, sh, w, h);
    std::vector<std::uint32_t> pic(std::size_t(w * h));
    for (auto& p : pic) p = random() & 0xFFFFFF;
    TSurface partial(sw, sh), whole(sw, sh);
    TPictureScaler scaler;
    scaler.Scale(pic.data(), w, h, {0, 0, w, h}, partial.Pixels.data(), sw, sw, sh, fit);
    const TPixelRect parts[] = {{29, 1, 23, 56}, {0, 0, 1, 1}, {79, 59, 1, 1}, {40, 30, 1, 1}};
    for (const TPixelRect& r : parts) {
      for (int y = r.Y; y < r.Y + r.H; ++y) {
        for (int x = r.X; x < r.X + r.W; ++x) pic[std::size_t(y * w + x)] = random() & 0xFFFFFF;
      }
      const std::vector<std::uint32_t> before = partial.Pixels;
      const TPixelRect changed =
          scaler.Scale(pic.data(), w, h, r, partial.Pixels.data(), sw, sw, sh, fit);
      scaler.Scale(pic.data(), w, h, {0, 0, w, h}, whole.Pixels.data(), sw, sw, sh, fit);
      ASSERT_EQ(partial.Pixels, whole.Pixels)
          << sw << "x" << sh << (c.Fill ? " fill" : " whole") << ", part at " << r.X << "," << r.Y;
      // The screen is updated only inside the reported rectangle.
      for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
          const bool in = x >= changed.X && x < changed.X + changed.W && y >= changed.Y &&
                          y < changed.Y + changed.H;
          if (!in) {
            ASSERT_EQ(partial.At(x, y), before[std::size_t(y * sw + x)]) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
