#include "platform/kv/SqliteKeyValueStore.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/device/DeviceInfo.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

constexpr std::size_t NO_VALUE = std::numeric_limits<std::size_t>::max();

void LogOpenFailure(const std::string& path, std::string_view reason)
{
    LogSink::Write(LogLevel::Error, "Device store: cannot open " + path + ": " + std::string(reason));
}

// Binds the text without copying it; the statement is stepped and reset before the text goes away.
// An empty view may carry a null pointer, which SQLite would bind as NULL, so it is bound as "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets the statement and drops its bindings when a call ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement)
        : _statement(statement)
    { }
    ~StatementUse()
    {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

bool Execute(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Asks for WAL and answers the mode SQLite settled on, or none when the statement failed (which is
// also how a file that is not a database shows itself).
std::optional<std::string> SetJournalMode(sqlite3* db, std::string& error)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::optional<std::string> mode;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        mode = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return mode;
}

} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path)
{
    return Open(path, Options{});
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, const Options& options)
{
    namespace fs = std::filesystem;
    if (path.empty()) {
        LogOpenFailure(path, "no path given");
        return nullptr;
    }
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        fs::create_directories(parent, error);
        if (error) {
            LogOpenFailure(path, "cannot create its directory: " + error.message());
            return nullptr;
        }
    }

    sqlite3* db = nullptr;
    int rc
        = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        LogOpenFailure(path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    auto timeout = options.BusyTimeout.count();
    sqlite3_busy_timeout(db, timeout < 0 ? 0 : static_cast<int>(std::min<long long>(timeout, 1'000'000'000)));

    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
    std::string error;
    auto mode = SetJournalMode(db, error);
    if (!mode) {
        LogOpenFailure(path, error);
        return nullptr;
    }
    store->_journalMode = *mode;
    if (store->_journalMode != "wal")
        LogSink::Write(LogLevel::Warning,
            "Device store: " + path + " runs in journal mode '" + store->_journalMode + "' instead of WAL");
    if (!Execute(db, "PRAGMA synchronous=FULL", error)
        || !Execute(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error)) {
        LogOpenFailure(path, error);
        return nullptr;
    }
    if (!store->Prepare())
        return nullptr;
    return store;
}

std::string SqliteKeyValueStore::DefaultPath()
{
    return (std::filesystem::path(DeviceInfo::DataDirectory()) / FILE_NAME).string();
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path)
    : _db(db)
    , _path(std::move(path))
{ }

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    for (sqlite3_stmt* statement : {_get, _set, _has, _remove, _keys})
        sqlite3_finalize(statement);
    // Closing the last connection checkpoints the write-ahead log into the database file.
    if (sqlite3_close(_db) != SQLITE_OK)
        LogSink::Write(LogLevel::Error, "Device store: cannot close " + _path + ": " + sqlite3_errmsg(_db));
}

bool SqliteKeyValueStore::Prepare()
{
    struct Entry {
        sqlite3_stmt** Statement;
        const char* Sql;
    };
    const Entry entries[] = {
        {&_get, "SELECT value FROM kv WHERE key = ?1"},
        {&_set, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_has, "SELECT 1 FROM kv WHERE key = ?1"},
        {&_remove, "DELETE FROM kv WHERE key = ?1"},
        {&_keys, "SELECT key FROM kv ORDER BY key"},
    };
    for (const auto& entry : entries) {
        if (sqlite3_prepare_v3(_db, entry.Sql, -1, SQLITE_PREPARE_PERSISTENT, entry.Statement, nullptr) != SQLITE_OK) {
            LogOpenFailure(_path, sqlite3_errmsg(_db));
            return false;
        }
    }
    return true;
}

void SqliteKeyValueStore::LogFailure(const char* operation, std::string_view key, std::size_t valueLength) const
{
    std::string line = std::string("Device store: cannot ") + operation + " key '" + KeyForLog(key) + "'";
    if (valueLength != NO_VALUE)
        line += " (" + std::to_string(valueLength) + " bytes)";
    line += ": ";
    line += sqlite3_errmsg(_db);
    LogSink::Write(LogLevel::Error, line);
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key)
{
    std::lock_guard lock(_mutex);
    StatementUse use(_get);
    if (BindText(_get, 1, key) != SQLITE_OK) {
        LogFailure("read", key, NO_VALUE);
        return std::nullopt;
    }
    int rc = sqlite3_step(_get);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW) {
        LogFailure("read", key, NO_VALUE);
        return std::nullopt;
    }
    // The text first, then its length, as SQLite asks; a null text of a stored row means no memory.
    const unsigned char* text = sqlite3_column_text(_get, 0);
    int length = sqlite3_column_bytes(_get, 0);
    if (!text) {
        if (sqlite3_errcode(_db) == SQLITE_NOMEM) {
            LogFailure("read", key, NO_VALUE);
            return std::nullopt;
        }
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

bool SqliteKeyValueStore::Set(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    StatementUse use(_set);
    if (BindText(_set, 1, key) != SQLITE_OK || BindText(_set, 2, value) != SQLITE_OK
        || sqlite3_step(_set) != SQLITE_DONE) {
        LogFailure("write", key, value.size());
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::Has(std::string_view key)
{
    std::lock_guard lock(_mutex);
    StatementUse use(_has);
    if (BindText(_has, 1, key) != SQLITE_OK) {
        LogFailure("look up", key, NO_VALUE);
        return false;
    }
    int rc = sqlite3_step(_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        LogFailure("look up", key, NO_VALUE);
    return rc == SQLITE_ROW;
}

bool SqliteKeyValueStore::Remove(std::string_view key)
{
    std::lock_guard lock(_mutex);
    StatementUse use(_remove);
    if (BindText(_remove, 1, key) != SQLITE_OK || sqlite3_step(_remove) != SQLITE_DONE) {
        LogFailure("remove", key, NO_VALUE);
        return false;
    }
    return true;
}

std::vector<std::string> SqliteKeyValueStore::Keys()
{
    std::lock_guard lock(_mutex);
    StatementUse use(_keys);
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(_keys, 0);
        int length = sqlite3_column_bytes(_keys, 0);
        keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<std::size_t>(length) : 0);
    }
    if (rc != SQLITE_DONE) {
        LogSink::Write(LogLevel::Error, std::string("Device store: cannot list the keys: ") + sqlite3_errmsg(_db));
        return {};
    }
    return keys;
}

} // namespace Platform
