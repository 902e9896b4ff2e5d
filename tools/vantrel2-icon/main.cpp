// Writes the program icon for the desktop's icon theme: a PNG file with
// transparency at the given size, or an SVG file.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "icon_render.h"

namespace {

bool WriteRgbaPng(const std::string& path, const std::vector<std::uint32_t>& pixels, int size) {
  std::vector<png_byte> rgba;
  rgba.reserve(pixels.size() * 4);
  for (const std::uint32_t p : pixels) {
    rgba.insert(rgba.end(), {png_byte(p >> 16), png_byte(p >> 8), png_byte(p), png_byte(p >> 24)});
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "";
  const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (svg ? argc != 2 : argc != 3 || size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: vantrel2-icon OUT.png SIZE (1 to 1024) | vantrel2-icon OUT.svg\n");
    return 2;
  }
  const bool ok =
      svg ? WriteText(path, ProgramIconSvg()) : WriteRgbaPng(path, RenderProgramIcon(size), size);
  if (!ok) {
    std::fprintf(stderr, "vantrel2-icon: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
