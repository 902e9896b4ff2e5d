#include <windows.h>

#include <new>

#include "toolkit/pixel_memory.h"

namespace {
// Below this the heap serves as well. Large pages need a privilege players
// do not have: the system's own pages it is.
constexpr std::size_t kMappedFrom = std::size_t(256) << 10;
}  // namespace

void* AllocatePixels(std::size_t bytes) {
  if (bytes < kMappedFrom) return ::operator new(bytes);
  void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void FreePixels(void* p, std::size_t bytes) noexcept {
  if (bytes < kMappedFrom) {
    ::operator delete(p);
  } else {
    VirtualFree(p, 0, MEM_RELEASE);
  }
}
