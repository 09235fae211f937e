// Asset look-up that cannot leave its folders, whole-file and piecewise reads and atomic private writes.
#include "platform/FileUtils.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <sys/stat.h>

namespace {

using platform::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.put("assets1/a.txt", "first");
        m_root.put("assets1/sub/b.txt", "bee");
        m_root.put("assets2/a.txt", "second");
        m_root.put("assets2/only2.txt", "two");
        m_root.put("outside/secret.txt", "secret");
        m_root.put("writable/save.txt", "saved");
        std::filesystem::create_directories(m_root / "assets1/folder.txt");
        files()->setSearchPaths({ m_root / "assets1", m_root / "assets2" });
        files()->setWritablePath(m_root / "writable");
    }
    void TearDown() override
    {
        files()->setSearchPaths({});
        files()->setWritablePath("");
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    qbtest::TempFolder m_root;
};

TEST_F(FileUtilsTest, NamesResolveOnlyInsideTheirFolders)
{
    const std::string root = m_root.path().string();
    struct Case {
        std::string name;
        std::string expected; // below the temp root; empty: refused or absent
    } cases[] = {
        { "a.txt", "/assets1/a.txt" }, // the first search path wins
        { "only2.txt", "/assets2/only2.txt" },
        { "sub/b.txt", "/assets1/sub/b.txt" },
        { "missing.txt", "" },
        { "folder.txt", "" }, // a folder is not a file
        { "", "" },
        { "../outside/secret.txt", "" },
        { "sub/../a.txt", "" }, // any ".." is refused, even one that stays inside
        { "..", "" },
        { std::string("a.txt\0.png", 10), "" },
        { "save.txt", "" }, // the writable folder is not searched for relative names
        { root + "/outside/secret.txt", "" },
        { root + "/assets1/../outside/secret.txt", "" },
        { root + "/assets2/only2.txt", "/assets2/only2.txt" },
        { root + "/assets1/sub/../a.txt", "/assets1/a.txt" },
        { root + "/writable/save.txt", "/writable/save.txt" },
        { root + "/assets1", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.expected.empty() ? "" : root + c.expected;
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files()->isFileExist(c.name), !expected.empty());
        EXPECT_EQ(files()->getDataFromFile(c.name).has_value(), !expected.empty());
    }
}

TEST_F(FileUtilsTest, RelativeSearchPathsGiveFullPathsThatCanBePassedBack)
{
    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(m_root.path());
    files()->setSearchPaths({ "assets2" });
    std::filesystem::current_path(saved);

    std::string full = files()->fullPathForFilename("only2.txt");
    EXPECT_EQ(full, m_root / "assets2/only2.txt");
    EXPECT_EQ(files()->getStringFromFile(full), "two");
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteExact)
{
    std::string bytes("a\0b\xff\r\n", 6);
    m_root.put("assets2/bin.dat", bytes);
    auto data = files()->getDataFromFile("bin.dat");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_EQ(files()->getStringFromFile("bin.dat"), bytes);
    m_root.put("assets2/empty.dat", "");
    EXPECT_EQ(files()->getStringFromFile("empty.dat"), "");
    EXPECT_FALSE(files()->getStringFromFile("nothing.dat").has_value());
}

TEST_F(FileUtilsTest, PiecesComeInOrderAfterTheSizeAndMakeTheWholeFile)
{
    constexpr std::size_t kPiece = FileUtils::kReadPieceBytes;
    for (std::size_t size :
        { std::size_t { 0 }, std::size_t { 1 }, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece + 1 }) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + i / 251);
        m_root.put("assets2/pieces.dat", bytes);
        std::vector<std::size_t> sizes;
        std::string read;
        bool tooLong = false;
        ASSERT_TRUE(files()->readFilePieces(
            "pieces.dat",
            [&](std::size_t announced) {
                EXPECT_TRUE(read.empty());
                sizes.push_back(announced);
            },
            [&](std::span<const unsigned char> piece) {
                tooLong = tooLong || piece.size() > kPiece || piece.empty();
                read.append(reinterpret_cast<const char*>(piece.data()), piece.size());
            }));
        EXPECT_EQ(sizes, std::vector<std::size_t> { size });
        EXPECT_FALSE(tooLong);
        EXPECT_EQ(read, bytes);
        EXPECT_EQ(files()->getStringFromFile("pieces.dat"), bytes);
    }
    // A missing file, a refused name and a folder hand nothing over.
    for (const char* name : { "nothing.dat", "../outside/secret.txt", "folder.txt" }) {
        SCOPED_TRACE(name);
        bool called = false;
        EXPECT_FALSE(files()->readFilePieces(
            name, [&](std::size_t) { called = true; },
            [&](std::span<const unsigned char>) { called = true; }));
        EXPECT_FALSE(called);
    }
}

TEST_F(FileUtilsTest, WriteReplacesFileAtomicallyAndPrivately)
{
    ASSERT_TRUE(files()->writeStringToFile("save.txt", "new content"));
    EXPECT_EQ(qbtest::readFile(m_root / "writable/save.txt"), "new content");
    ASSERT_TRUE(files()->writeStringToFile(files()->getWritablePath() + "save.txt", "again"));
    EXPECT_EQ(qbtest::readFile(m_root / "writable/save.txt"), "again");

    struct stat info { };
    ASSERT_EQ(::stat((m_root / "writable/save.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing but the file itself is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_root / "writable"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, WritesThatWouldLeaveTheWritableFolderAreRefused)
{
    const std::string root = m_root.path().string();
    for (std::string name : { std::string("../escape.txt"), std::string("sub/../../escape.txt"),
             root + "/escape.txt", root + "/writable/../escape.txt", std::string(""), std::string("dir/") }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files()->writeStringToFile(name, "x"));
        EXPECT_EQ(files()->fullPathInWritablePath(name), "");
    }
    EXPECT_FALSE(std::filesystem::exists(m_root / "escape.txt"));
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFile)
{
    // A missing subfolder, and a folder in the file's place: both fail cleanly.
    EXPECT_FALSE(files()->writeStringToFile("nofolder/x.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(m_root / "writable/nofolder"));
    std::filesystem::create_directories(m_root / "writable/taken/inner");
    EXPECT_FALSE(files()->writeStringToFile("taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "writable/taken/inner"));
    EXPECT_EQ(qbtest::readFile(m_root / "writable/save.txt"), "saved");
}

TEST_F(FileUtilsTest, WritableFolderIsMadePrivateWhenMissingAndWritesFailWhenUnset)
{
    files()->setWritablePath(m_root / "fresh/deeper");
    EXPECT_EQ(files()->getWritablePath(), m_root / "fresh/deeper/");
    ASSERT_TRUE(files()->writeStringToFile("k.txt", "v"));
    struct stat info { };
    ASSERT_EQ(::stat((m_root / "fresh/deeper").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    files()->setWritablePath("");
    EXPECT_EQ(files()->getWritablePath(), "");
    EXPECT_FALSE(files()->writeStringToFile("k.txt", "v"));
}

} // namespace
