// Renders the program icon to a PNG file of the given size, for the desktop's
// icon theme. The picture is the one the window shows, scaled up whole.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sim/png_writer.h"
#include "toolkit/graphics.h"
#include "window/pictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantrel2-icon OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  TBitmap icon(32, 32);
  DrawProgramIcon(icon);
  if (size < 32 || size % 32 != 0) {
    std::fprintf(stderr, "vantrel2-icon: SIZE must be a multiple of 32\n");
    return 2;
  }
  const int k = size / 32;
  std::vector<std::uint32_t> out(std::size_t(size) * std::size_t(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) out[std::size_t(y * size + x)] = icon.PixelAt(x / k, y / k);
  }
  if (!WritePng(argv[1], out.data(), size, size)) {
    std::fprintf(stderr, "vantrel2-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
