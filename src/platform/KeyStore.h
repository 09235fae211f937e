// The persistent store of the Java side's keys: int, bool, text and double values by name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// Keeps the keys in one SQLite database file. It holds the player's account
// (the encoded save text), so:
// - the file and its journal files are readable and writable by the user only
//   (0600), and a symbolic link in the file's place is refused;
// - every set and clearAll() is one transaction, committed with the journal in
//   write-ahead mode and synchronous FULL before the call returns: a crash or a
//   kill loses at most the write that was in progress, never a half value or
//   an older committed one;
// - keys and values are bound as parameters, never spliced into SQL, and are
//   never logged. getLastError() gives SQLite's message, which holds neither.
//
// Keys and texts are byte strings, stored exactly (embedded NUL bytes too).
// A key holds one value of one type; setting it with another type replaces it.
// A get with another type than the stored one, of a missing key, or on a store
// that is not open answers the default. A set answers false when the value
// could not be committed; the stored value is then unchanged.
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

    // Opens (creating when missing) the database at path; its folder is made
    // (0700) when it is missing. Closes any database open before. False when
    // the file cannot be made private, opened, or set up.
    [[nodiscard]] bool open(const std::string& path);
    void close();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] std::string getPath() const;

    [[nodiscard]] int getIntegerForKey(std::string_view key, int defaultValue) const;
    bool setIntegerForKey(std::string_view key, int value);
    [[nodiscard]] bool getBoolForKey(std::string_view key, bool defaultValue) const;
    bool setBoolForKey(std::string_view key, bool value);
    [[nodiscard]] std::string getStringForKey(std::string_view key, std::string_view defaultValue) const;
    bool setStringForKey(std::string_view key, std::string_view value);
    [[nodiscard]] double getDoubleForKey(std::string_view key, double defaultValue) const;
    bool setDoubleForKey(std::string_view key, double value);

    // Removes every key in one transaction.
    bool clearAll();
    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] int getKeyCount() const;

    // SQLite's own integrity check of the whole file passes.
    [[nodiscard]] bool checkIntegrity() const;
    [[nodiscard]] std::string getLastError() const;

private:
    struct Connection;

    mutable std::mutex m_mutex;
    std::unique_ptr<Connection> m_connection;
    std::string m_path;
    mutable std::string m_lastError;
};

} // namespace platform
