// Text utilities and local encodings: splitting, character functions, scrambler, Base64, URL, case, MD5.
#include "core/QbBase64.h"
#include "core/QbFunc.h"
#include "core/QbMD5.h"
#include "core/StringUtil.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// A heap copy of exactly the text and its terminator, so that the sanitizer
// catches any read past the end.
std::unique_ptr<char[]> exactCopy(const std::string& text)
{
    // Copies size() + 1 bytes so that the terminator comes along; c_str() guarantees it is there.
    // The buffer has no slack, so a function that takes three bytes where two are left steps
    // outside the allocation.
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

// Takes ints because a value above 0x7F in a braced list of char would be a narrowing error where
// char is signed. Zero bytes survive too: bytesOf({ 0, 0, 0 }) has size 3, while a string built
// from the literal "\0\0\0" would be empty.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Joined to other text with +, not written inside one literal: a hex digit right after \xAD, such
// as the "c" in the counting test, would be read as part of the escape.
const std::string kZhong = "\xE4\xB8\xAD"; // a three-byte character

// An empty piece is dropped only when it is what remains after the last delimiter. So "#" gives
// one empty piece, the one before the mark, and "" gives none at all.
TEST(SplitTest, KeepsInnerEmptyPiecesAndDropsOnlyAnEmptyLastOne)
{
    struct Case {
        const char* text;
        const char* delim;
        Pieces expected;
    } cases[] = {
        { "a##b", "#", { "a", "", "b" } },
        { "a##b#", "#", { "a", "", "b" } },
        { "#", "#", { "" } },
        { "#a", "#", { "", "a" } },
        { "", "#", {} },
        { "abc", "#", { "abc" } },
        { "0^12^e", "^", { "0", "12", "e" } },
        { "line1\n\nline3\n", "\n", { "line1", "", "line3" } },
        // Resumes after the first byte of a longer delimiter.
        { "xaby", "ab", { "x", "by" } },
        { "abc", "", { "abc" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The C string and std::string overloads must cut alike, so each row goes through both.
        EXPECT_EQ(StringUtil::sharedStrUtil()->split(c.text, c.delim), c.expected);
        EXPECT_EQ(StringUtil::sharedStrUtil()->split(std::string(c.text), c.delim), c.expected);
    }
    EXPECT_EQ(StringUtil::sharedStrUtil(), StringUtil::sharedStrUtil());
}

TEST(CharacterTest, CountsAndCutsThreeByteCharacters)
{
    // Positions and counts below are in characters, not bytes: a=0, b=1, the wide one=2, c=3, the
    // second wide one=4. The bytes add up to 2 + 3 + 1 + 3 = 9.
    const std::string text = "ab" + kZhong + "c" + kZhong; // 3 ASCII + 2 three-byte
    EXPECT_EQ(text.size(), 9u);
    EXPECT_EQ(QbFunc::GetLenUnicode(text.c_str()), 5);
    EXPECT_EQ(QbFunc::substrUnicode(text.c_str(), 1, 2), "b" + kZhong);
    // A count that runs past the end is cut to what is there, and a start past the end, as in the
    // next check, gives an empty text.
    EXPECT_EQ(QbFunc::substrUnicode(text.c_str(), 4, 9), kZhong);
    EXPECT_EQ(QbFunc::substrUnicode(text.c_str(), 9, 1), "");
    EXPECT_EQ(QbFunc::substrUnicode(text.c_str(), 0, 0), "");
    EXPECT_EQ(QbFunc::GetLenUnicode(""), 0);
    EXPECT_EQ(QbFunc::GetLenUnicode(nullptr), 0);
}

TEST(CharacterTest, BrokenOrOtherUtf8NeverReadsPastTheEnd)
{
    // A cut three-byte character, two-byte and four-byte UTF-8: the three-byte
    // rule cuts them wrongly, but only within the text.
    struct Case {
        std::string text;
        // A byte above 0x7F starts a group of three, or of as many bytes as are left. In the last
        // row F0 9F 98 is one group; the 80 left over starts another and takes the "z" with it, so
        // the count is 2.
        int characters;
    } cases[] = {
        { "ab\xE4", 3 },
        { "ab\xE4\xB8", 3 },
        { "\xC3\xA9", 1 }, // two-byte: one cut "character"
        { "x\xC3\xA9y", 2 }, // the rule swallows "y" into it
        { "\xF0\x9F\x98\x80", 2 }, // four-byte: three bytes, then one
        { "\xF0\x9F\x98\x80z", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = exactCopy(c.text);
        EXPECT_EQ(QbFunc::GetLenUnicode(text.get()), c.characters);
        // For broken text only the length is pinned, not the content: a result may never hold more
        // bytes than its source.
        EXPECT_LE(QbFunc::substrUnicode(text.get(), 0, 100).size(), c.text.size());
        EXPECT_LE(QbFunc::substrUnicode(text.get(), 1, 1).size(), c.text.size());
        // With n = 1 a break follows each character. A character has at least one byte, so the
        // breaks can at most double the size.
        EXPECT_LE(QbFunc::addReturnChar(text.get(), 1).size(), c.text.size() * 2);
        EXPECT_EQ(QbFunc::replaceChar(text.get(), 'z', 'q').size(), c.text.size());
        EXPECT_LE(QbFunc::delChar(c.text, 'y').size(), c.text.size());
    }
}

// The count runs in characters and starts again at a mark: "^" becomes a line break and "#" a tab.
// In "abc^defghijklmn" with n = 10 the break comes after "m", the tenth character since the mark.
// A break is also written when the nth character is the last one, so "abcde" with 5 ends in "\n".
// With n = 0 a break follows each character, marks included.
TEST(WrapTest, BreaksAfterEveryNthCharacterAndRestartsAtMarks)
{
    struct Case {
        std::string text;
        unsigned n;
        std::string expected;
    } cases[] = {
        { "abcde", 5, "abcde\n" },
        { "abcdef", 5, "abcde\nf" },
        { "abc^defghijklmn", 10, "abc\ndefghijklm\nn" },
        { "a#bc", 2, "a\tbc\n" },
        { "a#^", 0, "a\n\t\n\n\n" },
        { kZhong + kZhong + "x", 2, kZhong + kZhong + "\nx" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QbFunc::addReturnChar(c.text.c_str(), c.n), c.expected);
    }
}

TEST(CharacterTest, ResultsStopAtTheirLimitsOnWholeCharacters)
{
    // Both inputs exceed the limits tested here: 3000 bytes of ASCII, and 800 * 3 = 2400 bytes of
    // wide characters.
    std::string ascii(3000, 'a');
    std::string wide;
    for (int i = 0; i < 800; ++i)
        wide += kZhong;
    EXPECT_EQ(QbFunc::substrUnicode(ascii.c_str(), 0, 3000).size(), 1023u);
    EXPECT_EQ(QbFunc::substrUnicode(wide.c_str(), 0, 800).size(), 1023u); // 341 characters
    // n = 5000 is more than either text has characters, so no line break is added and the size
    // shows the limit alone.
    EXPECT_EQ(QbFunc::addReturnChar(ascii.c_str(), 5000).size(), 1023u);
    EXPECT_EQ(QbFunc::addReturnChar(wide.c_str(), 5000).size(), 1023u);
    EXPECT_EQ(QbFunc::replaceChar(ascii.c_str(), 'a', 'b'), std::string(2047, 'b'));
    // The limit is 2047 bytes, but 2047 is not a multiple of 3: 682 whole characters make 2046,
    // and the 683rd is left out rather than cut.
    EXPECT_EQ(QbFunc::replaceChar(wide.c_str(), 'a', 'b').size(), 2046u);
}

TEST(ReplaceTest, ReplacesAndDeletesOnlyOneByteCharacters)
{
    // 0xAD is the last byte of the three-byte character; it must not match.
    const std::string text = "a^b" + kZhong + "^";
    // One byte replaces one byte, so positions do not shift; the bytes of a wide character are
    // passed over as a unit.
    EXPECT_EQ(QbFunc::replaceChar(text.c_str(), '^', '\n'), "a\nb" + kZhong + "\n");
    EXPECT_EQ(QbFunc::replaceChar(text.c_str(), '\xAD', 'x'), text);
    EXPECT_EQ(QbFunc::delChar(text, '^'), "ab" + kZhong);
    EXPECT_EQ(QbFunc::delChar(text, '\xAD'), text);

    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        { "aXbXc", "X", "YY", "aYYbYYc" },
        { "aaa", "a", "aa", "aaaaaa" }, // never searches the inserted text
        { "abcabc", "bc", "", "aa" },
        { "abc", "", "z", "abc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.from);
        std::string value = c.text;
        // Changes the value in place and goes on after the inserted text. Searching "aa" again for
        // "a" would never end, and an empty search text, which would match everywhere, leaves the
        // value as it is.
        QbFunc::string_replaceQb(value, c.from, c.to);
        EXPECT_EQ(value, c.expected);
    }
}

TEST(ScramblerTest, EncodeThenDecodeGivesTheBytesBackForEveryMode)
{
    // The zero bytes at the start and in the middle show that the length argument counts, not a
    // terminator.
    std::string input = bytesOf({ 0, 1, 0x7F, 0x80, 0xFF, 0, 'a', 'Z' });
    // 7 and 256 have no common factor, so the first 256 steps already produce every byte value
    // once.
    for (int i = 0; i < 300; ++i)
        input.push_back(static_cast<char>(i * 7));
    for (int mode : { 0, 1, 2, 3, 4, -1 }) {
        SCOPED_TRACE(mode);
        std::string scrambled(input.size(), '\0');
        QbFunc::Encode(input.data(), scrambled.data(), static_cast<int>(input.size()), mode);
        // Only modes 1 to 3 change the bytes. Any other mode, here 0, 4 and -1, copies them as
        // they are, and so round-trips as well.
        EXPECT_EQ(scrambled == input, mode < 1 || mode > 3);
        // In place, as the data-file loader decodes.
        QbFunc::Decode(scrambled.data(), scrambled.data(), static_cast<int>(scrambled.size()), mode);
        EXPECT_EQ(scrambled, input);
        EXPECT_EQ(QbFunc::unscramble(QbFunc::scramble(input, mode), mode), input);
    }
}

TEST(ScramblerTest, LongInputsFollowTheKeyWalkByteForByte)
{
    // Large files are unscrambled a block at a time; the result must be the walk's.
    std::string input(5003, '\0');
    // The length 5003 is odd, so blocks of any even size leave a remainder, and the tail must
    // continue the key at the right position.
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<char>(i * 31 + 7);
    for (int mode : { 1, 2, 3 }) {
        SCOPED_TRACE(mode);
        std::string_view key = QbFunc::getScramblerKey(mode);
        // An assertion that stops the test, because an empty key would make the remainder below a
        // division by zero.
        ASSERT_FALSE(key.empty());
        std::string expected = input;
        // Decoding adds the key byte to the data byte modulo 256, and the key starts over when
        // used up: byte i takes key[i % size]. The unsigned casts keep the sum free of sign
        // extension.
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<char>(
                static_cast<unsigned char>(expected[i]) + static_cast<unsigned char>(key[i % key.size()]));
        std::string out(input.size(), '\0');
        QbFunc::Decode(input.data(), out.data(), static_cast<int>(input.size()), mode);
        EXPECT_EQ(out, expected);
    }
    std::string untouched = "xy";
    // A length of zero or less must leave the buffer alone.
    QbFunc::Decode(untouched.data(), untouched.data(), 0, 2);
    QbFunc::Decode(untouched.data(), untouched.data(), -5, 2);
    EXPECT_EQ(untouched, "xy");
}

TEST(ScramblerTest, KeysAreSettingsThatRefuseNonAlphanumericValues)
{
    // A string of its own, not a view: the key is replaced further down, and the old characters
    // are needed to put it back.
    const std::string saved(QbFunc::getScramblerKey(2));
    EXPECT_EQ(QbFunc::m_str_key2, saved);
    EXPECT_EQ(saved.size(), 40u);
    EXPECT_FALSE(QbFunc::setScramblerKey(2, ""));
    EXPECT_FALSE(QbFunc::setScramblerKey(2, "with space"));
    // All letters, so it is the length that is refused here; the next line is refused for its mode
    // number.
    EXPECT_FALSE(QbFunc::setScramblerKey(2, std::string(128, 'a')));
    EXPECT_FALSE(QbFunc::setScramblerKey(4, "abc"));
    // A refused value leaves the former key in force.
    EXPECT_EQ(QbFunc::getScramblerKey(2), saved);
    ASSERT_TRUE(QbFunc::setScramblerKey(2, "K1"));
    EXPECT_EQ(std::string(QbFunc::m_str_key2), "K1");
    // Decoding adds the key, so zero bytes turn into the key walk itself: "K", "1", then "K"
    // again.
    EXPECT_EQ(QbFunc::unscramble(bytesOf({ 0, 0, 0 }), 2), "K1K");
    // The keys are static and shared with the other tests of the process. The checks since the
    // change are EXPECTs, so a failing one does not skip this restore.
    ASSERT_TRUE(QbFunc::setScramblerKey(2, saved));
}

// The offset of 256 keeps each number at three digits, from 128 to 383, so groups need no
// separator. 'A' is 65 + 256 = 321, 0xE4 is -28 + 256 = 228, 0x7F gives 383 and 0x80 gives 128.
TEST(ThreeDigitTest, EmptyKeyWritesEachByteAsSignedValuePlus256)
{
    const std::string text = bytesOf({ 'A', 0xE4, 0x7F, 0x80 });
    EXPECT_EQ(QbFunc::Encode2(text.c_str(), 0), "321228383128");
    EXPECT_EQ(QbFunc::Decode2("321228383128", 0), text);
    for (int mode : { 1, 2, 3, 9 }) {
        SCOPED_TRACE(mode);
        std::string all;
        // Starts at 1 because Encode2 takes a C string, which a zero byte would end.
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        std::string digits = QbFunc::Encode2(all.c_str(), mode);
        EXPECT_EQ(digits.size(), all.size() * 3);
        EXPECT_EQ(QbFunc::Decode2(digits.c_str(), mode), all);
    }
}

TEST(ThreeDigitTest, DecodingIgnoresARemainderAndReadsGroupsLikeAtoi)
{
    // The groups are 321 and 322, which give "A" and "B"; the single "5" left over is ignored.
    EXPECT_EQ(QbFunc::Decode2("3213225", 0), "AB");
    EXPECT_EQ(QbFunc::Decode2("32", 0), "");
    // " 65" reads 65, "6x5" reads 6, "xyz" reads 0, "-01" reads -1.
    EXPECT_EQ(QbFunc::Decode2(" 656x5xyz-01", 0), bytesOf({ 65, 6, 0, 0xFF }));
}

TEST(Base64Test, EncodesTheStandardVectorsAndDecodesThemBack)
{
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        unsigned n = static_cast<unsigned>(std::strlen(c.plain));
        char* out = nullptr;
        int size = QbBase64::QbBase64Encode(reinterpret_cast<const unsigned char*>(c.plain), n, &out);
        ASSERT_NE(out, nullptr);
        // The returned size is not the text length. For "foo" it is 4 * 1 + 5 = 9, though the text
        // has 4 characters and a terminator.
        EXPECT_EQ(size, static_cast<int>(4 * (n / 3) + 5));
        EXPECT_STREQ(out, c.encoded);
        // The function allocates the buffer and the caller owns it; it must go back through free,
        // not delete.
        std::free(out);
        EXPECT_EQ(QbBase64::encode(c.plain), c.encoded);
        EXPECT_EQ(QbBase64::decode(c.encoded), std::string(c.plain));

        unsigned char* decoded = nullptr;
        int length = QbBase64::QbBase64Decode(reinterpret_cast<const unsigned char*>(c.encoded),
            static_cast<unsigned>(std::strlen(c.encoded)), &decoded);
        ASSERT_NE(decoded, nullptr);
        // Built from the returned length, since decoded data is bytes and may hold zeros.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), length), c.plain);
        std::free(decoded);
    }
}

TEST(Base64Test, BufferSizesFollowTheirFormulas)
{
    const unsigned char data[] = { 1, 2, 3, 4 };
    struct Case {
        unsigned n;
        int encodeSize;
        // Counts one more than the text only when the input leaves a remainder: 1 byte gives 4 + 1
        // = 5, while 3 bytes give exactly 4.
        int encode2Result;
        std::size_t textLength;
    } cases[] = { { 0, 5, 0, 0 }, { 1, 5, 5, 4 }, { 3, 9, 4, 4 }, { 4, 9, 9, 8 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        char* out = nullptr;
        EXPECT_EQ(QbBase64::QbBase64Encode(data, c.n, &out), c.encodeSize);
        EXPECT_EQ(std::strlen(out), c.textLength);
        std::free(out);
        char buf[16];
        EXPECT_EQ(QbBase64::QbBase64Encode2(data, c.n, buf), c.encode2Result);
        EXPECT_EQ(std::strlen(buf), c.textLength);
        QbBase64::QbBase64EncodeP(data, c.n, buf);
        EXPECT_EQ(std::strlen(buf), c.textLength);
    }
    char* out = nullptr;
    QbBase64::QbBase64Encode(data, 4, &out);
    // Four bytes are one full group and one byte over: four characters, two more for the single
    // byte, then "==" from position 6.
    EXPECT_EQ(std::string(out).substr(6), "==");
    std::free(out);
}

TEST(Base64Test, DecodingSkipsForeignBytesAndFailsOnlyOnALonePaddedCharacter)
{
    struct Case {
        std::string text;
        bool ok;
        // For a failing row, the bytes written before the failure: "QUJDR===" decodes "ABC" before
        // it meets the lone "R". Only QbBase64DecodeP shows them.
        std::string bytes;
    } cases[] = {
        { "QQ==", true, "A" },
        { "QUJD", true, "ABC" },
        { "QU JD", true, "ABC" },
        { "Q\nUJ\rD", true, "ABC" },
        { "QUI=", true, "AB" },
        { "QUJ", true, "" }, // incomplete group without "=" is dropped
        { "QUJDQQ", true, "ABC" },
        { "Q===", false, "" },
        { "QUJDR===", false, "ABC" },
        { "QQ==QUJD", true, "A" }, // the first "=" ends the walk
        { "!!!!", true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<std::string> decoded = QbBase64::decode(c.text);
        ASSERT_EQ(decoded.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*decoded, c.bytes);
        }

        unsigned char* out = nullptr;
        int length = QbBase64::QbBase64Decode(reinterpret_cast<const unsigned char*>(c.text.data()),
            static_cast<unsigned>(c.text.size()), &out);
        // On failure the allocating form hands out no buffer and a length of 0; the free below
        // accepts the null pointer.
        EXPECT_EQ(out != nullptr, c.ok);
        EXPECT_EQ(length, static_cast<int>(c.ok ? c.bytes.size() : 0));
        std::free(out);

        std::vector<unsigned char> buf(QbBase64::decodedCapacity(c.text.size()) + 1);
        // A value no row expects, so the check proves that the count is written on failure too.
        unsigned got = 99;
        int result = QbBase64::QbBase64DecodeP(reinterpret_cast<const unsigned char*>(c.text.data()),
            static_cast<unsigned>(c.text.size()), buf.data(), &got);
        // 0 means success and 1 failure, so the result must not be read as a truth value.
        EXPECT_EQ(result, c.ok ? 0 : 1);
        EXPECT_EQ(std::string(buf.begin(), buf.begin() + got), c.bytes);
    }
}

TEST(LocalEncodingTest, LocalAndKeyedHttpEncodingsRoundTrip)
{
    const std::string texts[]
        = { "", "a", "200####END", "name" + kZhong + "#pass#x@y.z", std::string(500, 'q') };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        char* out = nullptr;
        int length = QbFunc::EncodeForLocal(text.c_str(), &out);
        ASSERT_NE(out, nullptr);
        // This one returns the length of the text, unlike EncodeForHttp2 below, which returns the
        // Base64 size formula.
        EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
        EXPECT_EQ(std::string(out), QbFunc::encodeForLocal(text));
        // The room the callers give: as long as the stored text, plus a terminator.
        auto dst = std::make_unique<char[]>(std::strlen(out) + 1);
        EXPECT_EQ(QbFunc::DecodeForLocal(out, dst.get()), static_cast<int>(text.size()));
        EXPECT_EQ(std::string(dst.get()), text);
        std::free(out);

        // Reset because the old buffer is freed: a call that failed to set the pointer would
        // otherwise pass the null check with a dangling one.
        out = nullptr;
        int size = QbFunc::EncodeForHttp2(text.c_str(), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(size, static_cast<int>(4 * (text.size() / 3) + 5));
        EXPECT_EQ(std::string(out), QbFunc::encodeForHttp2(text));
        std::vector<char> bytes(QbBase64::decodedCapacity(std::strlen(out)) + 1);
        int n = QbFunc::DecodeForHttp2(out, bytes.data());
        // The returned count bounds the text, so no terminator is relied on.
        EXPECT_EQ(std::string(bytes.data(), n), text);
        std::free(out);
    }
}

TEST(LocalEncodingTest, InvalidBase64DecodesToAnEmptyText)
{
    // Filled beforehand, so that the empty result must really be written and not just left over.
    char dst[8] = "junk";
    EXPECT_EQ(QbFunc::DecodeForLocal("Q===", dst), 0);
    EXPECT_STREQ(dst, "");
    EXPECT_FALSE(QbFunc::decodeForLocal("Q===").has_value());
    // Outer layer fine, inner layer (after the digits) invalid.
    std::string inner = QbBase64::encode(QbFunc::Encode2("Q===", 3));
    EXPECT_FALSE(QbFunc::decodeForLocal(inner).has_value());
    EXPECT_FALSE(QbFunc::decodeForHttp2("Q===").has_value());
}

TEST(UrlTest, EncodesAllButUnreservedBytesAndDecodesBack)
{
    struct Case {
        std::string plain, encoded;
    } cases[] = {
        { "a b", "a+b" },
        { "/", "%2F" },
        { "\xE4", "%E4" },
        { "aZ09-._~", "aZ09-._~" },
        { "x=1&y", "x%3D1%26y" },
        { std::string(1, '\0'), "%00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(QbFunc::UrlEncode(c.plain), c.encoded);
        EXPECT_EQ(QbFunc::UrlDecode(c.encoded), c.plain);
    }
    // Encoding writes capital hex digits, but decoding takes small ones as well.
    EXPECT_EQ(QbFunc::UrlDecode("%e4%2f"), "\xE4/");
    // A "%" without two characters after it is kept as it stands.
    EXPECT_EQ(QbFunc::UrlDecode("a%4"), "a%4");
    EXPECT_EQ(QbFunc::UrlDecode("%"), "%");
    // 16 lies outside the digit values 0 to 15 and marks a character that is no hex digit.
    EXPECT_EQ(QbFunc::FromHex('G'), 16);
    EXPECT_EQ(QbFunc::ToHex(11), 'B');
    EXPECT_EQ(QbFunc::ToHex(7), '7');
}

// The result is 0 for equal and 1 for different, with no sign for order, so it cannot serve for
// sorting. Only ASCII letters are folded: 0xE4 and 0xC4 differ by 0x20, as "a" and "A" do, yet
// count as different.
TEST(CaseTest, StricmpIsAnEqualityTestWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        { "ARMY_LV", "army_lv", 0 },
        { "Army_Lv", "ARMY_LV", 0 },
        { "", "", 0 },
        { "ARMY_P1", "ARMY_P10", 1 },
        { "ARMY_P1", "ARMY_P2", 1 },
        { "\xE4", "\xC4", 1 },
        { "a", "", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(QbFunc::stricmpQB(c.a, c.b), c.expected);
    }
    // Zeroed and one longer than the four bytes converted, so the last zero ends the text for the
    // comparison.
    char out[5] = {};
    QbFunc::toUpperQB("aZ\xE4z", out, 4);
    EXPECT_STREQ(out, "AZ\xE4Z");
    QbFunc::toLowerQB("aZ\xC4Z", out, 4);
    EXPECT_STREQ(out, "az\xC4z");
}

TEST(MD5Test, GivesTheDigestsOfTheReferenceSuite)
{
    struct Case {
        std::string input;
        const char* digest;
    } cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    auto hex = [](const unsigned char* digest) {
        // 32 digits and a terminator. Each snprintf writes two digits and a zero that the next one
        // overwrites; the last zero lands at index 32.
        char text[33];
        for (int i = 0; i < 16; ++i)
            std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
        return std::string(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        unsigned char digest[16];
        QbMD5::getMD5(
            digest, reinterpret_cast<const unsigned char*>(c.input.data()), static_cast<int>(c.input.size()));
        EXPECT_EQ(hex(digest), c.digest);
        // The same bytes fed in uneven pieces across block edges.
        QbMD5 md5;
        // The position moves by the old step before the step grows, giving pieces of 1, 3, 7, 15
        // and 31 bytes. For the 80-byte input the sixth starts at 57 and is cut to the remaining
        // 23, so it crosses the 64-byte block edge. The empty input gets no update at all, only
        // MD5Final.
        for (std::size_t at = 0, step = 1; at < c.input.size(); at += step, step = step * 2 + 1) {
            std::size_t count = std::min(step, c.input.size() - at);
            md5.MD5Update(
                reinterpret_cast<const unsigned char*>(c.input.data()) + at, static_cast<unsigned>(count));
        }
        unsigned char pieces[16];
        md5.MD5Final(pieces);
        EXPECT_EQ(hex(pieces), c.digest);
    }
}

} // namespace
