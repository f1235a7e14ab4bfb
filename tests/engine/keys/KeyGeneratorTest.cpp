/*
 * Tests the key generator against a scripted source that replays chosen 64-bit draws and then
 * fails. Each case then knows which draws are kept and which fall in the surplus below 2^64 mod
 * bound and are drawn again. The digit-group and text-key tests trace their draws through
 * UniformBelow, and the last test fills from the system source.
 */
#include "keys/KeyGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemError.h"

namespace tarvoss {
namespace {

// Hands out the given 64-bit draws as little-endian bytes, then fails with EIO.
// (The draws are compared as optionals: a failure is nothing.)
class ScriptedSource final : public RandomSource {
public:
    // Byte i of each draw is draw >> 8i, so eight bytes read little-endian give the draw back.
    explicit ScriptedSource(const std::vector<std::uint64_t>& draws) {
        for (std::uint64_t draw : draws) {
            for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<unsigned char>(draw >> (8 * i)));
        }
    }
    Status Fill(std::span<unsigned char> out) override {
        // A request larger than what is left fails without consuming anything.
        if (out.size() > bytes_.size()) return SystemFailure(EIO);
        for (unsigned char& byte : out) {
            byte = bytes_.front();
            bytes_.pop_front();
        }
        return {};
    }
    // Zero after a case means every scripted draw was used, rejected ones included.
    std::size_t DrawsLeft() const { return bytes_.size() / 8; }

private:
    std::deque<unsigned char> bytes_;
};

// The value drawn, or nothing for a failure.
template <class T>
std::optional<T> Got(const SystemResult<T>& drawn) {
    return drawn ? std::optional<T>(drawn.Value()) : std::nullopt;
}

constexpr std::uint64_t kTop = ~std::uint64_t{0};
constexpr std::uint64_t kE5 = 100000;
constexpr std::uint64_t kE8 = 100000000;

// 2^64 mod bound is 6 for 10, 12 for 74 and 9,551,616 for 10^8: draws below
// it are thrown away.
TEST(KeyGenerator, UniformBelowRejectsTheSurplusDraws) {
    struct Case {
        std::uint64_t bound;
        std::vector<std::uint64_t> draws;
        std::uint64_t expected;
    };
    // Kept draws give draw mod bound: kTop gives 5 for bound 10. With bound 1 the surplus is 0, so
    // draw 0 is kept.
    const Case cases[] = {
        {10, {0, 5, 6}, 6}, {10, {kTop}, 5}, {1, {0}, 0}, {74, {11, 12}, 12}, {kE8, {9551615, 9551616}, 9551616},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        ScriptedSource source(c.draws);
        EXPECT_EQ(Got(UniformBelow(c.bound, source)), c.expected);
        EXPECT_EQ(source.DrawsLeft(), 0u);
    }
}

TEST(KeyGenerator, DigitGroupHasNoLeadingZeros) {
    struct Case {
        int digits;
        std::vector<std::uint64_t> draws;
        const char* expected;
    };
    // An n-digit group is a draw below 10^n printed unpadded: 5*10^8+7 gives 7. The draw 3 lies
    // below the 9,551,616 surplus, so 10^8+4200 is drawn and gives 4200.
    const Case cases[] = {
        {8, {5 * kE8 + 7}, "7"},      {8, {5 * kE8}, "0"},   {8, {2 * kE8 - 1}, "99999999"},
        {8, {3, kE8 + 4200}, "4200"}, {6, {kTop}, "551615"}, {5, {3 * kE5 + 12345}, "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScriptedSource source(c.draws);
        EXPECT_EQ(Got(RandomDigitGroup(c.digits, source)), std::optional<std::string>(c.expected));
    }
}

TEST(KeyGenerator, TextKeyMapsDrawsOntoCodes48To121) {
    // 74 characters: 0 → "0", 73 → "y"; the draw 11 lies in the surplus.
    ScriptedSource source({74, 74 + 73, 11, 2 * 74 + 10});
    // The fourth draw, 158, is 10 mod 74, so code 58 ':' ends the key.
    EXPECT_EQ(Got(RandomKeyText(3, source)), std::optional<std::string>("0y:"));
    // A length of zero takes no draw.
    EXPECT_EQ(Got(RandomKeyText(0, source)), std::optional<std::string>(""));
}

TEST(KeyGenerator, FailingSourceGivesNoKey) {
    ScriptedSource empty({});
    const SystemResult<std::string> drawn = RandomDigitGroup(8, empty);
    EXPECT_EQ(Got(drawn), std::nullopt);
    // This yields 0 on success, so it passes only when the failure carries EIO from the source.
    EXPECT_EQ(drawn ? 0 : drawn.Error().code, EIO);
    ScriptedSource shortOfDraws({100, 200});
    // Both draws are kept, so the third character's failed draw fails the whole key.
    EXPECT_EQ(Got(RandomKeyText(3, shortOfDraws)), std::nullopt);
    // Groups longer than a draw can cover are refused, not cut.
    ScriptedSource plenty({kTop, kTop});
    EXPECT_EQ(Got(RandomDigitGroup(0, plenty)), std::nullopt);
    EXPECT_EQ(Got(RandomDigitGroup(19, plenty)), std::nullopt);
}

TEST(KeyGenerator, SystemSourceGivesFreshBytes) {
    std::array<unsigned char, 64> first{};
    std::array<unsigned char, 64> second{};
    ASSERT_TRUE(SystemRandom().Fill(first));
    ASSERT_TRUE(SystemRandom().Fill(second));
    // Two fills from separate SystemRandom objects must differ from each other and from zero
    // bytes.
    EXPECT_NE(first, decltype(first){});
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tarvoss
