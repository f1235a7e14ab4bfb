#pragma once
// The system's source of random bytes, fit for keys.

#include <span>

#include "platform/SystemError.h"

namespace tarvoss {

// Fills `bytes` from the system's source; false (last error set) when it fails.
Status ReadSystemRandom(std::span<unsigned char> bytes);

}  // namespace tarvoss
