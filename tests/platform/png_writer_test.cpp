/*
 * Writes a tiny picture with WritePng, decodes it with libpng itself and compares pixels and size,
 * so the writer is checked against an independent reader.
 */
#include "platform/sim/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a PNG back as 0x00RRGGBB pixels.
std::vector<std::uint32_t> ReadBack(const std::string& path, int& w, int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // A failed read returns no pixels and leaves w and h alone, so the caller's comparison fails.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
  w = int(image.width);
  h = int(image.height);
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    out.push_back(std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
  }
  return out;
}

TEST(PngWriterTest, PixelsComeBackExactlyAndFailureIsReported) {
  // Pure red, green and blue expose swapped channels.
  const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF,
                                             0xFFFFFF, 0x7F8080, 0x000000};
  const std::string path = ::testing::TempDir() + "vantrel_png_test.png";
  ASSERT_TRUE(WritePng(path, pixels.data(), 3, 2));
  int w = 0, h = 0;
  EXPECT_EQ(ReadBack(path, w, h), pixels);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", pixels.data(), 3, 2));
}

}  // namespace
