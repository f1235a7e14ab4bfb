/*
 * Fills a byte span from the system's preferred random generator through BCryptGenRandom, asking
 * for at most 0x10000000 bytes per call until the span is full.
 */
#include "platform/SystemRandom.h"

#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#include <winternl.h>

#include "platform/SystemError.h"

namespace tarvoss {

Status ReadSystemRandom(std::span<unsigned char> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t left = bytes.size() - filled;
        // Each call takes a ULONG count, so the request is split: 0x18000000 bytes go as
        // 0x10000000, then 0x08000000.
        const ULONG piece = static_cast<ULONG>(left < 0x10000000u ? left : 0x10000000u);
        const NTSTATUS status =
            ::BCryptGenRandom(nullptr, bytes.data() + filled, piece, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        // A negative NTSTATUS is a failure, turned into a Win32 error code for SystemFailure.
        if (status < 0) return SystemFailure(static_cast<int>(::RtlNtStatusToDosError(status)));
        filled += piece;
    }
    return {};
}

}  // namespace tarvoss
