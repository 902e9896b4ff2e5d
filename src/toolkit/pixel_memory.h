// Where pixels are kept. Every fresh memory page costs a fault at its first
// touch, and the window's whole picture would take hundreds of them: large
// buffers are asked of the system with all their pages at once, and those of
// a megabyte or more go on its huge pages where it offers them.
// pixel_memory_posix.cpp and pixel_memory_windows.cpp hold the two systems'.
#pragma once

#include <cstddef>

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* p, std::size_t bytes) noexcept;
