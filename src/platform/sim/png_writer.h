// Screenshots of the simulated screen (and the desktop icon) as PNG files.
#pragma once

#include <cstdint>
#include <string>

// pixels: 0x00RRGGBB, row-major. False when the file cannot be written.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height);
