// Writes the program icon for the desktop's icon theme: a PNG file with
// transparency at the given size, or an SVG file; or, for Windows, an ICO
// file holding it at the sizes Windows shows.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "icon_render.h"

namespace {

// The icon as PNG bytes.
std::string RgbaPng(int size) {
  std::vector<png_byte> rgba;
  for (const std::uint32_t p : RenderProgramIcon(size)) {
    rgba.insert(rgba.end(), {png_byte(p >> 16), png_byte(p >> 8), png_byte(p), png_byte(p >> 24)});
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  std::string out;
  if (png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr) != 0) {
    out.resize(bytes);
    const bool written =
        png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba.data(), 0, nullptr) != 0;
    out.resize(written ? bytes : 0);
  }
  png_image_free(&image);
  return out;
}

// An ICO file: a directory of images, each stored as PNG (which Windows
// reads since Vista), all numbers little-endian.
std::string IcoFile() {
  constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
  constexpr std::size_t kCount = std::size(kSizes);
  const auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  };
  std::string head, images;
  put(head, 0, 2);       // reserved
  put(head, 1, 2);       // an icon
  put(head, kCount, 2);  // images
  std::size_t offset = 6 + 16 * kCount;
  for (const int size : kSizes) {
    const std::string png = RgbaPng(size);
    if (png.empty()) return {};
    put(head, size % 256, 1);  // width and height; 0 stands for 256
    put(head, size % 256, 1);
    put(head, 0, 2);   // no palette, reserved
    put(head, 1, 2);   // colour planes
    put(head, 32, 2);  // bits per pixel
    put(head, std::uint32_t(png.size()), 4);
    put(head, std::uint32_t(offset), 4);
    offset += png.size();
    images += png;
  }
  return head + images;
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
  const auto endsWith = [&](const char* tail) {
    const std::size_t n = std::strlen(tail);
    return path.size() > n && path.compare(path.size() - n, n, tail) == 0;
  };
  const bool svg = endsWith(".svg"), ico = endsWith(".ico");
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (svg || ico ? argc != 2 : argc != 3 || size < 1 || size > 1024) {
    std::fprintf(stderr,
                 "usage: vantrel2-icon OUT.png SIZE (1 to 1024) | vantrel2-icon OUT.svg | "
                 "vantrel2-icon OUT.ico\n");
    return 2;
  }
  const std::string bytes = svg ? ProgramIconSvg() : ico ? IcoFile() : RgbaPng(size);
  const bool ok = !bytes.empty() && WriteText(path, bytes);
  if (!ok) {
    std::fprintf(stderr, "vantrel2-icon: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
