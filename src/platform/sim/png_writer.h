// A minimal PNG writer: 8-bit RGB, uncompressed deflate blocks. Enough for
// screenshots of the simulated screen without another library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: 0x00RRGGBB, row-major. False when the file cannot be written.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height);

// The bytes of the file WritePng writes.
std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height);
