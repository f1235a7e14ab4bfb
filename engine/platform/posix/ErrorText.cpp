#include "platform/ErrorText.h"

#include <cstring>

namespace tarvoss {

std::string DescribeError(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not lie in buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return std::string(text) + "\r\n";
}

}  // namespace tarvoss
