#include "platform/LargeBuffer.h"

#include <new>

namespace tarvoss {

// Large pages on Windows need a privilege few users hold; the buffer is made
// of ordinary pages.
LargeBuffer::~LargeBuffer() { Release(); }

void LargeBuffer::Release() {
    delete[] data_;
    data_ = nullptr;
}

Status LargeBuffer::Allocate(std::size_t bytes) {
    Release();
    data_ = new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes];
    if (data_ == nullptr) return Failed(ErrorCondition::OutOfMemory);
    return {};
}

}  // namespace tarvoss
