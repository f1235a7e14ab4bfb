// The largest files the encrypted layout holds: every length, plain or
// encrypted, stays below 2^32, so with 16-byte blocks the largest plain file
// is 2^32 - 16 bytes (its encrypted form 2^32 - 15 bytes).

#include "layout/FileLayout.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform/SystemError.h"

namespace tarvoss {
namespace {

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

TEST(LayoutLimit, PlainFilesUpTo4GiBMinusOneBlockFit) {
    const struct {
        std::uint64_t plainLength;
        bool fits;
    } cases[] = {
        {k4GiB - 16, true},   // encrypted: 1 + (2^32 - 16) bytes
        {k4GiB - 15, false},  // one more block would make the encrypted form 2^32 + 1 bytes
        {k4GiB - 1, false},  {k4GiB, false}, {k4GiB + 1, false},
    };
    for (const auto& c : cases) {
        FileLayout layout;
        const Status laid = LayoutOfPlainFile(c.plainLength, 4, layout);
        EXPECT_EQ(static_cast<bool>(laid), c.fits) << c.plainLength;
        if (c.fits) {
            EXPECT_LT(layout.encryptedLength, k4GiB) << c.plainLength;
        } else {
            EXPECT_EQ(CodeOf(laid), ErrorCode(ErrorCondition::TooLarge)) << c.plainLength;
        }
    }
}

}  // namespace
}  // namespace tarvoss
