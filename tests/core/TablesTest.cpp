// Data tables: how files become rows and cells, the store's look-ups, and the shortcuts into file 1.
#include "core/CsvUtil.h"
#include "core/FileLoadUtil.h"
#include "core/GlobalState.h"
#include "core/QbFunc.h"
#include "core/StoredTextWalk.h"
#include "core/StringUtil.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// Asset folder whose data files are written scrambled with mode 2, as shipped.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::FileUtils::getInstance()->setSearchPaths({ m_assets.path().string() });
        m_store = new CsvUtil();
        m_store->release(); // the RefPtr holds the one count
    }
    void TearDown() override
    {
        platform::FileUtils::getInstance()->setSearchPaths({});
        platform::AutoreleasePool::getInstance().clear();
    }

    void putTable(const std::string& name, const std::string& text)
    {
        m_assets.put(name, QbFunc::scramble(text, 2));
    }

    std::vector<Row> rowsOf(const std::string& name)
    {
        std::vector<Row> rows;
        platform::Size size = m_store->getFileRowColNum(name);
        for (int r = 0; r < static_cast<int>(size.width); ++r) {
            Row row;
            for (int c = 0; c < static_cast<int>(m_store->table(name).cellCount(r)); ++c)
                row.push_back(m_store->get(r, c, name));
            rows.push_back(row);
        }
        return rows;
    }

    qbtest::TempFolder m_assets;
    platform::RefPtr<CsvUtil> m_store;
};

TEST_F(TablesTest, FilesBecomeRowsOfNonEmptyLinesAndCellsWithoutTheLastEmptyOne)
{
    struct Case {
        std::string text;
        std::vector<Row> rows;
    } cases[] = {
        { "a,b\r\n\nc,,d,\n", { { "a", "b" }, { "c", "", "d" } } },
        { "one line", { { "one line" } } },
        { "x\n\n\n", { { "x" } } },
        { ",\n,,\n", { { "" }, { "", "" } } },
        { "a\xff,b\r\r\n", { { "a", "b" } } },
        { std::string("a,b\nc\0d,e\n", 10), { { "a", "b" }, { "c" } } }, // the text ends at a zero byte
        { "", {} },
        { "\r\n\r\n", {} },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string name = "t" + std::to_string(n++) + ".pge";
        putTable(name, c.text);
        EXPECT_EQ(rowsOf(name), c.rows);
    }
}

// How a table file reads, written out a step at a time: cut at the first zero, drop CR and 0xFF,
// rows of the non-empty lines, cells split at "," without an empty last one.
std::vector<Row> rowsByRule(std::string text)
{
    text = text.substr(0, text.find('\0'));
    std::erase_if(text, [](char c) { return c == '\r' || c == '\xff'; });
    std::vector<Row> rows;
    for (const std::string& line : StringUtil::splitText(text, "\n"))
        if (!line.empty())
            rows.push_back(StringUtil::splitText(line, ","));
    return rows;
}

// The widths of the 64-byte groups this machine can walk: AVX2 where it has it, and SSE2.
std::vector<bool> groupWidths()
{
#if QB_WALK_AVX2
    static const bool hasAvx2 = core_detail::avx2Groups();
    if (hasAvx2)
        return { true, false };
#endif
    return { false };
}

// Walks with AVX2 groups or without while it lives.
class WideGroups {
public:
    explicit WideGroups(bool wide)
    {
#if QB_WALK_AVX2
        m_was = core_detail::avx2Groups();
        core_detail::avx2Groups() = wide;
#else
        (void)wide;
#endif
    }
    ~WideGroups()
    {
#if QB_WALK_AVX2
        core_detail::avx2Groups() = m_was;
#endif
    }

private:
    bool m_was = false;
};

TEST_F(TablesTest, LongFilesFollowTheByteByByteRule)
{
    // Files are cut 64 and 16 bytes at a time; long texts with left-out bytes dense and sparse, lines
    // ending in CR LF, and a zero byte far in, must give what the plain rule gives.
    std::mt19937 random(11);
    const std::string alphabet = "abc,,\n\xE4\xB8\xAD";
    struct Case {
        int length;
        int crEvery; // a CR (or 0xFF) about every n bytes; 0 for none
        int zeroAt; // -1 for none
        bool crlf = false; // every newline after a CR, as in shipped files
    } cases[] = { { 5000, 0, -1 }, { 5000, 3, -1 }, { 5000, 40, -1 }, { 9000, 200, 7001 }, { 777, 1, -1 },
        { 300, 17, 16 }, { 5000, 0, -1, true }, { 5000, 40, -1, true }, { 900, 0, 500, true } };
    int n = 0;
    for (bool wide : groupWidths())
        for (const Case& c : cases) {
            SCOPED_TRACE(n);
            SCOPED_TRACE(wide ? "AVX2 groups" : "SSE2 groups");
            WideGroups use(wide);
            std::string text;
            for (int i = 0; i < c.length; ++i) {
                if (c.crEvery > 0 && static_cast<int>(random() % c.crEvery) == 0)
                    text += random() % 4 ? '\r' : '\xff';
                else if (char next = alphabet[random() % alphabet.size()]; next == '\n' && c.crlf)
                    text += "\r\n";
                else
                    text += next;
            }
            if (c.zeroAt >= 0)
                text[c.zeroAt] = '\0';
            std::string name = "long" + std::to_string(n++) + ".pge";
            putTable(name, text);
            EXPECT_EQ(rowsOf(name), rowsByRule(text));
        }
}

TEST_F(TablesTest, LeftOutBytesAtTheEdgesOfTheStepsFollowTheByteByByteRule)
{
    // A CR, CR LF, 0xFF or zero right before, on and after the edges of the 64- and 16-byte
    // steps and of the pieces a file is read in, after filler text with its own lines and cells. The text
    // alone (as getDataLines reads it) and the table must both agree with the rule.
    const std::string filler = "ab,c\r\nde,,f\r\n\xE4\xB8\xAD,7\r\n";
    auto fill = [&](std::size_t count) {
        // Long fillers are one long line up to their last lines, so that they have few rows.
        std::string text(count > 256 ? count - 256 : 0, 'x');
        while (text.size() < count)
            text += filler;
        return text.substr(0, count);
    };
    const std::string marks[] = { "\r", "\r\n", "\n", "\xff", std::string(1, '\0'), "\r\r\n" };
    // Files are read in pieces; the steps start again at each piece.
    constexpr std::size_t kPiece = platform::FileUtils::kReadPieceBytes;
    const std::vector<std::size_t> offsets = { 0, 1, 15, 16, 47, 62, 63, 64, 65, 79, 127, 128, 190, 191,
        kPiece - 65, kPiece - 64, kPiece - 17, kPiece - 1, kPiece, kPiece + 1 };
    int n = 0;
    for (bool wide : groupWidths())
        for (std::size_t at : offsets)
            for (const std::string& mark : marks) {
                SCOPED_TRACE(wide ? "AVX2 groups" : "SSE2 groups");
                SCOPED_TRACE("mark at " + std::to_string(at) + ": " + testing::PrintToString(mark));
                WideGroups use(wide);
                const std::string text = fill(at) + mark + fill(300);
                std::string cleaned = text.substr(0, text.find('\0'));
                std::erase_if(cleaned, [](char c) { return c == '\r' || c == '\xff'; });
                const std::string stored = QbFunc::scramble(text, 2);
                EXPECT_EQ(FileLoadUtil::textFromStoredBytes(
                              reinterpret_cast<const unsigned char*>(stored.data()), stored.size()),
                    cleaned);
                std::string name = "edge" + std::to_string(n++) + ".pge";
                putTable(name, text);
                EXPECT_EQ(rowsOf(name), rowsByRule(text));
            }
}

TEST_F(TablesTest, LinesKeepInnerEmptyLines)
{
    putTable("lines.pge", "a\r\n\nb\n");
    EXPECT_EQ(FileLoadUtil::sharedFileLoadUtil()->getDataLines("lines.pge"), (Row { "a", "", "b" }));
    EXPECT_TRUE(FileLoadUtil::sharedFileLoadUtil()->getDataLines("absent.pge").empty());
}

TEST_F(TablesTest, SecondLoadKeepsTheRowsOfTheFirst)
{
    putTable("t.pge", "first,1\n");
    m_store->loadFile("t.pge");
    putTable("t.pge", "second,2\nmore\n");
    m_store->loadFile("t.pge");
    EXPECT_EQ(m_store->get(0, 0, "t.pge"), "first");
    EXPECT_EQ(m_store->getFileRowColNum("t.pge").width, 1.0f);
    m_store->releaseFile("t.pge");
    m_store->releaseFile("never-loaded.pge");
    EXPECT_EQ(m_store->get(0, 0, "t.pge"), "second");
    m_store->releaseAllQB("ignored");
    EXPECT_FALSE(m_store->hasFile("t.pge"));
}

TEST_F(TablesTest, LookUpsOutsideTheTableGiveTheEmptyText)
{
    putTable("t.pge", "a,b,c\nd\n12x,-3,2.5\n");
    // Rows are cut on their first look-up, in any order.
    EXPECT_EQ(m_store->get(2, 1, "t.pge"), "-3");
    EXPECT_EQ(m_store->get(0, 2, "t.pge"), "c");
    // Beyond the row's last cell: empty, not the text returned before.
    EXPECT_EQ(m_store->get(1, 1, "t.pge"), "");
    struct Case {
        int row, col;
    } outside[] = { { -1, 0 }, { 3, 0 }, { 0, -1 }, { 0, 3 }, { 1, 99 }, { 1 << 30, 1 << 30 } };
    for (const Case& c : outside) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(m_store->get(c.row, c.col, "t.pge"), "");
        EXPECT_EQ(m_store->getInt(c.row, c.col, "t.pge"), 0);
        EXPECT_EQ(m_store->getFloat(c.row, c.col, "t.pge"), 0.0f);
    }
    EXPECT_EQ(m_store->getInt(2, 0, "t.pge"), 12);
    EXPECT_EQ(m_store->getInt(2, 1, "t.pge"), -3);
    EXPECT_EQ(m_store->getInt(0, 0, "t.pge"), 0);
    EXPECT_FLOAT_EQ(m_store->getFloat(2, 2, "t.pge"), 2.5f);
    // A missing file is a table without rows, and stays in the store as one.
    EXPECT_EQ(m_store->get(0, 0, "absent.pge"), "");
    EXPECT_TRUE(m_store->hasFile("absent.pge"));
}

TEST_F(TablesTest, FindValueGivesTheFirstMatchingRowAndRowColNumTheShape)
{
    std::string text;
    for (int r = 0; r < 12; ++r)
        text += std::to_string(r) + "," + (r == 4 || r == 9 ? "hit" : "row" + std::to_string(r)) + ",z\n";
    text += "short\n"; // a row without column 1 is skipped
    putTable("f.pge", text);
    EXPECT_EQ(m_store->findValueInWithLine("hit", 1, "f.pge"), 4);
    EXPECT_EQ(m_store->findValueInWithLine("nowhere", 1, "f.pge"), -1);
    EXPECT_EQ(m_store->findValueInWithLine("", 1, "f.pge"), -1);
    EXPECT_EQ(m_store->findValueInWithLine("hi", 1, "f.pge"), -1);
    EXPECT_EQ(m_store->findValueInWithLine("hit", -1, "f.pge"), -1);
    EXPECT_EQ(m_store->findValueInWithLine("hit", 1, "absent.pge"), -1);
    platform::Size shape = m_store->getFileRowColNum("f.pge");
    EXPECT_EQ(shape.width, 13.0f);
    EXPECT_EQ(shape.height, 3.0f);

    putTable("g.pge", "a,b,c\n1,2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12,x,y,z\n");
    shape = m_store->getFileRowColNum("g.pge");
    EXPECT_EQ(shape.width, 12.0f);
    EXPECT_EQ(shape.height, 3.0f);
    shape = m_store->getFileRowColNum("absent.pge");
    EXPECT_EQ(shape.width, 0.0f);
    EXPECT_EQ(shape.height, 0.0f);
}

TEST_F(TablesTest, AssetToolPacksTablesThatTheStoreReadsAndUnpacksThemBack)
{
    const std::string plain = "0,\xE4\xB8\xAD text\r\n1,a,,b,\n";
    m_assets.put("plain.txt", plain);
    auto run = [&](const char* command, const char* in, const char* out) {
        std::string line = std::string("'") + QB_ASSET_TOOL + "' " + command + " '" + (m_assets / in) + "' '"
            + (m_assets / out) + "'";
        return std::system(line.c_str());
    };
    ASSERT_EQ(run("pack-table", "plain.txt", "packed.pge"), 0);
    EXPECT_NE(qbtest::readFile(m_assets / "packed.pge"), plain);
    EXPECT_EQ(
        rowsOf("packed.pge"), (std::vector<Row> { { "0", "\xE4\xB8\xAD text" }, { "1", "a", "", "b" } }));
    ASSERT_EQ(run("unpack-table", "packed.pge", "back.txt"), 0);
    EXPECT_EQ(qbtest::readFile(m_assets / "back.txt"), plain);
    // Pictures use another key: the same bytes pack differently, and unpack back.
    ASSERT_EQ(run("pack-picture", "plain.txt", "picture.pge"), 0);
    EXPECT_NE(qbtest::readFile(m_assets / "picture.pge"), qbtest::readFile(m_assets / "packed.pge"));
    ASSERT_EQ(run("unpack-picture", "picture.pge", "picture.txt"), 0);
    EXPECT_EQ(qbtest::readFile(m_assets / "picture.txt"), plain);
    EXPECT_NE(run("pack-table", "absent.txt", "x.pge"), 0);
    EXPECT_NE(run("repack", "plain.txt", "x.pge"), 0);
}

// The game's store: the ten names by language and the shortcuts into file 1.
class GameTablesTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        QbFunc::initStatic();
    }
    void TearDown() override
    {
        resetGlobalState();
        TablesTest::TearDown();
    }

    // A text table: row r holds "r,text r", with the rows given replaced.
    static std::string textTable(int rows, const std::vector<std::pair<int, std::string>>& special)
    {
        std::string text;
        for (int r = 0; r < rows; ++r) {
            std::string cell = "text " + std::to_string(r);
            for (const auto& [row, value] : special)
                if (row == r)
                    cell = value;
            text += std::to_string(r) + "," + cell + "\n";
        }
        return text;
    }

    void loadAs(int language)
    {
        QbFunc::setGInt(IntSlot::Language, language);
        QbFunc::setGString(StringSlot::FontName, "");
        QbFunc::initCsv();
    }
};

TEST_F(GameTablesTest, FileNamesCarryTheLanguageLetterOnLanguageFilesOnly)
{
    struct Case {
        int language;
        const char* file1;
        const char* file10;
    } cases[] = {
        { 1, "dvqaqb001.pge", "dvqaqb010.pge" },
        { 2, "dvqafqb001.pge", "dvqafqb010.pge" },
        { 3, "dvqarqb001.pge", "dvqarqb010.pge" },
        { 7, "dvqafqb001.pge", "dvqafqb010.pge" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QbFunc::setGInt(IntSlot::Language, c.language);
        QbFunc::initCsvFileName();
        EXPECT_EQ(QbFunc::getEnvFileName(1), c.file1);
        EXPECT_EQ(QbFunc::getEnvFileName(10), c.file10);
        EXPECT_EQ(QbFunc::getEnvFileName(2), "dvqaqb002.pge");
        EXPECT_EQ(QbFunc::getEnvFileName(9), "dvqaqb009.pge");
        EXPECT_EQ(QbFunc::getEnvFileName(0), "");
        EXPECT_EQ(QbFunc::getEnvFileName(11), "");
    }
    const struct {
        int language;
        const char* name;
    } pictures[] = { { 1, "role07.png" }, { 2, "frole07.png" }, { 3, "rrole07.png" }, { 0, "frole07.png" } };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.language);
        QbFunc::setGInt(IntSlot::Language, p.language);
        EXPECT_EQ(QbFunc::getFileNameByLanguage(std::string_view("role07.png")), p.name);
        char out[16];
        QbFunc::getFileNameByLanguage("role07.png", out);
        EXPECT_STREQ(out, p.name);
    }
}

TEST_F(GameTablesTest, DataRowsComeFromColumnOneOfTheLanguagesFileOne)
{
    putTable("dvqarqb001.pge", textTable(1600, { { 7, "seven" }, { 1500, "late" } }));
    putTable("dvqaqb002.pge", "roles,1\n");
    loadAs(3);
    ASSERT_EQ(QbFunc::getCsv()->get(0, 0, QbFunc::getEnvFileName(2)), "roles");
    EXPECT_EQ(QbFunc::getDataEnv(7), "seven");
    EXPECT_EQ(QbFunc::getDataEnv2(1), "late");
    EXPECT_EQ(QbFunc::getDataEnv(-1), "");
    EXPECT_EQ(QbFunc::getDataEnv(1600), "");
    QbFunc::ReleaseCsv();
    EXPECT_EQ(QbFunc::getCsv(), nullptr);
    EXPECT_EQ(QbFunc::getDataEnv(7), "");
}

TEST_F(GameTablesTest, FontNameIsReadOnceAndByLanguage)
{
    putTable("dvqarqb001.pge", textTable(3, { { 0, "font0.ttf" }, { 2, "font2.ttf" } }));
    putTable("dvqaqb001.pge", textTable(3, { { 0, "font0.ttf" }, { 2, "font2.ttf" } }));
    loadAs(1);
    EXPECT_EQ(QbFunc::getFontName(), "font0.ttf");
    loadAs(3);
    EXPECT_EQ(QbFunc::getFontName(), "font2.ttf");
    EXPECT_EQ(QbFunc::getGString(StringSlot::FontName), "font2.ttf");
    // A changed table is not read again: the slot answers.
    QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(1));
    putTable("dvqarqb001.pge", textTable(3, { { 2, "other.ttf" } }));
    EXPECT_EQ(QbFunc::getFontName(), "font2.ttf");
    EXPECT_EQ(QbFunc::getDataEnv(2), "other.ttf");
}

TEST_F(GameTablesTest, StarStringRepeatsRow1323WithinItsLimits)
{
    const std::string star = "\xE2\x98\x85";
    putTable("dvqaqb001.pge", textTable(1324, { { 1323, star } }));
    loadAs(1);
    struct Case {
        int n;
        std::size_t stars;
    } cases[] = { { 3, 3 }, { 1, 1 }, { 0, 0 }, { -2, 0 }, { 16, 16 }, { 40, 16 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::string expected;
        for (std::size_t i = 0; i < c.stars; ++i)
            expected += star;
        EXPECT_EQ(QbFunc::getStarString(c.n), expected);
    }
    // A row longer than 4 bytes is cut to its first 4.
    QbFunc::getCsv()->releaseFile("dvqaqb001.pge");
    putTable("dvqaqb001.pge", textTable(1324, { { 1323, "ABCDEF" } }));
    EXPECT_EQ(QbFunc::getStarString(2), "ABCDABCD");
    EXPECT_EQ(QbFunc::getStarString(20).size(), 48u);
}

} // namespace
