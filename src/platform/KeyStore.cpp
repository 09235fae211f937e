// The key store's SQLite database: private file, one durable transaction per write.
#include "platform/KeyStore.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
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

// SQLite binds a null pointer as NULL; an empty text must stay a text.
const char* bytesOf(std::string_view text)
{
    return text.data() != nullptr ? text.data() : "";
}

// Creates the file private to the user before SQLite sees it, and tightens a
// file left with a wider mode. O_NOFOLLOW refuses a planted symbolic link.
bool preparePrivateFile(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat info { };
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

} // namespace

struct KeyStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* count = nullptr;

    ~Connection()
    {
        for (sqlite3_stmt* statement : { select, upsert, clear, count })
            sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    std::string error() const { return db ? sqlite3_errmsg(db) : "no database"; }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool prepare(const char* sql, sqlite3_stmt** statement)
    {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    }

    bool setUp()
    {
        sqlite3_busy_timeout(db, 5000);
        // WAL keeps readers off the writer's way; FULL syncs the log at every
        // commit, so a committed write also survives a power cut.
        sqlite3_stmt* mode = nullptr;
        if (!prepare("PRAGMA journal_mode=WAL", &mode))
            return false;
        bool wal = sqlite3_step(mode) == SQLITE_ROW && sqlite3_column_text(mode, 0) != nullptr
            && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        sqlite3_finalize(mode);
        return wal && exec("PRAGMA synchronous=FULL")
            && exec("CREATE TABLE IF NOT EXISTS stored_keys ("
                    "name BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
            && prepare("SELECT kind, value FROM stored_keys WHERE name = ?1", &select)
            && prepare("INSERT INTO stored_keys (name, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (name) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &upsert)
            && prepare("DELETE FROM stored_keys", &clear)
            && prepare("SELECT count(*) FROM stored_keys", &count);
    }

    std::optional<StoredValue> read(std::string_view key)
    {
        std::optional<StoredValue> found;
        sqlite3_bind_blob64(select, 1, bytesOf(key), key.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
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
            found = std::move(value);
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return found;
    }

    // One statement in autocommit mode: one transaction per write.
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
};

KeyStore::KeyStore() = default;
KeyStore::~KeyStore() = default;

bool KeyStore::open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_connection.reset();
    m_path.clear();
    if (path.empty()) {
        m_lastError = "no path";
        return false;
    }
    if (!preparePrivateFile(path)) {
        m_lastError = "cannot create a private database file";
        return false;
    }
    auto connection = std::make_unique<Connection>();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK || !connection->setUp()) {
        m_lastError = connection->error();
        return false;
    }
    m_connection = std::move(connection);
    m_path = path;
    m_lastError.clear();
    return true;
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

std::string KeyStore::getPath() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

int KeyStore::getIntegerForKey(std::string_view key, int defaultValue) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return defaultValue;
    std::optional<StoredValue> value = m_connection->read(key);
    return value && value->kind == Kind::Integer ? static_cast<int>(value->integer) : defaultValue;
}

bool KeyStore::setIntegerForKey(std::string_view key, int value)
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    bool ok = m_connection->writeInteger(key, Kind::Integer, value);
    m_lastError = ok ? std::string() : m_connection->error();
    return ok;
}

bool KeyStore::getBoolForKey(std::string_view key, bool defaultValue) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return defaultValue;
    std::optional<StoredValue> value = m_connection->read(key);
    return value && value->kind == Kind::Bool ? value->integer != 0 : defaultValue;
}

bool KeyStore::setBoolForKey(std::string_view key, bool value)
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    bool ok = m_connection->writeInteger(key, Kind::Bool, value ? 1 : 0);
    m_lastError = ok ? std::string() : m_connection->error();
    return ok;
}

std::string KeyStore::getStringForKey(std::string_view key, std::string_view defaultValue) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return std::string(defaultValue);
    std::optional<StoredValue> value = m_connection->read(key);
    return value && value->kind == Kind::Text ? value->text : std::string(defaultValue);
}

bool KeyStore::setStringForKey(std::string_view key, std::string_view value)
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    bool ok = m_connection->writeText(key, value);
    m_lastError = ok ? std::string() : m_connection->error();
    return ok;
}

double KeyStore::getDoubleForKey(std::string_view key, double defaultValue) const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return defaultValue;
    std::optional<StoredValue> value = m_connection->read(key);
    return value && value->kind == Kind::Double ? value->real : defaultValue;
}

bool KeyStore::setDoubleForKey(std::string_view key, double value)
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    bool ok = m_connection->writeDouble(key, value);
    m_lastError = ok ? std::string() : m_connection->error();
    return ok;
}

bool KeyStore::clearAll()
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    bool ok = m_connection->step(m_connection->clear);
    m_lastError = ok ? std::string() : m_connection->error();
    return ok;
}

bool KeyStore::hasKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    return m_connection && m_connection->read(key).has_value();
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

bool KeyStore::checkIntegrity() const
{
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return false;
    sqlite3_stmt* check = nullptr;
    if (!m_connection->prepare("PRAGMA integrity_check", &check))
        return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) != nullptr
        && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

std::string KeyStore::getLastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

} // namespace platform
