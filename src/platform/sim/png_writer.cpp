/*
 * Repacks 32-bit pixels as three bytes each and hands them to libpng's simplified API, which
 * writes the whole file in one call.
 */
#include "platform/sim/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstring>
#include <vector>

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<png_byte> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
    // The shifts pick colours by value, so byte order doesn't matter: 0x00123456 gives 0x12, 0x34,
    // 0x56.
    rgb[3 * i] = png_byte(pixels[i] >> 16);
    rgb[3 * i + 1] = png_byte(pixels[i] >> 8);
    rgb[3 * i + 2] = png_byte(pixels[i]);
  }
  png_image image;
  // libpng requires the struct's opaque pointer to be null before the write.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}
