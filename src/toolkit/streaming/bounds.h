// What a stream may set in a control of the game's 800 x 600 window. Each
// bound lies beyond anything the window can show, and keeps every stream
// from overflowing the arithmetic of positions, from stopping the font
// renderer, and from making the painting of its texts take more than a few
// megabytes (which grows with the cells shown, their length and the font's
// height). A value beyond them is refused as damage.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stream_bounds {

constexpr std::int64_t kWindowWidth = 800;   // pixels
constexpr std::int64_t kWindowHeight = 600;  // pixels
// No control is larger than the window, or further than its size outside it.
constexpr std::int64_t kMaxLeft = kWindowWidth;
constexpr std::int64_t kMaxTop = kWindowHeight;
constexpr std::int64_t kMaxWidth = kWindowWidth;
constexpr std::int64_t kMaxHeight = kWindowHeight;
// Pixels, either sign: nearly three times the table's own 11.
constexpr std::int64_t kMaxFontHeight = 32;
// Bytes of a caption, name, score or font name: four times the longest name
// a player can type.
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxColumns = 8;
constexpr std::int32_t kMaxItems = 1000;
constexpr std::int32_t kMaxSubItems = 8;

}  // namespace stream_bounds
