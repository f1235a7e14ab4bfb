#pragma once
// Wiping the key's texts and bytes once the key words are made (the key
// words wipe themselves, see CipherKey.h).

#include "common/Wipe.h"

namespace tarvoss {

// Wipes the object's bytes when it goes out of scope.
template <typename T>
class WipedAtExit {
public:
    explicit WipedAtExit(T& value) : value_(value) {}
    ~WipedAtExit() { Wipe(value_); }
    WipedAtExit(const WipedAtExit&) = delete;
    WipedAtExit& operator=(const WipedAtExit&) = delete;

private:
    T& value_;
};

}  // namespace tarvoss
