#include "platform/LargeBuffer.h"

#include <stdlib.h>
#include <sys/mman.h>

namespace tarvoss {

namespace {

// The size of a large page on the machines this runs on; aligned to it, the
// kernel can back the buffer with large pages from the first touch.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

LargeBuffer::~LargeBuffer() { Release(); }

void LargeBuffer::Release() {
    ::free(data_);
    data_ = nullptr;
}

Status LargeBuffer::Allocate(std::size_t bytes) {
    Release();
    void* memory = nullptr;
    if (::posix_memalign(&memory, kLargePage, bytes == 0 ? 1 : bytes) != 0) return Failed(ErrorCondition::OutOfMemory);
    // Only advice: where large pages are off, the buffer is simply made of
    // small ones.
    ::madvise(memory, bytes, MADV_HUGEPAGE);
    data_ = static_cast<std::uint8_t*>(memory);
    return {};
}

}  // namespace tarvoss
