#include "icon_render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "toolkit/graphics.h"
#include "window/pictures.h"

namespace {

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int size, int x, int y) {
  return pixels[std::size_t(y * size + x)];
}

// At its own size the desktop's icon is the window's, with the two columns of
// backdrop on either side of the well's walls see-through.
TEST(ProgramIcon, AtItsOwnSizeIsTheWindowsIconWithoutTheBackdrop) {
  TBitmap window;
  DrawProgramIcon(window);
  const std::vector<std::uint32_t> icon = RenderProgramIcon(32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool backdrop = x < 2 || x >= 30;
      const std::uint32_t want = backdrop ? 0 : 0xFF000000u | window.PixelAt(x, y);
      ASSERT_EQ(At(icon, 32, x, y), want) << x << "," << y;
    }
  }
}

TEST(ProgramIcon, WholeMultiplesRepeatEachPixel) {
  const std::vector<std::uint32_t> small = RenderProgramIcon(32);
  for (const int size : {64, 256}) {
    const int k = size / 32;
    const std::vector<std::uint32_t> big = RenderProgramIcon(size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(At(big, size, x, y), At(small, 32, x / k, y / k))
            << size << ": " << x << "," << y;
      }
    }
  }
}

// Smaller sizes average what each pixel covers, colour weighted by coverage.
TEST(ProgramIcon, OtherSizesAverageTheAreaEachPixelCovers) {
  struct Case {
    int size, x, y;
    std::uint32_t want;
  };
  const Case cases[] = {
      {16, 0, 5, 0x00000000u},   // backdrop columns 0 and 1
      {16, 1, 5, 0xFF888888u},   // wall columns 2 and 3
      {16, 2, 1, 0xFF000000u},   // the empty well
      {16, 5, 1, 0xFF803030u},   // half black, half the red cell's light edge (255, 96, 96)
      {24, 1, 10, 0x80888888u},  // x 4/3 to 8/3: half backdrop, half wall
      {48, 2, 10, 0x00000000u},  // x 4/3 to 2: backdrop only
      {48, 3, 10, 0xFF888888u},  // x 2 to 8/3: wall only
  };
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> icon = RenderProgramIcon(c.size);
    char got[16];
    std::snprintf(got, sizeof got, "%08X", At(icon, c.size, c.x, c.y));
    char want[16];
    std::snprintf(want, sizeof want, "%08X", c.want);
    EXPECT_STREQ(got, want) << c.size << ": " << c.x << "," << c.y;
  }
}

// The scalable icon, painted back, is the same picture.
TEST(ProgramIcon, TheScalableIconDrawsTheSamePicture) {
  const std::string svg = ProgramIconSvg();
  EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
  std::vector<std::uint32_t> painted(32 * 32, 0);
  const std::regex rect(
      "<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" "
      "fill=\"#([0-9A-F]{6})\"/>");
  int rects = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it, ++rects) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
    const int w = std::stoi((*it)[3]), h = std::stoi((*it)[4]);
    const std::uint32_t color = 0xFF000000u | std::uint32_t(std::stoul((*it)[5], nullptr, 16));
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) painted[std::size_t(row * 32 + col)] = color;
    }
  }
  EXPECT_EQ(rects, int(ProgramIconRects().size()) - 1);
  EXPECT_EQ(painted, RenderProgramIcon(32));
}

}  // namespace
