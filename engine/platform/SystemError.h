#pragma once
// A failed system step as a value: the system's own code, so that its
// description is the system's text, and whether it came from reading a file,
// so that a message can say the file could not be read. Every platform call
// that can fail returns a Status or a SystemResult carrying it.

#include <utility>

#include "platform/ErrorCondition.h"
#include "platform/Result.h"

namespace tarvoss {

struct SystemError {
    int code = 0;
    bool isRead = false;
    bool operator==(const SystemError&) const = default;
};

using Status = Result<void, SystemError>;
template <class T>
using SystemResult = Result<T, SystemError>;

// A failure with the system's `code`.
inline Failure<SystemError> SystemFailure(int code) { return Failed(SystemError{code}); }
// A failure with the system's `code` of a read.
inline Failure<SystemError> ReadFailure(int code) { return Failed(SystemError{code, true}); }
// A failure with the system's code for `condition`.
inline Failure<SystemError> Failed(ErrorCondition condition) { return SystemFailure(ErrorCode(condition)); }

// The system's code a status failed with; 0 for success.
inline int CodeOf(const Status& status) { return status ? 0 : status.Error().code; }
// The failure of a status, or no failure (code 0) for success.
inline SystemError ErrorOf(const Status& status) { return status ? SystemError{} : status.Error(); }

// Whether `status` failed with one of the codes of `condition`.
inline bool FailedWith(const Status& status, ErrorCondition condition) {
    return !status && IsError(status.Error().code, condition);
}

}  // namespace tarvoss
