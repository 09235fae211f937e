// Stored keys that survive reopening, a new process and a writer killed mid-write; batches, damaged
// and read-only files.
#include "platform/KeyStore.h"

#include "TempFolder.h"
#include "Unprivileged.h"

#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::KeyStore;

// Exercises a persistent key-value store built on SQLite through real files in a temporary folder.
// Most tests follow one path: write in an inner block so the store closes at its end, then open
// the same path with a new store, so that what is read back came from the file and not from
// memory. Others change the file, its mode or its neighbours between the two opens, or put the
// writer in a forked process. Reads have three outcomes that the tests keep apart: the stored
// value, the caller's default for a missing or mistyped key, and nullopt when the store cannot be
// read.
class KeyStoreTest : public ::testing::Test {
protected:
    // The hook is static and outlives a test. The batch test installs a lambda that refers to one
    // of its locals, so without this reset a later test would call into a dead stack frame.
    void TearDown() override { KeyStore::setFileCallHook({}); }
    // Most tests never make the keys folder themselves, so open() has to create it on the way to
    // the file.
    std::string dbPath() const { return m_folder / "keys/qb_keys.sqlite"; }
    qbtest::TempFolder m_folder;
};

// Runs body in a child process and answers its exit code.
template <class Body> int inChild(Body body)
{
    // The child leaves through _exit, which runs no destructors of the enclosing test and no exit
    // handlers; otherwise it would clean up the parent's temporary folder and flush copied output
    // a second time. Locals of body are still destroyed, since body returns first, so a store
    // opened there is closed before the process ends.
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the low eight bits of an exit code come through, so body has to answer 0 to 255. A
    // child ended by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Answers the permission bits alone. A missing file gives 0, which differs from every mode the
// tests expect, so a comparison also proves that the file exists.
mode_t modeOf(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST_F(KeyStoreTest, EveryKindSurvivesReopenAndMissingOrMistypedKeysGiveTheDefault)
{
    // The length is passed because the text holds a zero byte: without it the string would end
    // after "a". The six bytes are a, 0, b, 0xff, # and ^.
    const std::string binary("a\0b\xff#^", 6);
    {
        KeyStore store;
        ASSERT_TRUE(store.open(dbPath())) << store.getLastError();
        EXPECT_TRUE(store.setIntegerForKey("QB_AGREE_POLICY", 1));
        // The smallest int, written as a subtraction because 2147483648 by itself does not fit in
        // an int.
        EXPECT_TRUE(store.setIntegerForKey("QB_DISPLAY_SPEED", -2147483647 - 1));
        EXPECT_TRUE(store.setBoolForKey("QbPlayMusic_ZOLB", true));
        EXPECT_TRUE(store.setStringForKey("QB_LINE_FIX", binary));
        EXPECT_TRUE(store.setStringForKey("EMPTY", ""));
        EXPECT_TRUE(store.setDoubleForKey("D", 2.5));
        EXPECT_TRUE(store.setStringForKey(binary, "key with odd bytes"));
        EXPECT_TRUE(store.setIntegerForKey("QB_AGREE_POLICY", 0)); // overwrite
    }
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_TRUE(store.checkIntegrity());
    EXPECT_EQ(store.getIntegerForKey("QB_AGREE_POLICY", 9), 0);
    EXPECT_EQ(store.getIntegerForKey("QB_DISPLAY_SPEED", 9), -2147483647 - 1);
    EXPECT_EQ(store.getBoolForKey("QbPlayMusic_ZOLB", false), true);
    EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", "x"), binary);
    // A stored empty text is a value of its own: were it taken for a missing key, the answer would
    // be "x".
    EXPECT_EQ(store.getStringForKey("EMPTY", "x"), "");
    EXPECT_EQ(store.getDoubleForKey("D", 0.0), 2.5);
    EXPECT_EQ(store.getStringForKey(binary, ""), "key with odd bytes");
    // Eight writes succeeded above, but QB_AGREE_POLICY was written twice, and an overwrite
    // replaces the entry instead of adding one.
    EXPECT_EQ(store.getKeyCount(), 7);

    EXPECT_EQ(store.getDoubleForKey("never", 0.0), 0.0);
    EXPECT_EQ(store.getStringForKey("never", "dflt"), "dflt");
    EXPECT_FALSE(store.hasKey("never"));
    // A key read as another type than it was stored with answers the default.
    EXPECT_EQ(store.getIntegerForKey("QB_LINE_FIX", 5), 5);
    // The stored integer is 0, so a silent conversion would give false here and 0.0 on the next
    // line. The defaults true and 1.5 are chosen to differ from those.
    EXPECT_EQ(store.getBoolForKey("QB_AGREE_POLICY", true), true);
    EXPECT_EQ(store.getDoubleForKey("QB_AGREE_POLICY", 1.5), 1.5);
}

TEST_F(KeyStoreTest, KeysAreDataNotSql)
{
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    // If the key were pasted into a statement, its quote would end the literal and the DELETE
    // would run, with the dashes hiding the rest. ARMY_NAME is written first so that there is
    // something to lose.
    const std::string hostile = "x'); DELETE FROM stored_keys; --";
    ASSERT_TRUE(store.setStringForKey("ARMY_NAME", "kept"));
    ASSERT_TRUE(store.setStringForKey(hostile, hostile));
    EXPECT_EQ(store.getStringForKey(hostile, ""), hostile);
    EXPECT_EQ(store.getStringForKey("ARMY_NAME", ""), "kept");
}

TEST_F(KeyStoreTest, ValuesCrossProcessesBothWays)
{
    // The child reports through its exit code, 0 only if the open and both writes succeeded. The
    // value -0.125 is a power of two and so exact in binary, which lets the parent compare doubles
    // with plain equality.
    ASSERT_EQ(inChild([&] {
        KeyStore store;
        return store.open(dbPath()) && store.setStringForKey("QB_LASD", "20240131")
                && store.setDoubleForKey("D", -0.125)
            ? 0
            : 1;
    }),
        0);
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getStringForKey("QB_LASD", ""), "20240131");
    EXPECT_EQ(store.getDoubleForKey("D", 0.0), -0.125);
    ASSERT_TRUE(store.setIntegerForKey("FROM_PARENT", 77));
    // The parent's store is still open here, so the child sees the value without the writer having
    // closed. A failed open or read answers 1 and a missing key 0, so neither can pass for 77.
    EXPECT_EQ(inChild([&] {
        KeyStore other;
        return other.open(dbPath()) ? other.getIntegerForKey("FROM_PARENT", 0).value_or(1) : 1;
    }),
        77);
}

TEST_F(KeyStoreTest, ClearAllRemovesEveryKeyForGood)
{
    {
        KeyStore store;
        ASSERT_TRUE(store.open(dbPath()));
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(store.setIntegerForKey("K" + std::to_string(i), i));
        ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", "account"));
        // The count right after shows the effect on the open store; the second store below shows
        // that the removal reached the file.
        EXPECT_TRUE(store.clearAll());
        EXPECT_EQ(store.getKeyCount(), 0);
    }
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getKeyCount(), 0);
    EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", "gone"), "gone");
}

TEST_F(KeyStoreTest, DatabaseFilesAreReadableByTheUserOnly)
{
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", "account"));
    // The log and index files are checked while the store is open, because SQLite normally removes
    // them when the last connection closes.
    EXPECT_EQ(modeOf(dbPath()), 0600u);
    EXPECT_EQ(modeOf(dbPath() + "-wal"), 0600u);
    EXPECT_EQ(modeOf(dbPath() + "-shm"), 0600u);
    EXPECT_EQ(modeOf(m_folder / "keys"), 0700u);
    // Closed first so that the open below, and not the one above, has to correct the mode.
    store.close();

    // A file left with a wider mode is tightened on open.
    ::chmod(dbPath().c_str(), 0644);
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(modeOf(dbPath()), 0600u);
    EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", ""), "account");
}

TEST_F(KeyStoreTest, SymbolicLinkInPlaceOfTheDatabaseIsRefused)
{
    // The link points at a file that exists, so its unchanged text at the end shows that nothing
    // was written through the link.
    m_folder.put("elsewhere.txt", "not a database");
    std::filesystem::create_directories(m_folder / "keys");
    std::filesystem::create_symlink(m_folder / "elsewhere.txt", dbPath());
    KeyStore store;
    EXPECT_FALSE(store.open(dbPath()));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(qbtest::readFile(m_folder / "elsewhere.txt"), "not a database");
}

TEST_F(KeyStoreTest, LinksInTheFolderPathAreFollowedButNotInPlaceOfTheLogOrIndex)
{
    // A home folder reached through a link, and a link to a folder holding a good store.
    std::filesystem::create_directories(m_folder / "var/home");
    std::filesystem::create_directory_symlink(m_folder / "var/home", m_folder / "home");
    // The folders below home/me do not exist yet, so open() has to create them on the far side of
    // the link. Their mode is then checked through the real path.
    const std::string throughLink = m_folder / "home/me/.local/share/qb/qb_keys.sqlite";
    {
        KeyStore store;
        ASSERT_TRUE(store.open(throughLink)) << store.getLastError();
        EXPECT_TRUE(store.isWritable());
        ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", "account"));
    }
    EXPECT_EQ(modeOf(m_folder / "var/home/me/.local/share/qb"), 0700u);
    // Here the store's own folder is the link, whereas in the first path a link stands further up.
    // Both must lead to the same stored value.
    std::filesystem::create_directory_symlink(m_folder / "var/home/me/.local/share/qb", m_folder / "saves");
    for (const std::string& path : { throughLink, m_folder / "saves/qb_keys.sqlite" }) {
        SCOPED_TRACE(path);
        KeyStore store;
        ASSERT_TRUE(store.open(path)) << store.getLastError();
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", ""), "account");
    }

    // A link in the place of the log or the index is refused, and what it points at is untouched.
    for (const char* suffix : { "-wal", "-shm" }) {
        SCOPED_TRACE(suffix);
        const std::string path = m_folder / (std::string("planted") + suffix + "/qb_keys.sqlite");
        {
            // A good store is made at this path first, so that the planted link is the only thing
            // that can make the later open fail.
            KeyStore store;
            ASSERT_TRUE(store.open(path));
            ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", "account"));
        }
        // Clears the place for the link. A clean close may already have removed the file, and
        // remove() then just answers false.
        std::filesystem::remove(path + suffix);
        m_folder.put("target.txt", "not a log");
        std::filesystem::create_symlink(m_folder / "target.txt", path + suffix);
        KeyStore store;
        EXPECT_FALSE(store.open(path));
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(qbtest::readFile(m_folder / "target.txt"), "not a log");
    }
}

TEST_F(KeyStoreTest, ClosedStoreFailsReadsAndWrites)
{
    KeyStore store;
    // An empty path is refused and leaves the store closed, which is the state the remaining lines
    // test.
    EXPECT_FALSE(store.open(""));
    // nullopt and not the default 3: a caller must be able to tell "no such key" from "could not
    // look".
    EXPECT_EQ(store.getIntegerForKey("K", 3), std::nullopt);
    EXPECT_EQ(store.getStringForKey("K", "dflt"), std::nullopt);
    EXPECT_FALSE(store.setIntegerForKey("K", 1));
    EXPECT_FALSE(store.clearAll());
    EXPECT_FALSE(store.beginBatch());
}

// Texts large enough to span many database pages, so a torn write would show.
std::string smallValue(std::uint32_t i)
{
    return "value-" + std::to_string(i);
}
std::string bigValue(std::uint32_t i)
{
    // The number in front tells apart steps that share a letter, such as 1 and 27, which both fill
    // with 'b'. Neighbouring odd steps use different letters, so a mix of two writes matches
    // neither.
    return std::to_string(i) + std::string(96 * 1024, static_cast<char>('a' + i % 26));
}

TEST_F(KeyStoreTest, KilledWriterLosesAtMostTheWriteInProgress)
{
    // Each round: a child writes in a loop (new keys on even steps, one big key
    // overwritten on odd steps) and reports every committed step on a pipe; it
    // is killed with SIGKILL mid-loop. Every reported step must be there whole.
    std::uint32_t next = 0;
    // These two outlive the rounds, since all rounds write to the same file: a later kill must not
    // cost what an earlier round had committed.
    std::vector<std::uint32_t> keysDone; // even steps known committed
    std::optional<std::uint32_t> bigDone; // the last odd step known committed
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // Fixed before the fork so that parent and child agree on the round's first step.
        const std::uint32_t first = next;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            // The child opens its own store. The parent has none open at the fork, as its store
            // ends with each round, and an SQLite connection must not be carried into a child
            // process.
            KeyStore store;
            if (!store.open(dbPath()))
                ::_exit(2);
            // The bound only has to be out of reach before the kill. A child that got to the end
            // would exit by itself and fail the WIFSIGNALED check.
            for (std::uint32_t i = first; i < first + 100000; ++i) {
                bool ok = i % 2 == 0 ? store.setStringForKey("K" + std::to_string(i), smallValue(i))
                                     : store.setStringForKey("BIG", bigValue(i));
                // The step is reported only after the store has accepted it, so a number on the
                // pipe stands for a committed write. A write this small goes into a pipe in one
                // piece, so the kill cannot leave half a number.
                if (!ok || ::write(pipeFds[1], &i, sizeof i) != sizeof i)
                    ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        std::uint32_t step = 0;
        // Signed and wider than the step, so that "nothing done yet" is -1 in the first round
        // instead of wrapping round.
        std::int64_t lastDone = static_cast<std::int64_t>(first) - 1;
        // The threshold moves with the round, to 40, 57 and 74 steps past first, so the kills land
        // at different points.
        while (lastDone < static_cast<std::int64_t>(first) + 40 + round * 17
            && ::read(pipeFds[0], &step, sizeof step) == sizeof step)
            lastDone = step;
        ::kill(pid, SIGKILL);
        // Picks up steps reported between the last read and the kill. The loop ends because the
        // parent has closed its copy of the write end and the child's went with the process; with
        // either still open, read() would block.
        while (::read(pipeFds[0], &step, sizeof step) == sizeof step)
            lastDone = step;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        ASSERT_GE(lastDone, static_cast<std::int64_t>(first));
        const auto done = static_cast<std::uint32_t>(lastDone);
        // The child goes through the steps in order and stops at the first failure, so the last
        // number reported vouches for all from first on.
        for (std::uint32_t i = first; i <= done; ++i) {
            if (i % 2 == 0)
                keysDone.push_back(i);
            else
                bigDone = i;
        }

        KeyStore store;
        ASSERT_TRUE(store.open(dbPath()));
        ASSERT_TRUE(store.checkIntegrity());
        for (std::uint32_t i : keysDone)
            ASSERT_EQ(store.getStringForKey("K" + std::to_string(i), ""), smallValue(i)) << i;
        // The write in progress, step done + 1, is there whole or not at all.
        const std::uint32_t inFlight = done + 1;
        const std::string big = store.getStringForKey("BIG", "absent").value_or("unreadable");
        const std::string bigBefore = bigDone ? bigValue(*bigDone) : "absent";
        bool inFlightCommitted = false;
        // If 45 was the last step reported, step 46 may have added K46, and BIG must still hold
        // step 45. If it was 46, step 47 may have replaced BIG, which then holds the text of step
        // 45 or of 47.
        if (inFlight % 2 == 0) {
            const std::string value
                = store.getStringForKey("K" + std::to_string(inFlight), "absent").value_or("unreadable");
            EXPECT_TRUE(value == "absent" || value == smallValue(inFlight));
            EXPECT_EQ(big, bigBefore);
            inFlightCommitted = value != "absent";
            if (inFlightCommitted)
                keysDone.push_back(inFlight);
        } else {
            EXPECT_TRUE(big == bigBefore || big == bigValue(inFlight));
            inFlightCommitted = big != bigBefore;
            if (inFlightCommitted)
                bigDone = inFlight;
        }
        // Nothing else: every key in the file is one of those.
        EXPECT_EQ(store.getKeyCount(), static_cast<int>(keysDone.size() + (bigDone ? 1 : 0)));
        // Skips the step in progress, whose fate differs from run to run: after 45 the next round
        // starts at 47. Writing K46 again could enter it twice in keysDone and throw the key count
        // off.
        next = done + 2;
    }
}

TEST_F(KeyStoreTest, BatchKeepsAllItsWritesOrNone)
{
    // Declared outside the block so that it outlives the store, which may still make file calls
    // while it closes.
    bool diskFull = false;
    KeyStore::setFileCallHook([&](KeyStore::FileCall) { return !diskFull; });
    {
        KeyStore store;
        ASSERT_TRUE(store.open(dbPath()));
        ASSERT_TRUE(store.setStringForKey("OLD", "kept"));

        ASSERT_TRUE(store.beginBatch());
        // A second begin is refused but does no harm to the open batch: the two writes after it
        // are committed.
        EXPECT_FALSE(store.beginBatch());
        EXPECT_TRUE(store.setBoolForKey("MARK", true));
        EXPECT_TRUE(store.setStringForKey("TEXT", "save"));
        EXPECT_TRUE(store.commitBatch());

        ASSERT_TRUE(store.beginBatch());
        EXPECT_TRUE(store.setStringForKey("TEXT", "dropped"));
        // Clearing inside a batch belongs to the batch as well. After the discard, OLD must still
        // be there, as the read further down shows.
        EXPECT_TRUE(store.clearAll());
        store.discardBatch();
        EXPECT_FALSE(store.isInBatch());

        // A write that fails (a full disk, where the batch no longer fits in memory) fails
        // the batch: what follows is refused even once there is room again, and the commit
        // keeps nothing.
        ASSERT_TRUE(store.beginBatch());
        EXPECT_TRUE(store.setIntegerForKey("A", 1));
        diskFull = true;
        // Eight MiB, so the failure comes at the write itself and not only at the commit.
        EXPECT_FALSE(store.setStringForKey("BIG", std::string(8 << 20, 'x')));
        diskFull = false;
        EXPECT_FALSE(store.setIntegerForKey("B", 2));
        EXPECT_FALSE(store.commitBatch());

        // A commit that cannot be written keeps nothing either, and a single write likewise.
        ASSERT_TRUE(store.beginBatch());
        // Small enough to be accepted without touching the full disk, so here the commit is the
        // first call to fail.
        EXPECT_TRUE(store.setIntegerForKey("C", 3));
        diskFull = true;
        EXPECT_FALSE(store.commitBatch());
        EXPECT_FALSE(store.setStringForKey("OLD", "overwritten"));
        diskFull = false;
        EXPECT_EQ(store.getStringForKey("OLD", ""), "kept");

        // An open batch that is never committed goes with the store.
        ASSERT_TRUE(store.beginBatch());
        EXPECT_TRUE(store.setIntegerForKey("D", 4));
    }
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_TRUE(store.checkIntegrity());
    EXPECT_EQ(store.getStringForKey("OLD", ""), "kept");
    EXPECT_EQ(store.getBoolForKey("MARK", false), true);
    EXPECT_EQ(store.getStringForKey("TEXT", ""), "save");
    // OLD, MARK and TEXT. A, B, BIG, C and D each belonged to a batch that failed or was left
    // open.
    EXPECT_EQ(store.getKeyCount(), 3);
}

// A text longer than any that SQLite takes, in address space that is never touched.
class HugeText {
public:
    // Anonymous memory reads as zero bytes and takes up no real pages until touched, and
    // MAP_NORESERVE keeps the system from setting aside swap for the two gigabytes.
    HugeText()
        : m_bytes(::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }
    ~HugeText()
    {
        if (m_bytes != MAP_FAILED)
            ::munmap(m_bytes, kSize);
    }
    // The object owns its mapping, so a copy would unmap the same range twice.
    HugeText(const HugeText&) = delete;
    HugeText& operator=(const HugeText&) = delete;
    [[nodiscard]] bool ok() const { return m_bytes != MAP_FAILED; }
    // The view points into the mapping and is valid only while this object lives.
    [[nodiscard]] std::string_view text() const { return { static_cast<const char*>(m_bytes), kSize }; }

private:
    // 2147483649 bytes, two more than the largest length SQLite can be set to accept. The shift is
    // done in size_t because 1 << 31 does not fit in an int.
    static constexpr std::size_t kSize = (std::size_t { 1 } << 31) + 1;
    void* m_bytes;
};

TEST_F(KeyStoreTest, WriteFailingWhileTheBatchStaysOpenFailsTheWholeBatch)
{
    // A value too large fails at once; a key too large is bound as nothing and fails the
    // NOT NULL constraint. Either leaves SQLite's transaction open, so only the batch's own
    // mark keeps its earlier and later writes from being committed.
    HugeText huge;
    // Has to come before text() is used, since after a failed mmap the view would start at
    // MAP_FAILED.
    ASSERT_TRUE(huge.ok());
    const struct {
        const char* name;
        bool hugeKey;
    } cases[] = { { "value too large", false }, { "key too large", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder / (std::string(c.name) + "/qb_keys.sqlite");
        {
            KeyStore store;
            ASSERT_TRUE(store.open(path));
            ASSERT_TRUE(store.setStringForKey("OLD", "kept"));
            ASSERT_TRUE(store.beginBatch());
            // One new key and one overwritten key, so the failed commit has to both remove A and
            // bring back the old text of OLD.
            EXPECT_TRUE(store.setIntegerForKey("A", 1));
            EXPECT_TRUE(store.setStringForKey("OLD", "overwritten"));
            EXPECT_FALSE(c.hugeKey ? store.setStringForKey(huge.text(), "x")
                                   : store.setStringForKey("BIG", huge.text()));
            // The failed write does not end the batch. The caller still has to end it, and a
            // commit that is refused does so too, as the last check of this group shows.
            EXPECT_TRUE(store.isInBatch());
            EXPECT_FALSE(store.setIntegerForKey("B", 2));
            EXPECT_FALSE(store.commitBatch());
            EXPECT_FALSE(store.isInBatch());
            // The store goes on: the next write stands alone.
            EXPECT_TRUE(store.setIntegerForKey("AFTER", 3));
        }
        KeyStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.checkIntegrity());
        EXPECT_EQ(store.getStringForKey("OLD", ""), "kept");
        EXPECT_FALSE(store.hasKey("A"));
        EXPECT_FALSE(store.hasKey("B"));
        EXPECT_EQ(store.getIntegerForKey("AFTER", 0), 3);
        // OLD and AFTER: neither A and B nor the oversized entry left a trace.
        EXPECT_EQ(store.getKeyCount(), 2);
    }
}

TEST_F(KeyStoreTest, DamagedFileIsKeptAsideAndTheNextOpenStartsANewOne)
{
    const struct {
        const char* name;
        // Offset 0 destroys the header that marks the file as a database. Offset 4096 leaves the
        // header whole, so open() has to look further than the first page to notice.
        long offset;
    } damages[] = { { "header page", 0 }, { "table page", 4096 } };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::string path = m_folder / (std::string(damage.name) + "/qb_keys.sqlite");
        {
            KeyStore store;
            ASSERT_TRUE(store.open(path));
            ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", bigValue(7)));
            ASSERT_TRUE(store.setBoolForKey("QbFileXmlSaved_ZOLB", true));
        }
        // Random bytes over one page, as a failing disk or a stray write leaves them.
        std::string bytes = qbtest::readFile(path);
        // Makes sure that the page to be damaged lies inside the main file and that the big value
        // was moved there from the log when the store closed.
        ASSERT_GT(bytes.size(), static_cast<std::size_t>(damage.offset + 4096));
        // A fixed seed gives the same bytes in every run. The bytes come from bit 16 upwards
        // because the low bits of such a generator repeat after a short cycle.
        std::uint32_t seed = 12345;
        for (long i = damage.offset; i < damage.offset + 4096; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(seed >> 16);
        }
        std::filesystem::remove(path);
        m_folder.put(std::string(damage.name) + "/qb_keys.sqlite", bytes);

        KeyStore store;
        EXPECT_FALSE(store.open(path));
        const std::string aside = store.getSetAsidePath();
        ASSERT_FALSE(aside.empty());
        // The damaged file stays in its own folder under another name, byte for byte as it was,
        // and the original path is free again.
        EXPECT_EQ(std::filesystem::path(aside).parent_path(), std::filesystem::path(path).parent_path());
        EXPECT_EQ(qbtest::readFile(aside), bytes);
        EXPECT_FALSE(std::filesystem::exists(path));
        // Nothing of it passes for a missing key.
        EXPECT_EQ(store.getBoolForKey("QbFileXmlSaved_ZOLB", false), std::nullopt);
        EXPECT_FALSE(store.setBoolForKey("QbFileXmlSaved_ZOLB", false));

        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.getKeyCount(), 0);
        // The path describes the latest open only, so a good open empties it. The file set aside
        // before is left as it was.
        EXPECT_TRUE(store.getSetAsidePath().empty());
        EXPECT_EQ(qbtest::readFile(aside), bytes);
    }
}

TEST_F(KeyStoreTest, DamageFoundAfterOpeningFailsTheReadInsteadOfAnsweringTheDefault)
{
    {
        KeyStore writer;
        ASSERT_TRUE(writer.open(dbPath()));
        // The big value spreads the data over many pages, so that cutting the file to one page
        // really takes something away.
        ASSERT_TRUE(writer.setStringForKey("QB_LINE_FIX", bigValue(3)));
        ASSERT_TRUE(writer.setBoolForKey("QbFileXmlSaved_ZOLB", true));
    }
    KeyStore store;
    ASSERT_TRUE(store.open(dbPath()));
    // The file loses all but its first page behind the open store's back.
    ASSERT_EQ(::truncate(dbPath().c_str(), 4096), 0);
    // Answering false here would tell the caller that nothing had been saved, when in truth the
    // data could not be read.
    EXPECT_EQ(store.getBoolForKey("QbFileXmlSaved_ZOLB", false), std::nullopt);
    EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", ""), std::nullopt);
    EXPECT_FALSE(store.getLastError().empty());
}

TEST_F(KeyStoreTest, StoreThatCannotBeWrittenIsReadAndRefusesEveryWrite)
{
    const struct {
        const char* name;
        mode_t fileMode;
        // The first case forbids writing the file itself. The second leaves the file writable but
        // its folder closed, so no log or index can be created beside it.
        mode_t folderMode;
    } cases[] = { { "file", 0400, 0700 }, { "folder", 0600, 0500 } };
    for (const auto& c : cases) {
        // The stores are filled while everything is still writable; the modes are narrowed later.
        KeyStore store;
        ASSERT_TRUE(store.open(m_folder / (std::string(c.name) + "/qb_keys.sqlite")));
        ASSERT_TRUE(store.setStringForKey("QB_LINE_FIX", "account"));
    }
    const std::string folderInPlace = m_folder / "in-place";
    std::filesystem::create_directories(folderInPlace);
    // Root is not held back by mode bits, so the checks mean something only when run without its
    // rights.
    EXPECT_TRUE(qbtest::passesUnprivileged(m_folder.path(), [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("read-only ") + c.name);
            const std::string folder = m_folder / c.name;
            const std::string path = folder + "/qb_keys.sqlite";
            ::chmod(path.c_str(), c.fileMode);
            ::chmod(folder.c_str(), c.folderMode);
            // Compared again after close(), to show that opening, reading and the refused writes
            // changed no byte.
            const std::string before = qbtest::readFile(path);
            KeyStore store;
            ASSERT_TRUE(store.open(path)) << store.getLastError();
            EXPECT_FALSE(store.isWritable());
            EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", ""), "account");
            EXPECT_FALSE(store.setStringForKey("QB_LINE_FIX", "lost"));
            EXPECT_FALSE(store.beginBatch());
            EXPECT_FALSE(store.clearAll());
            store.close();
            EXPECT_EQ(qbtest::readFile(path), before);
        }
        // No file to read and none can be made: an empty store that refuses writes.
        const std::string sealed = m_folder / "sealed";
        ::mkdir(sealed.c_str(), 0500);
        // The first path lies in a folder where no file can be created, the second is itself a
        // folder. Both opens succeed as an empty store, so reads give the default and not nullopt.
        for (const std::string& path : { sealed + "/qb_keys.sqlite", folderInPlace }) {
            SCOPED_TRACE(path);
            KeyStore store;
            ASSERT_TRUE(store.open(path));
            EXPECT_FALSE(store.isWritable());
            EXPECT_EQ(store.getStringForKey("QB_LINE_FIX", "none"), "none");
            EXPECT_FALSE(store.setStringForKey("QB_LINE_FIX", "lost"));
        }
        // The folder in the way must not be moved aside or replaced as a damaged database would
        // be.
        EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
    }));
}

} // namespace
