#pragma once
// A buffer of many MiB that is touched in full every window: where the
// system offers it, it lies in large pages, so that filling it the first
// time costs a few page faults instead of thousands.

#include <cstddef>
#include <cstdint>

#include "platform/SystemError.h"

namespace tarvoss {

class LargeBuffer {
public:
    LargeBuffer() = default;
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    // Takes `bytes` of memory, giving back any held before. Fails with
    // ErrorCondition::OutOfMemory.
    Status Allocate(std::size_t bytes);
    std::uint8_t* Data() const { return data_; }

private:
    void Release();

    std::uint8_t* data_ = nullptr;
};

}  // namespace tarvoss
