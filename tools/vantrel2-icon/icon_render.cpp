#include "icon_render.h"

#include <algorithm>
#include <cstdio>

#include "window/pictures.h"

namespace {

constexpr int kIcon = kProgramIconSize;

// The icon at its own size, 0xAARRGGBB, the backdrop transparent.
std::vector<std::uint32_t> Flat() {
  std::vector<std::uint32_t> flat(kIcon * kIcon, 0);
  const std::vector<TPictureRect>& rects = ProgramIconRects();
  for (std::size_t i = 1; i < rects.size(); ++i) {  // past the backdrop
    const TPictureRect& r = rects[i];
    for (int y = r.Y; y < r.Y + r.H; ++y) {
      for (int x = r.X; x < r.X + r.W; ++x) flat[y * kIcon + x] = 0xFF000000u | ToPixel(r.Color);
    }
  }
  return flat;
}

// How much of icon pixel i lies under output pixel o, in 1/size of an icon
// pixel: output pixel o spans [o * 32, (o + 1) * 32) and icon pixel i spans
// [i * size, (i + 1) * size) in those units.
int Overlap(int o, int i, int size) {
  return std::max(0, std::min((o + 1) * kIcon, (i + 1) * size) - std::max(o * kIcon, i * size));
}

}  // namespace

std::vector<std::uint32_t> RenderProgramIcon(int size) {
  const std::vector<std::uint32_t> flat = Flat();
  std::vector<std::uint32_t> out(std::size_t(size) * std::size_t(size));
  const std::uint64_t area = kIcon * kIcon;  // the weights of one output pixel add up to this
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      // Sums of weighted alpha and of alpha-weighted channels.
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int iy = oy * kIcon / size; iy < kIcon && iy * size < (oy + 1) * kIcon; ++iy) {
        for (int ix = ox * kIcon / size; ix < kIcon && ix * size < (ox + 1) * kIcon; ++ix) {
          const std::uint32_t p = flat[iy * kIcon + ix];
          const std::uint64_t wa =
              std::uint64_t(Overlap(ox, ix, size) * Overlap(oy, iy, size)) * (p >> 24);
          a += wa;
          r += wa * ((p >> 16) & 0xFF);
          g += wa * ((p >> 8) & 0xFF);
          b += wa * (p & 0xFF);
        }
      }
      std::uint32_t pixel = 0;
      if (a > 0) {
        pixel = std::uint32_t((a + area / 2) / area) << 24 | std::uint32_t((r + a / 2) / a) << 16 |
                std::uint32_t((g + a / 2) / a) << 8 | std::uint32_t((b + a / 2) / a);
      }
      out[std::size_t(oy) * std::size_t(size) + std::size_t(ox)] = pixel;
    }
  }
  return out;
}

std::string ProgramIconSvg() {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n";
  const std::vector<TPictureRect>& rects = ProgramIconRects();
  for (std::size_t i = 1; i < rects.size(); ++i) {  // the backdrop stays transparent
    const TPictureRect& r = rects[i];
    char line[128];
    std::snprintf(line, sizeof line,
                  "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06X\"/>\n", r.X,
                  r.Y, r.W, r.H, unsigned(ToPixel(r.Color)));
    svg += line;
  }
  return svg + "</svg>\n";
}
