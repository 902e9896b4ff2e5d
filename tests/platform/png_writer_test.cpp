#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sim/png_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t BE32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

struct Chunk {
  std::string type;
  Bytes body;
};

// Splits the file into chunks, checking each one's CRC.
std::vector<Chunk> Chunks(const Bytes& png) {
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t len = BE32(png, at);
    Chunk c{std::string(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8)),
            Bytes(png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + len))};
    EXPECT_EQ(BE32(png, at + 8 + len), Crc(png.data() + at + 4, len + 4)) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + len;
  }
  EXPECT_EQ(at, png.size());
  return chunks;
}

// Undoes a zlib stream of stored blocks, checking the Adler-32 sum.
Bytes Inflate(const Bytes& z) {
  EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0);  // header check bits
  Bytes out;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = (z[at] & 1) != 0;
    EXPECT_EQ(z[at] & 6, 0);  // stored
    const unsigned len = z[at + 1] | z[at + 2] << 8;
    const unsigned nlen = z[at + 3] | z[at + 4] << 8;
    EXPECT_EQ(len ^ 0xFFFF, nlen);
    out.insert(out.end(), z.begin() + std::ptrdiff_t(at + 5), z.begin() + std::ptrdiff_t(at + 5 + len));
    at += 5 + len;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : out) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(BE32(z, at), b << 16 | a);
  EXPECT_EQ(at + 4, z.size());
  return out;
}

TEST(PngWriterTest, PixelsComeBackFromTheFile) {
  struct Case {
    int w, h;
  };
  // The large one needs several stored blocks of at most 65535 bytes.
  for (const Case& c : {Case{3, 2}, Case{1, 1}, Case{800, 600}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::vector<std::uint32_t> pixels(std::size_t(c.w * c.h));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFF;
    const std::vector<Chunk> chunks = Chunks(EncodePng(pixels.data(), c.w, c.h));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(BE32(chunks[0].body, 0), std::uint32_t(c.w));
    EXPECT_EQ(BE32(chunks[0].body, 4), std::uint32_t(c.h));
    EXPECT_EQ(chunks[0].body[8], 8);  // bits per channel
    EXPECT_EQ(chunks[0].body[9], 2);  // RGB
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    const Bytes raw = Inflate(chunks[1].body);
    ASSERT_EQ(raw.size(), std::size_t(c.h * (1 + 3 * c.w)));
    for (int y = 0; y < c.h; ++y) {
      const std::size_t row = std::size_t(y * (1 + 3 * c.w));
      ASSERT_EQ(raw[row], 0);  // no filter
      for (int x = 0; x < c.w; ++x) {
        const std::uint32_t p = pixels[std::size_t(y * c.w + x)];
        const std::size_t at = row + 1 + std::size_t(3 * x);
        ASSERT_EQ(std::uint32_t(raw[at]) << 16 | std::uint32_t(raw[at + 1]) << 8 | raw[at + 2], p);
      }
    }
  }
}

TEST(PngWriterTest, WritesTheFileAndReportsFailure) {
  const std::uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const std::string path = ::testing::TempDir() + "vantrel_png_test.png";
  ASSERT_TRUE(WritePng(path, pixels, 2, 2));
  std::ifstream file(path, std::ios::binary);
  const Bytes written{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(written, EncodePng(pixels, 2, 2));
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", pixels, 2, 2));
}

}  // namespace
