// The persistent store of the Java side's keys: int, bool, text and double values by name.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Keeps the keys in one SQLite database file. It holds the player's account
// (the encoded save text), so:
// - the file and its journal files are readable and writable by the user only
//   (0600), and a symbolic link in the place of the file, its log ("-wal") or
//   its index ("-shm") is refused; links in the folder's path are followed (the
//   folder is opened at its real path), as a home folder reached through a link;
// - every set and clearAll() is one transaction, committed with the journal in
//   write-ahead mode and synchronous FULL before the call returns: a crash or a
//   kill loses at most the write that was in progress, never a half value or
//   an older committed one;
// - keys and values are bound as parameters, never spliced into SQL, and are
//   never logged. getLastError() gives SQLite's message, which holds neither.
//
// Opening: open() checks the whole file. A damaged file is moved aside next to
// itself (getSetAsidePath(); never deleted, never over another file) and the
// store stays closed for this run, so the next open starts a new file. A file
// or folder that cannot be written opens read-only: the keys are read and every
// write fails. Where no file can be read or made (a folder in its place, a
// folder that cannot be made or written) the store opens read-only and empty.
//
// Keys and texts are byte strings, stored exactly (embedded NUL bytes too).
// A key holds one value of one type; setting it with another type replaces it.
// A get answers the default for a missing key or one stored with another type,
// and nothing when the store cannot be read (closed, or a read error such as a
// damaged page): a failure is never mistaken for a missing key. A set answers
// false when the value could not be committed; the stored value is then unchanged.
//
// Thread-safe (one lock around the connection); a database file may also be
// opened by several processes, which then wait for each other's writes.
class KeyStore {
public:
    static constexpr const char* kDefaultFileName = "qb_keys.sqlite";

    KeyStore();
    ~KeyStore();
    KeyStore(const KeyStore&) = delete;
    KeyStore& operator=(const KeyStore&) = delete;

    // Opens the database at path (see above); its folder is made (0700) when it
    // is missing. Closes any database open before. True when the store is open,
    // writable or not.
    [[nodiscard]] bool open(const std::string& path);
    void close();
    [[nodiscard]] bool isOpen() const;
    // Open and its writes can be committed.
    [[nodiscard]] bool isWritable() const;
    [[nodiscard]] std::string getPath() const;
    // Where the last open() moved a damaged file; empty when it moved none.
    [[nodiscard]] std::string getSetAsidePath() const;

    [[nodiscard]] std::optional<int> getIntegerForKey(std::string_view key, int defaultValue) const;
    bool setIntegerForKey(std::string_view key, int value);
    [[nodiscard]] std::optional<bool> getBoolForKey(std::string_view key, bool defaultValue) const;
    bool setBoolForKey(std::string_view key, bool value);
    [[nodiscard]] std::optional<std::string> getStringForKey(
        std::string_view key, std::string_view defaultValue) const;
    bool setStringForKey(std::string_view key, std::string_view value);
    [[nodiscard]] std::optional<double> getDoubleForKey(std::string_view key, double defaultValue) const;
    bool setDoubleForKey(std::string_view key, double value);

    // Removes every key in one transaction.
    bool clearAll();
    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] int getKeyCount() const;

    // Batches: the sets and clearAll() between beginBatch() and commitBatch() are
    // one transaction, kept whole or not at all, even across a kill. A write that
    // fails inside a batch fails the batch: the writes after it are refused and
    // commitBatch() answers false, keeping none of it. discardBatch(), close()
    // and the destructor drop an uncommitted batch. One batch at a time: false
    // when one is already open or the store cannot be written.
    bool beginBatch();
    bool commitBatch();
    void discardBatch();
    [[nodiscard]] bool isInBatch() const;

    // SQLite's own integrity check of the whole file passes.
    [[nodiscard]] bool checkIntegrity() const;
    [[nodiscard]] std::string getLastError() const;

    // For tests, process-wide: run before each write and each sync that any key
    // store makes to its files (database, log). Answering false fails that call
    // as a full disk does; a test may also end the process there, as a kill at
    // that point would. An empty hook removes it.
    enum class FileCall { Write, Sync };
    using FileCallHook = std::function<bool(FileCall)>;
    static void setFileCallHook(FileCallHook hook);

private:
    struct Connection;

    bool openLocked(const std::string& path);
    [[nodiscard]] bool writeLocked(const std::function<bool(Connection&)>& write);
    template <class T, class Pick>
    std::optional<T> readAs(std::string_view key, T defaultValue, Pick pick) const;

    mutable std::mutex m_mutex;
    std::unique_ptr<Connection> m_connection;
    std::string m_path;
    std::string m_setAsidePath;
    bool m_batchFailed = false;
    mutable std::string m_lastError;
};

} // namespace platform
