// The cut of an in-place transform into windows: the results tile the file
// front to back, and every window reads only bytes that no window before it
// writes, so that later windows can be read and enciphered while earlier
// ones are still being written.

#include "layout/FileLayout.h"
#include "layout/WindowPlan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarvoss {
namespace {

TEST(WindowPlan, ResultsTileTheFileAndReadsLiePastEveryEarlierWrite) {
    for (std::int32_t n : {2, 4, 32}) {
        const std::size_t block = 4 * static_cast<std::size_t>(n);
        for (std::size_t windowBytes : {block, 3 * block, std::size_t{4096}}) {
            for (std::uint64_t length :
                 {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{block - 1}, std::uint64_t{block},
                  std::uint64_t{windowBytes + 1}, std::uint64_t{5 * windowBytes + 3}, std::uint64_t{7 * windowBytes}}) {
                FileLayout layout;
                ASSERT_TRUE(LayoutOfPlainFile(length, n, layout));
                for (Direction direction : {Direction::Encrypt, Direction::Decrypt}) {
                    const WindowPlan plan(direction, layout, windowBytes);
                    std::uint64_t written = 0;
                    for (std::uint64_t index = 0; index < plan.Count(); ++index) {
                        const Window w = plan.At(index);
                        SCOPED_TRACE(std::string(direction == Direction::Encrypt ? "encrypt " : "decrypt ") +
                                     std::to_string(length) + " bytes, n " + std::to_string(n) + ", window " +
                                     std::to_string(windowBytes) + " bytes, #" + std::to_string(index));
                        if (w.readLength > 0) {
                            EXPECT_GE(w.readOffset, written);
                        }
                        EXPECT_EQ(w.outputOffset, written);
                        written = w.outputOffset + w.outputLength;
                    }
                    EXPECT_EQ(written, plan.FinalLength());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarvoss
