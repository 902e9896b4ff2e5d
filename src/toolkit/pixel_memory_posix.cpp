#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "toolkit/pixel_memory.h"

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPage = std::size_t(4) << 10;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer sees only the heap's buffers: keep every picture there.
constexpr std::size_t kMappedFrom = std::size_t(-1);
#else
constexpr std::size_t kMappedFrom = std::size_t(256) << 10;
#endif
constexpr std::size_t kHugeFrom = std::size_t(1) << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}
std::size_t MappedBytes(std::size_t bytes) {
  return RoundUp(bytes, bytes < kHugeFrom ? kPage : kHugePage);
}
}  // namespace

void* AllocatePixels(std::size_t bytes) {
  if (bytes < kMappedFrom) return ::operator new(bytes);
  const std::size_t size = MappedBytes(bytes);
  if (bytes < kHugeFrom) {
    // Every page in one go: one call instead of a fault per page.
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return mapped;
  }
  // Mapped with room to align to a huge page, then cut to the aligned part.
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + size, end = start + size + kHugePage;
  if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreePixels(void* p, std::size_t bytes) noexcept {
  if (bytes < kMappedFrom) {
    ::operator delete(p);
  } else {
    munmap(p, MappedBytes(bytes));
  }
}
