/*
 * Checks small text helpers: trimming that removes only the space character from one end, decimal
 * appending of signed numbers up to the largest int, and error text that falls back to a given
 * string only when no error is set.
 */
#include <gtest/gtest.h>

#include "common/Strings.h"
#include "platform/ErrorText.h"

namespace tarvoss {
namespace {

TEST(Strings, TrimsOnlySpaces) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"  a b  ", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t"},  // tabs stay
        {" \tx", "\tx", " \tx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimLeftSpaces(c.text), c.left) << '"' << c.text << '"';
        EXPECT_EQ(TrimRightSpaces(c.text), c.right) << '"' << c.text << '"';
    }
}

TEST(Strings, AppendNumber) {
    EXPECT_EQ(AppendNumber("Error #", -5), "Error #-5");
    EXPECT_EQ(AppendNumber("Error #", 0), "Error #0");
    EXPECT_EQ(AppendNumber("", 2147483647), "2147483647");
}

// An empty SystemError gets the fallback; a set code gets the system's own description, which ends
// with a CR LF pair.
TEST(Strings, ErrorTextFallsBackWhenNoError) {
    EXPECT_EQ(ErrorTextOr(SystemError{}, "System error has occurred."), "System error has occurred.");
    const std::string text = ErrorTextOr({ErrorCode(ErrorCondition::NotFound)}, "fallback");
    EXPECT_EQ(text, DescribeError(ErrorCode(ErrorCondition::NotFound)));
    EXPECT_NE(text, "fallback");
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
}

}  // namespace
}  // namespace tarvoss
