#pragma once
// The system's words for its error codes.

#include <string>

namespace tarvoss {

// The system's description of `code`, ending in CR LF as system descriptions do.
std::string DescribeError(int code);

}  // namespace tarvoss
