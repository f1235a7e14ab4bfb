#pragma once
// The system's source of random bytes, fit for keys.

#include <span>

#include "platform/SystemError.h"

namespace tarvoss {

// Fills `bytes` from the system's source, or fails with the system's error.
Status ReadSystemRandom(std::span<unsigned char> bytes);

}  // namespace tarvoss
