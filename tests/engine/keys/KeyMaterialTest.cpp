#include "keys/KeyMaterial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvoss {
namespace {

// The entries of the key-type and key-length lists.
constexpr int kNumerical = static_cast<int>(KeyType::Numerical);
constexpr int kText = static_cast<int>(KeyType::Text);
constexpr int kNone = -1;
constexpr int k128 = static_cast<int>(KeyLength::Bits128);
constexpr int k96 = static_cast<int>(KeyLength::Bits96);
constexpr int k64 = static_cast<int>(KeyLength::Bits64);

using Kind = KeyProblem::Kind;

// A key as typed, and either its key words or the problem the user is shown.
struct EntryCase {
    const char* name;
    KeyEntry entry;
    std::optional<KeyProblem> problem;
    CipherKey words;  // when there is no problem
};

constexpr std::optional<KeyProblem> kRead = std::nullopt;
KeyProblem OutsideCodePage() { return {Kind::OutsideCodePage, 1}; }
KeyProblem Incomplete(int part) { return {Kind::Incomplete, part}; }
KeyProblem Unusable() { return {Kind::Unusable, 0}; }

const EntryCase kEntryCases[] = {
    // Text keys: bytes little-endian, four to a word; what follows the text is 0.
    {"Text16", {kText, k128, {"ABCDEFGHIJKLMNOP"}}, kRead, {0x44434241, 0x48474645, 0x4C4B4A49, 0x504F4E4D}},
    {"Text12", {kText, k96, {"abcdefghijkl"}}, kRead, {0x64636261, 0x68676665, 0x6C6B6A69, 0}},
    {"Text8", {kText, k64, {"12345678"}}, kRead, {0x34333231, 0x38373635, 0, 0}},
    // One Windows-1252 byte per character: sixteen characters of two UTF-8
    // bytes each are a whole 128-bit key, and all of them count.
    {"TextIsOneBytePerCharacter",
     {kText, k128, {"\u00E4\u00F6\u00FC\u00E4\u00F6\u00FC\u00DF\u00E9ABCDEFGH"}},
     kRead,
     {0xE4FCF6E4, 0xE9DFFCF6, 0x44434241, 0x48474645}},
    {"TextCountsCharactersNotUtf8Bytes",
     {kText, k64, {"\u00E4\u00F6\u00FC\u00E4\u00F6\u00FC\u00DF\u00E9"}},
     kRead,
     {0xE4FCF6E4, 0xE9DFFCF6, 0, 0}},
    {"TextWithoutLengthAnyLength", {kText, kNone, {"12345678"}}, kRead, {0x34333231, 0x38373635, 0, 0}},
    {"TextWithoutLengthTakesAtMost16Bytes",
     {kText, kNone, {"ABCDEFGHIJKLMNOPQRS"}},
     kRead,
     {0x44434241, 0x48474645, 0x4C4B4A49, 0x504F4E4D}},
    {"TextShort", {kText, k96, {"abcdefghijk"}}, Incomplete(1), {}},
    {"TextLong", {kText, k64, {"123456789"}}, Incomplete(1), {}},
    {"TextEmpty", {kText, k128, {""}}, Incomplete(1), {}},
    {"TextOutsideTheCodePage", {kText, k64, {"\u65E5\u672C\u8A9E\u3067\u3059ABC"}}, OutsideCodePage(), {}},
    // The code page is checked before the length.
    {"TextOutsideTheCodePageAndShort", {kText, k128, {"\u65E5\u672C"}}, OutsideCodePage(), {}},
    {"TextNotUtf8", {kText, k64, {"1234567\xFF"}}, OutsideCodePage(), {}},

    // 128 bit: the joined digits cut into groups of ten.
    {"Numerical128",
     {kNumerical, k128, {"12345678", "90123456", "78901234", "56789012", "34567890"}},
     kRead,
     {1234567890, 1234567890, 1234567890, 1234567890}},
    {"Numerical128GroupsIgnorePartBounds",
     {kNumerical, k128, {"1234567890", "12345678901", "234567890", "1234567890", "5"}},
     kRead,
     {1234567890, 1234567890, 1234567890, 1234567890}},
    {"Numerical128NothingSelectedAsType",
     {kNone, k128, {"12345678", "90123456", "78901234", "56789012", "34567890"}},
     kRead,
     {1234567890, 1234567890, 1234567890, 1234567890}},
    {"Numerical128ShortPartsLaterWordsZero", {kNumerical, k128, {"1", "2", "3", "4", "5"}}, kRead, {12345, 0, 0, 0}},
    {"Numerical128EmptyPart3", {kNumerical, k128, {"1", "2", "", "4", "5"}}, Incomplete(3), {}},
    {"Numerical128AllEmpty", {kNumerical, k128, {"", "", "", "", ""}}, Incomplete(1), {}},

    // 96 and 64 bit: one signed 32-bit word per part, parts 1 to 4.
    {"Numerical96",
     {kNumerical, k96, {"123456", "654321", "000001", "999999", "777777"}},
     kRead,
     {123456, 654321, 1, 999999}},
    {"Numerical96FifthPartNotAWord",
     {kNumerical, k96, {"123456", "654321", "000001", "999999", "not a number"}},
     kRead,
     {123456, 654321, 1, 999999}},
    {"Numerical96EmptyPart5", {kNumerical, k96, {"1", "2", "3", "4", ""}}, Incomplete(5), {}},
    {"Numerical64", {kNumerical, k64, {"12345", "6789", "99999", "1", ""}}, kRead, {12345, 6789, 99999, 1}},
    {"Numerical64EmptyPart4", {kNumerical, k64, {"1", "2", "3", "", "5"}}, Incomplete(4), {}},
    {"Numerical64SignedLimits",
     {kNumerical, k64, {"-1", "2147483647", "-2147483648", "+5"}},
     kRead,
     {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 5}},
    {"Numerical64AboveInt32", {kNumerical, k64, {"1", "2147483648", "3", "4"}}, Unusable(), {}},
    {"Numerical96BelowInt32", {kNumerical, k96, {"1", "2", "-2147483649", "4", "5"}}, Unusable(), {}},
    {"Numerical64Letters", {kNumerical, k64, {"1", "2", "3", "12a"}}, Unusable(), {}},
    {"Numerical96Spaces", {kNumerical, k96, {"1", "2", " 3", "4", "5"}}, Unusable(), {}},
    {"Numerical96LoneSign", {kNumerical, k96, {"-", "2", "3", "4", "5"}}, Unusable(), {}},
    // The empty part is named before a part that is not a word.
    {"Numerical96EmptyBeforeUnusable", {kNumerical, k96, {"x", "2", "", "4", "5"}}, Incomplete(3), {}},

    // No length selected: the parts of 128 bit, and no key words.
    {"NumericalWithoutLength", {kNumerical, kNone, {"1", "2", "3", "4", "5"}}, kRead, {0, 0, 0, 0}},
    {"NumericalWithoutLengthEmptyPart5", {kNumerical, kNone, {"1", "2", "3", "4", ""}}, Incomplete(5), {}},
};

class ReadKeyEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ReadKeyEntryTest, GivesTheKeyWordsOrTheProblem) {
    const EntryCase& c = GetParam();
    const Result<CipherKey, KeyProblem> read = ReadKeyEntry(c.entry);
    ASSERT_EQ(static_cast<bool>(read), !c.problem);
    if (c.problem) {
        EXPECT_EQ(read.Error().kind, c.problem->kind);
        EXPECT_EQ(read.Error().part, c.problem->part);
    } else {
        EXPECT_EQ(read.Value(), c.words);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadKeyEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& param) {
                             return std::string(param.param.name);
                         });

// The 128-bit words from parts as the command line splits them, empty ones
// included: groups of ten characters, each read as far as it holds digits.
struct GroupCase {
    const char* name;
    std::vector<std::string> parts;
    CipherKey words;
};

const GroupCase kGroupCases[] = {
    {"WrapsAbove32Bits", {"99999999", "99", "4294967296", "", "42949672950"}, {1410065407, 0, 4294967295, 0}},
    {"ThirtyDigitsLastWordZero",
     {"11111111", "11222222", "22223333", "333333", ""},
     {1111111111, 2222222222, 3333333333, 0}},
    {"TwentyFiveDigits", {"11111111", "11222222", "22220000", "1", ""}, {1111111111, 2222222222, 1, 0}},
    {"EmptyIsZero", {"", "", "", "", ""}, {0, 0, 0, 0}},
    {"StopsAtNonDigit", {"12x45678", "9012345678", "", "", ""}, {12, 12345678, 0, 0}},
    {"SpaceAndSign", {" -5", "", "", "", ""}, {0xFFFFFFFB, 0, 0, 0}},
    {"FewerParts", {"1234"}, {1234, 0, 0, 0}},
};

class NumericalKeyGroupsTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(NumericalKeyGroupsTest, CutsTheJoinedPartsIntoGroupsOfTen) {
    const GroupCase& c = GetParam();
    CipherKey key{};
    ASSERT_TRUE(AssembleNumericalKey(KeyLength::Bits128, c.parts, key));
    EXPECT_EQ(key, c.words);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericalKeyGroupsTest, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& param) {
                             return std::string(param.param.name);
                         });

// A refused key and a key without a length leave the caller's words as they were.
TEST(AssembleNumericalKey, KeepsTheWordsItDoesNotMake) {
    const CipherKey before{0xDEADBEEF, 0x01234567, 0x89ABCDEF, 0xCAFEF00D};
    const std::vector<std::string> refused = {"1", "2147483648", "3", "4"};
    CipherKey key(before);
    EXPECT_FALSE(AssembleNumericalKey(KeyLength::Bits64, refused, key));
    EXPECT_EQ(key, before);
    EXPECT_TRUE(AssembleNumericalKey(std::nullopt, refused, key));
    EXPECT_EQ(key, before);
}

}  // namespace
}  // namespace tarvoss
