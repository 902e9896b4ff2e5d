// The program icon for the desktop's icon theme, at any size, from the same
// rectangles the window paints it with. The backdrop is left transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// size x size pixels, 0xAARRGGBB, not premultiplied. Each pixel averages the
// icon over the area it covers, so sizes that are not a multiple of 32 come
// out smooth rather than with uneven cells. size: 1 to 1024.
std::vector<std::uint32_t> RenderProgramIcon(int size);

// A scalable picture of the icon: an SVG document on a 32 x 32 view box.
std::string ProgramIconSvg();
