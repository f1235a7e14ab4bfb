/*
 * Keeps the last error code for each thread, together with whether it came from a read, and builds
 * the Failure values the platform layer returns. KeepLastError saves both on construction and
 * restores them on destruction, so calls made in between leave the caller's error untouched.
 */
#include "platform/LastError.h"
#include "platform/posix/PosixCalls.h"

#include <cerrno>
#include <cstring>

namespace tarvoss {
namespace {
thread_local int lastError = 0;
thread_local bool lastErrorIsRead = false;
}  // namespace

int GetLastError() { return lastError; }

void SetLastError(int code) {
    lastError = code;
    lastErrorIsRead = false;
}

Failure<SystemError> ErrnoFailure() { return SystemFailure(errno); }

Failure<SystemError> SystemFailure(int code) {
    SetLastError(code);
    return Failed(SystemError{code});
}

Failure<SystemError> ReadFailure(int code) {
    // Unlike SetLastError, which clears the read flag, FailReading sets it.
    FailReading(code);
    return Failed(SystemError{code, true});
}

bool FailWith(int code) {
    SetLastError(code);
    return false;
}

bool LastErrorIsRead() { return lastErrorIsRead; }

bool FailReading(int code) {
    lastError = code;
    lastErrorIsRead = true;
    return false;
}

KeepLastError::KeepLastError() : code_(lastError), isRead_(lastErrorIsRead) {}

KeepLastError::~KeepLastError() {
    lastError = code_;
    lastErrorIsRead = isRead_;
}

std::string DescribeError(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not lie in buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    // Appends a CR LF to the error text.
    return std::string(text) + "\r\n";
}

}  // namespace tarvoss
