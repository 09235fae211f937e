// The ASCII case-blind comparison.
#include "platform/AsciiCase.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// Compares pairs of texts in both orders, since equality must not depend on which side comes
// first, and then checks the prefix test.
TEST(AsciiCase, OnlyAsciiLettersMatchAcrossCase)
{
    // "[" and "{" differ by 0x20 just as "A" and "a" do, so clearing that bit alone would match
    // them. The explicit lengths keep the bytes after a zero.
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        { "m_nAttack", "M_NATTACK", true },
        { "", "", true },
        { "Content-Length", "content-length", true },
        { "abc", "abd", false },
        { "abc", "ab", false },
        { "[", "{", false },
        { "@", "`", false }, // the bytes next to the letters do not fold
        { "\xc3\x89", "\xc3\xa9", false }, // nor do letters outside ASCII
        { std::string_view("a\0b", 3), std::string_view("A\0B", 3), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(platform::equalsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(platform::equalsIgnoringAsciiCase(c.b, c.a), c.equal);
    }
    EXPECT_TRUE(platform::startsWithIgnoringAsciiCase("HTTPS://example", "https://"));
    // The text is shorter than the prefix.
    EXPECT_FALSE(platform::startsWithIgnoringAsciiCase("http", "https://"));
    EXPECT_TRUE(platform::startsWithIgnoringAsciiCase("x", ""));
}

} // namespace
