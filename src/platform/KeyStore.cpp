// The key store's SQLite database: private file, durable transactions and batches, damaged files kept aside.
#include "platform/KeyStore.h"

#include "platform/KeyStoreVfs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

enum class Kind : int { Integer = 1, Bool = 2, Text = 3, Double = 4 };

// What a row holds, read back before the statement is reset.
struct StoredValue {
    Kind kind = Kind::Integer;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

// A read either fails, or finds the key or not.
struct ReadResult {
    bool ok = false;
    std::optional<StoredValue> value;
};

// SQLite binds a null pointer as NULL; an empty text must stay a text.
const char* bytesOf(std::string_view text)
{
    return text.data() != nullptr ? text.data() : "";
}

// Results that mean the file is not a sound database.
bool isDamage(int result)
{
    const int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// How preparing the file went.
enum class Prepared { Writable, NotWritable, Missing, Refused };

// The database's path with its folder made (0700 when it is missing) and resolved to its
// real path: SQLite's no-follow flag refuses a symbolic link anywhere in the path, and a
// home folder reached through a link is common. Empty when the folder cannot be made.
std::string resolveFolder(const std::string& path)
{
    const std::filesystem::path given(path);
    std::filesystem::path folder = given.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
    }
    const std::filesystem::path real = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(real, error))
        return {};
    return (real / given.filename()).string();
}

// A symbolic link in the place of the file itself.
bool isLink(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Creates the file private to the user before SQLite sees it, and tightens a
// file left with a wider mode. A symbolic link planted in the place of the
// file, its log or its index is refused (O_NOFOLLOW as well, against a race).
Prepared preparePrivateFile(const std::string& path)
{
    if (isLink(path) || isLink(path + "-wal") || isLink(path + "-shm"))
        return Prepared::Refused;
    struct stat info { };
    const bool exists = ::lstat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return Prepared::Missing;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return exists ? Prepared::NotWritable : Prepared::Missing;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    // A reader that could not write leaves its log and index read-only behind; they are
    // the user's own and must be writable again for the next write.
    for (const char* suffix : { "-wal", "-shm" }) {
        int journal = ::open((path + suffix).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (journal < 0)
            continue;
        if (::fstat(journal, &info) == 0 && S_ISREG(info.st_mode))
            ::fchmod(journal, 0600);
        ::close(journal);
    }
    return ok ? Prepared::Writable : Prepared::NotWritable;
}

// A path as an SQLite URI file name: every byte but the plain ones escaped.
std::string fileUri(const std::string& path, const char* query)
{
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '/' || c == '.' || c == '-' || c == '_';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// Moves from to a free name to (never replacing a file there); false when it could not.
bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) == 0)
        return ::unlink(from.c_str()) == 0;
    return false;
}

// Keeps a damaged database and its log under a new name beside it; the index file
// is only derived from them and goes. Answers the new name, empty when it failed.
std::string setAside(const std::string& path)
{
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local {};
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string target = path + ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        struct stat info { };
        if (::lstat(target.c_str(), &info) == 0 || ::lstat((target + "-wal").c_str(), &info) == 0)
            continue;
        if (!moveWithoutReplacing(path, target)) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const std::string log = path + "-wal";
        if (::lstat(log.c_str(), &info) == 0)
            moveWithoutReplacing(log, target + "-wal");
        ::unlink((path + "-shm").c_str());
        return target;
    }
    return {};
}

} // namespace

struct KeyStore::Connection {
    sqlite3* db = nullptr;
    bool readOnly = false;
    bool inBatch = false;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* count = nullptr;
    // Result of the last failed step of opening, to tell damage from other failures.
    int failure = SQLITE_OK;

    ~Connection()
    {
        for (sqlite3_stmt* statement : { select, upsert, clear, count })
            sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    std::string error() const { return db ? sqlite3_errmsg(db) : "no database"; }

    bool exec(const char* sql)
    {
        int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK)
            failure = sqlite3_extended_errcode(db);
        return result == SQLITE_OK;
    }

    bool prepare(const char* sql, sqlite3_stmt** statement)
    {
        int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (result != SQLITE_OK)
            failure = sqlite3_extended_errcode(db);
        return result == SQLITE_OK;
    }

    bool openFile(const char* name, int flags)
    {
        int result = sqlite3_open_v2(name, &db, flags | SQLITE_OPEN_FULLMUTEX, detail::keyStoreVfsName());
        if (result != SQLITE_OK)
            failure = db ? sqlite3_extended_errcode(db) : result;
        if (db)
            sqlite3_busy_timeout(db, 5000);
        return result == SQLITE_OK;
    }

    // One answer of a one-row pragma, or empty when it failed.
    std::string pragma(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string answer;
        if (prepare(sql, &statement)) {
            int result = sqlite3_step(statement);
            if (result == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
                answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            else if (result != SQLITE_DONE)
                failure = sqlite3_extended_errcode(db);
        }
        sqlite3_finalize(statement);
        return answer;
    }

    // The whole file reads back sound: every page and index, not only the header.
    bool checked()
    {
        std::string answer = pragma("PRAGMA quick_check");
        if (!answer.empty() && answer != "ok")
            failure = SQLITE_CORRUPT;
        return answer == "ok";
    }

    bool setUpWritable()
    {
        // WAL keeps readers off the writer's way; FULL syncs the log at every
        // commit, so a committed write also survives a power cut.
        return checked() && pragma("PRAGMA journal_mode=WAL") == "wal" && exec("PRAGMA synchronous=FULL")
            && exec("CREATE TABLE IF NOT EXISTS stored_keys ("
                    "name BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
            && prepareStatements() && canTakeWriteLock();
    }

    // Where the log cannot be written, taking the write lock fails; a lock held by
    // another process only makes it wait, and says nothing.
    bool canTakeWriteLock()
    {
        if (!exec("BEGIN IMMEDIATE"))
            return (failure & 0xFF) == SQLITE_BUSY;
        return exec("ROLLBACK");
    }

    bool setUpReadOnly() { return checked() && prepareStatements(); }

    // No file to read: an empty table that refuses every write.
    bool setUpEmpty()
    {
        return openFile(":memory:", SQLITE_OPEN_READWRITE)
            && exec("CREATE TABLE stored_keys (name BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                    "WITHOUT ROWID")
            && prepareStatements() && exec("PRAGMA query_only=ON");
    }

    bool prepareStatements()
    {
        return prepare("SELECT kind, value FROM stored_keys WHERE name = ?1", &select)
            && prepare("INSERT INTO stored_keys (name, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (name) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &upsert)
            && prepare("DELETE FROM stored_keys", &clear)
            && prepare("SELECT count(*) FROM stored_keys", &count);
    }

    ReadResult read(std::string_view key)
    {
        ReadResult found;
        sqlite3_bind_blob64(select, 1, bytesOf(key), key.size(), SQLITE_TRANSIENT);
        const int result = sqlite3_step(select);
        if (result == SQLITE_ROW) {
            StoredValue value;
            value.kind = static_cast<Kind>(sqlite3_column_int(select, 0));
            switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                value.integer = sqlite3_column_int64(select, 1);
                value.real = static_cast<double>(value.integer);
                break;
            case SQLITE_FLOAT:
                value.real = sqlite3_column_double(select, 1);
                break;
            case SQLITE_NULL:
                // SQLite keeps a NaN as NULL.
                value.real = std::numeric_limits<double>::quiet_NaN();
                break;
            default: {
                const void* bytes = sqlite3_column_blob(select, 1);
                int size = sqlite3_column_bytes(select, 1);
                if (bytes != nullptr && size > 0)
                    value.text.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
            }
            }
            found.ok = true;
            found.value = std::move(value);
        } else {
            found.ok = result == SQLITE_DONE;
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return found;
    }

    // Outside a batch one statement in autocommit mode, one transaction per write.
    bool step(sqlite3_stmt* statement)
    {
        bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return done;
    }

    bool writeInteger(std::string_view key, Kind kind, sqlite3_int64 value)
    {
        bindKey(key, kind);
        sqlite3_bind_int64(upsert, 3, value);
        return step(upsert);
    }

    bool writeDouble(std::string_view key, double value)
    {
        bindKey(key, Kind::Double);
        sqlite3_bind_double(upsert, 3, value);
        return step(upsert);
    }

    bool writeText(std::string_view key, std::string_view value)
    {
        bindKey(key, Kind::Text);
        // A value too big for SQLite fails the bind, and so the write.
        if (sqlite3_bind_blob64(upsert, 3, bytesOf(value), value.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
            sqlite3_clear_bindings(upsert);
            return false;
        }
        return step(upsert);
    }

    void bindKey(std::string_view key, Kind kind)
    {
        sqlite3_bind_blob64(upsert, 1, bytesOf(key), key.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
    }

    // Ends the batch's transaction, if SQLite has not already rolled it back.
    void rollBack()
    {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        inBatch = false;
    }
};

KeyStore::KeyStore() = default;
KeyStore::~KeyStore() = default;

bool KeyStore::open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_connection.reset();
    m_path.clear();
    m_setAsidePath.clear();
    m_batchFailed = false;
    if (path.empty()) {
        m_lastError = "no path";
        return false;
    }
    if (detail::keyStoreVfsName() == nullptr) {
        m_lastError = "the file layer could not be set up";
        return false;
    }
    if (!openLocked(path))
        return false;
    m_path = path;
    return true;
}

bool KeyStore::openLocked(const std::string& givenPath)
{
    const std::string path = resolveFolder(givenPath);
    const Prepared prepared = path.empty() ? Prepared::Missing : preparePrivateFile(path);
    if (prepared == Prepared::Refused) {
        m_lastError = "a symbolic link is in the place of the database or its log";
        return false;
    }
    auto damaged = [&](std::unique_ptr<Connection> connection) {
        m_lastError = "the database is damaged: " + connection->error();
        // Closed before it is moved, so nothing of it is written after.
        connection.reset();
        m_setAsidePath = setAside(path);
        return false;
    };
    auto take = [&](std::unique_ptr<Connection> connection, const char* note) {
        m_connection = std::move(connection);
        m_lastError = note;
        return true;
    };

    if (prepared == Prepared::Writable) {
        auto connection = std::make_unique<Connection>();
        if (connection->openFile(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW)
            && connection->setUpWritable())
            return take(std::move(connection), "");
        if (isDamage(connection->failure))
            return damaged(std::move(connection));
        // Otherwise the file or its folder cannot be written (the log cannot be made): read it.
    }
    if (prepared != Prepared::Missing) {
        // Read-only first with the usual locking; where not even the index file can be
        // made, as a file that nobody changes meanwhile.
        for (const char* query : { "mode=ro", "immutable=1" }) {
            auto connection = std::make_unique<Connection>();
            const std::string uri = fileUri(path, query);
            if (connection->openFile(
                    uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW)
                && connection->setUpReadOnly()) {
                connection->readOnly = true;
                return take(std::move(connection), "the database cannot be written");
            }
            if (isDamage(connection->failure))
                return damaged(std::move(connection));
        }
        m_lastError = "the database cannot be read";
        return false;
    }
    auto empty = std::make_unique<Connection>();
    if (!empty->setUpEmpty()) {
        m_lastError = empty->error();
        return false;
    }
    empty->readOnly = true;
    return take(std::move(empty), "no database file can be made there");
}

void KeyStore::close()
{
    std::lock_guard lock(m_mutex);
    m_connection.reset();
    m_path.clear();
}

bool KeyStore::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_connection != nullptr;
}

bool KeyStore::isWritable() const
{
    std::lock_guard lock(m_mutex);
    return m_connection != nullptr && !m_connection->readOnly;
}

std::string KeyStore::getPath() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

std::string KeyStore::getSetAsidePath() const
{
    std::lock_guard lock(m_mutex);
    return m_setAsidePath;
}

bool KeyStore::writeLocked(const std::function<bool(Connection&)>& write)
{
    if (!m_connection || m_connection->readOnly) {
        m_lastError = m_connection ? "the database cannot be written" : "no database";
        return false;
    }
    Connection& connection = *m_connection;
    if (connection.inBatch) {
        // SQLite may have rolled the batch back on an error; a write now would commit alone.
        if (m_batchFailed || sqlite3_get_autocommit(connection.db)) {
            m_batchFailed = true;
            m_lastError = "an earlier write of the batch failed";
            return false;
        }
    }
    bool ok = write(connection);
    m_lastError = ok ? std::string() : connection.error();
    if (!ok && connection.inBatch)
        m_batchFailed = true;
    return ok;
}

template <class T, class Pick>
std::optional<T> KeyStore::readAs(std::string_view key, T defaultValue, Pick pick) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection) {
        m_lastError = "no database";
        return std::nullopt;
    }
    ReadResult found = m_connection->read(key);
    if (!found.ok) {
        m_lastError = m_connection->error();
        return std::nullopt;
    }
    if (!found.value)
        return defaultValue;
    return pick(*found.value).value_or(defaultValue);
}

std::optional<int> KeyStore::getIntegerForKey(std::string_view key, int defaultValue) const
{
    return readAs<int>(key, defaultValue, [](const StoredValue& value) {
        return value.kind == Kind::Integer ? std::optional<int>(static_cast<int>(value.integer))
                                           : std::nullopt;
    });
}

bool KeyStore::setIntegerForKey(std::string_view key, int value)
{
    std::lock_guard lock(m_mutex);
    return writeLocked([&](Connection& c) { return c.writeInteger(key, Kind::Integer, value); });
}

std::optional<bool> KeyStore::getBoolForKey(std::string_view key, bool defaultValue) const
{
    return readAs<bool>(key, defaultValue, [](const StoredValue& value) {
        return value.kind == Kind::Bool ? std::optional<bool>(value.integer != 0) : std::nullopt;
    });
}

bool KeyStore::setBoolForKey(std::string_view key, bool value)
{
    std::lock_guard lock(m_mutex);
    return writeLocked([&](Connection& c) { return c.writeInteger(key, Kind::Bool, value ? 1 : 0); });
}

std::optional<std::string> KeyStore::getStringForKey(
    std::string_view key, std::string_view defaultValue) const
{
    return readAs<std::string>(key, std::string(defaultValue), [](const StoredValue& value) {
        return value.kind == Kind::Text ? std::optional<std::string>(value.text) : std::nullopt;
    });
}

bool KeyStore::setStringForKey(std::string_view key, std::string_view value)
{
    std::lock_guard lock(m_mutex);
    return writeLocked([&](Connection& c) { return c.writeText(key, value); });
}

std::optional<double> KeyStore::getDoubleForKey(std::string_view key, double defaultValue) const
{
    return readAs<double>(key, defaultValue, [](const StoredValue& value) {
        return value.kind == Kind::Double ? std::optional<double>(value.real) : std::nullopt;
    });
}

bool KeyStore::setDoubleForKey(std::string_view key, double value)
{
    std::lock_guard lock(m_mutex);
    return writeLocked([&](Connection& c) { return c.writeDouble(key, value); });
}

bool KeyStore::clearAll()
{
    std::lock_guard lock(m_mutex);
    return writeLocked([](Connection& c) { return c.step(c.clear); });
}

bool KeyStore::hasKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    ReadResult found = m_connection->read(key);
    return found.ok && found.value.has_value();
}

int KeyStore::getKeyCount() const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return 0;
    int count = 0;
    if (sqlite3_step(m_connection->count) == SQLITE_ROW)
        count = sqlite3_column_int(m_connection->count, 0);
    sqlite3_reset(m_connection->count);
    return count;
}

bool KeyStore::beginBatch()
{
    std::lock_guard lock(m_mutex);
    if (!m_connection || m_connection->readOnly || m_connection->inBatch) {
        m_lastError = "no batch can begin";
        return false;
    }
    // IMMEDIATE takes the write lock now, so no other process slips in between.
    if (!m_connection->exec("BEGIN IMMEDIATE")) {
        m_lastError = m_connection->error();
        return false;
    }
    m_connection->inBatch = true;
    m_batchFailed = false;
    return true;
}

bool KeyStore::commitBatch()
{
    std::lock_guard lock(m_mutex);
    if (!m_connection || !m_connection->inBatch)
        return false;
    Connection& connection = *m_connection;
    if (m_batchFailed || sqlite3_get_autocommit(connection.db)) {
        connection.rollBack();
        m_lastError = "a write of the batch failed; none of it was kept";
        return false;
    }
    if (!connection.exec("COMMIT")) {
        m_lastError = connection.error();
        connection.rollBack();
        return false;
    }
    connection.inBatch = false;
    m_lastError.clear();
    return true;
}

void KeyStore::discardBatch()
{
    std::lock_guard lock(m_mutex);
    if (m_connection && m_connection->inBatch)
        m_connection->rollBack();
}

bool KeyStore::isInBatch() const
{
    std::lock_guard lock(m_mutex);
    return m_connection && m_connection->inBatch;
}

bool KeyStore::checkIntegrity() const
{
    std::lock_guard lock(m_mutex);
    return m_connection && m_connection->pragma("PRAGMA integrity_check") == "ok";
}

std::string KeyStore::getLastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

} // namespace platform
