// The character checks of typed texts and the two text replacements, by table.
#include "core/QbFunc.h"

#include <cstdarg>
#include <gtest/gtest.h>
#include <string>

namespace {

int lengthOf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int first = QbFunc::vscprintfQb(format, args);
    // The list is not used up: a second query gives the same.
    int second = QbFunc::vscprintfQb(format, args);
    va_end(args);
    return first == second ? first : -1;
}

} // namespace

TEST(QbFuncInput, CharacterChecks)
{
    struct Case {
        const char* text;
        bool canInput;
        bool canInput2;
        bool canInput3;
    };
    const Case cases[] = {
        { "", true, true, true },
        { "Abc09xyz", true, true, true },
        { ",=~", true, true, true },
        { "-", true, false, false },
        { ".", true, false, true },
        { "@", true, false, true },
        { "_", true, false, false },
        { "a b", false, true, true }, // space
        { "\xe7\x8b\xbc", false, true, true }, // a three-byte character
        { "\t", false, true, true }, // control byte
        { "\x7f", false, true, true },
        { "!", false, false, false },
        { "+", false, false, false },
        { "/", false, false, false },
        { ":", false, false, false },
        { "<", false, false, false },
        { ">", false, false, false },
        { "?", false, false, false },
        { "[", false, false, false },
        { "^", false, false, false },
        { "`", false, false, false },
        { "{", false, false, false },
        { "}", false, false, false },
        { "Wolf^1", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QbFunc::isCanInput(c.text), c.canInput);
        EXPECT_EQ(QbFunc::isCanInput2(c.text), c.canInput2);
        EXPECT_EQ(QbFunc::isCanInput3(c.text), c.canInput3);
    }
    EXPECT_TRUE(QbFunc::isCanInput2(nullptr));
}

TEST(QbFuncInput, EmailShape)
{
    struct Case {
        const char* text;
        bool email;
    };
    const Case cases[] = {
        { "a@b.c", true },
        { "@b.c", false }, // the at sign comes first
        { "a@b.", false }, // nothing after the dot
        { "a@bc", false },
        { "a.b@c", false }, // the dot is before the at sign
        { "a@b.c@d", true },
        { "a@.c", true },
        { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QbFunc::isEmail(c.text), c.email);
    }
    EXPECT_FALSE(QbFunc::isEmail(nullptr));
}

TEST(QbFuncInput, Replacements)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        std::string result;
    };
    const Case cases[] = {
        { "a^b^", "^", "<br/>", "a<br/>b<br/>" },
        { "abb", "ab", "xa", "xxa" }, // the inserted a and the next b match again
        { "aaa", "a", "aa", "aaaaaa" },
        { "abab", "ab", "", "" },
        { "a", "abc", "x", "a" }, // shorter than from
        { "text", "", "x", "text" },
        { "", "a", "b", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.from + " " + c.to);
        EXPECT_EQ(QbFunc::replaceStrQb(c.text, c.from, c.to), c.result);
    }

    EXPECT_EQ(QbFunc::replaceDeli("a,b.c", '_'), "a_b.c");
    EXPECT_EQ(QbFunc::replaceDeli("!-/:<>?\\^_`{}", '*'), "*************");
    EXPECT_EQ(QbFunc::replaceDeli(".=@[]~ az09\t", '*'), ".=@[]~ az09\t");
    // A three-byte character goes over whole, whatever its second and third bytes are.
    EXPECT_EQ(QbFunc::replaceDeli("\xe7,!x", '_'), "\xe7,!x");
    EXPECT_EQ(QbFunc::replaceDeli("\xe7"
                                  "ab!",
                  '_'),
        "\xe7"
        "ab_");
    EXPECT_EQ(QbFunc::replaceDeli("x\xe7", '_'), "x\xe7");
}

TEST(QbFuncInput, FormattedLength)
{
    EXPECT_EQ(lengthOf("%s^%d", "abc", 1234), 8);
    EXPECT_EQ(lengthOf(""), 0);
}
