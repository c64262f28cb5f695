/*
 * Keeps texts in one SQLite table through a single connection and a fixed set of prepared
 * statements. Open checks the path, opens and configures the file, creates the table and prepares
 * the statements; a failure at any of these steps is logged, remembered for the calling thread and
 * answered with null. Afterwards each operation takes the store's mutex, binds its texts, steps
 * its statement and resets it for the next call. Error texts come from the connection itself, so
 * they are read before another SQLite call can replace them.
 */
#include "platform/kv/SqliteKeyValueStore.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/device/DeviceInfo.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

// Marks a log line that has no value to measure. Zero would not do, since an empty text is a real
// value and is logged as "(0 bytes)".
constexpr std::size_t NO_VALUE = std::numeric_limits<std::size_t>::max();

std::string& OpenFailureReason()
{
    // One reason per thread, so an Open running on another thread cannot overwrite the one the
    // caller is about to read. The reference handed out sees later changes: the next Open on this
    // thread clears it.
    thread_local std::string reason;
    return reason;
}

void LogOpenFailure(const std::string& path, std::string_view reason)
{
    OpenFailureReason() = std::string(reason);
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

// Runs SQL that takes no parameters and whose rows, if it gives some, are ignored. `error` is
// written only on failure.
bool Execute(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is copied before it is freed. SQLite may give none, and then the generic
        // text for the code stands in; freeing null does nothing.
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
        // Taken before the statement is finalized, while the connection still holds the error of
        // this step.
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return mode;
}

// A failed step of a statement: busy when another connection holds what it needs (trying again may
// work), failed otherwise (I/O error, corrupt file, no memory, ...).
StoreRead::Outcome FailureOutcome(int rc)
{
    // Open turns on extended result codes, which carry the primary code in their low byte.
    // SQLITE_BUSY_SNAPSHOT is 517, for example, and 517 & 0xFF is 5, SQLITE_BUSY; comparing the
    // whole code would report it as Failed.
    int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? StoreRead::Outcome::Busy : StoreRead::Outcome::Failed;
}

// Why the file at `path` (or, for a new store, its folder) cannot be written; none when it can.
// Checked before SQLite opens the file, because SQLite quietly opens a file it may not write
// read-only, and a read-only store would lose every save.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& path)
{
    std::error_code error;
    // An error while looking counts as "does not exist", so the folder is checked instead.
    bool exists = std::filesystem::exists(path, error);
    const std::filesystem::path& checked = exists ? path : path.parent_path();
    // A bare file name such as "store.db" has no parent part. For a new file of that kind there is
    // no folder to check here, and the open itself decides.
    if (checked.empty())
        return std::nullopt;
    // Creating a file in a folder needs both write and search permission on it; an existing file
    // needs write permission only.
    if (::access(checked.c_str(), exists ? W_OK : W_OK | X_OK) != 0) {
        // Saved at once, because building the message below may change errno.
        int code = errno;
        return std::string(exists ? "the store file cannot be written: " : "its folder cannot be written: ")
            + std::strerror(code);
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path)
{
    return Open(path, Options{});
}

const std::string& SqliteKeyValueStore::LastOpenFailure()
{
    return OpenFailureReason();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, const Options& options)
{
    namespace fs = std::filesystem;
    // Cleared first, so that a success leaves the reason empty and an old failure is not mistaken
    // for a new one.
    OpenFailureReason().clear();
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

    // Runs after the directories were created, since for a new store it is the parent folder that
    // gets checked.
    if (std::optional<std::string> reason = WhyNotWritable(path)) {
        LogOpenFailure(path, *reason);
        return nullptr;
    }

    // NOMUTEX turns off SQLite's own locking of the connection, so the store's _mutex must guard
    // each use of it and of its statements.
    sqlite3* db = nullptr;
    int rc
        = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be closed
        // after the message is read. Without a handle the code's generic text is used, and closing
        // null does nothing.
        LogOpenFailure(path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // Catches a read-only open that the permission check did not foresee.
    if (sqlite3_db_readonly(db, "main") == 1) {
        LogOpenFailure(path, "the store can only be opened read-only");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    auto timeout = options.BusyTimeout.count();
    // SQLite takes the wait as an int of milliseconds, so the count is clamped before the cast: -5
    // becomes 0, which means no waiting, 2000 stays as it is, and 3,000,000,000 becomes
    // 1,000,000,000.
    sqlite3_busy_timeout(db, timeout < 0 ? 0 : static_cast<int>(std::min<long long>(timeout, 1'000'000'000)));

    // The store owns the connection from here on. The failure paths below only return null, and
    // the destructor closes the handle; closing it by hand as well would close it twice.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
    std::string error;
    auto mode = SetJournalMode(db, error);
    if (!mode) {
        LogOpenFailure(path, error);
        return nullptr;
    }
    store->_journalMode = *mode;
    // Another mode is no reason to refuse the store, so this only warns and goes on.
    if (store->_journalMode != "wal")
        LogSink::Write(LogLevel::Warning,
            "Device store: " + path + " runs in journal mode '" + store->_journalMode + "' instead of WAL");
    if (!Execute(db, "PRAGMA synchronous=FULL", error)
        || !Execute(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error)) {
        LogOpenFailure(path, error);
        return nullptr;
    }
    // Comes after the table is created, because SQLite resolves table names when it prepares a
    // statement and would reject these without kv. Prepare logs its own failure.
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
    // Statements go first, since sqlite3_close refuses with SQLITE_BUSY while one is still open.
    // Those that were never prepared are null, which sqlite3_finalize ignores, so a store that
    // failed halfway through Open is released the same way.
    for (sqlite3_stmt* statement : {_get, _set, _has, _remove, _keys, _begin, _commit, _rollback})
        sqlite3_finalize(statement);
    // Closing the last connection checkpoints the write-ahead log into the database file.
    if (sqlite3_close(_db) != SQLITE_OK)
        LogSink::Write(LogLevel::Error, "Device store: cannot close " + _path + ": " + sqlite3_errmsg(_db));
}

bool SqliteKeyValueStore::Prepare()
{
    struct Entry {
        // Points at the member that receives the prepared statement, so one loop can fill them
        // all.
        sqlite3_stmt** Statement;
        const char* Sql;
    };
    const Entry entries[] = {
        {&_get, "SELECT value FROM kv WHERE key = ?1"},
        {&_set, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_has, "SELECT 1 FROM kv WHERE key = ?1"},
        {&_remove, "DELETE FROM kv WHERE key = ?1"},
        {&_keys, "SELECT key FROM kv ORDER BY key"},
        // IMMEDIATE takes the write lock at once, so a busy store fails before anything is written.
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
    };
    for (const auto& entry : entries) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time. On failure the statements prepared so far stay in their members for the
        // destructor.
        if (sqlite3_prepare_v3(_db, entry.Sql, -1, SQLITE_PREPARE_PERSISTENT, entry.Statement, nullptr) != SQLITE_OK) {
            LogOpenFailure(_path, sqlite3_errmsg(_db));
            return false;
        }
    }
    return true;
}

// Call it right after the failing SQLite call and with _mutex held: the reason is the connection's
// latest error, which another call could replace. A failed write of 5 bytes under "a" reads
// "Device store: cannot write key 'a' (5 bytes): " and then the reason.
void SqliteKeyValueStore::LogFailure(const char* operation, std::string_view key, std::size_t valueLength) const
{
    std::string line = std::string("Device store: cannot ") + operation + " key '" + KeyForLog(key) + "'";
    if (valueLength != NO_VALUE)
        line += " (" + std::to_string(valueLength) + " bytes)";
    line += ": ";
    line += sqlite3_errmsg(_db);
    LogSink::Write(LogLevel::Error, line);
}

StoreRead SqliteKeyValueStore::Read(std::string_view key)
{
    std::lock_guard lock(_mutex);
    // Declared after the lock, so it is destroyed first and the statement is reset before another
    // thread can use it.
    StatementUse use(_get);
    int rc = BindText(_get, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(_get);
        if (rc == SQLITE_DONE)
            return StoreRead::Missing();
    }
    // Reached with a failed bind or a failed step alike; a missing key has already returned above.
    if (rc != SQLITE_ROW) {
        LogFailure("read", key, NO_VALUE);
        return StoreRead::Failure(FailureOutcome(rc), sqlite3_errmsg(_db));
    }
    // The text first, then its length, as SQLite asks; a null text of a stored row means no memory.
    const unsigned char* text = sqlite3_column_text(_get, 0);
    int length = sqlite3_column_bytes(_get, 0);
    if (!text) {
        if (sqlite3_errcode(_db) == SQLITE_NOMEM) {
            LogFailure("read", key, NO_VALUE);
            return StoreRead::Failure(StoreRead::Outcome::Failed, sqlite3_errmsg(_db));
        }
        return StoreRead::Found(std::string());
    }
    // Copied now, because the reset at the end of this call invalidates SQLite's pointer. The
    // explicit length keeps a text with a zero byte inside from being cut there.
    return StoreRead::Found(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
}

// Writes one entry for Set and SetMany, which already hold _mutex; locking it again here would
// deadlock. Outside a transaction the step commits by itself, while between _begin and _commit it
// becomes part of the batch.
bool SqliteKeyValueStore::StepWrite(std::string_view key, std::string_view value)
{
    StatementUse use(_set);
    if (BindText(_set, 1, key) != SQLITE_OK || BindText(_set, 2, value) != SQLITE_OK
        || sqlite3_step(_set) != SQLITE_DONE) {
        LogFailure("write", key, value.size());
        return false;
    }
    return true;
}

void SqliteKeyValueStore::RollBack()
{
    // A failed statement or commit may already have ended the transaction.
    if (sqlite3_get_autocommit(_db))
        return;
    // The result is not looked at: the caller has already logged the failure and answers false in
    // any case.
    sqlite3_step(_rollback);
    sqlite3_reset(_rollback);
}

bool SqliteKeyValueStore::Set(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    return StepWrite(key, value);
}

bool SqliteKeyValueStore::SetMany(std::span<const Entry> entries)
{
    std::lock_guard lock(_mutex);
    // With nothing to write, the write lock is not taken and the call cannot fail as busy.
    if (entries.empty())
        return true;
    int rc = sqlite3_step(_begin);
    // Reset straight away so the statement is ready for the next batch; rc already holds the
    // outcome of the step.
    sqlite3_reset(_begin);
    if (rc != SQLITE_DONE) {
        LogSink::Write(LogLevel::Error,
            "Device store: cannot begin a write of " + std::to_string(entries.size())
                + " keys: " + sqlite3_errmsg(_db));
        return false;
    }
    for (const auto& [key, value] : entries) {
        if (!StepWrite(key, value)) {
            // StepWrite has logged the key by now, so rolling back cannot hide the reason. Entries
            // written earlier in this batch are undone too.
            RollBack();
            return false;
        }
    }
    rc = sqlite3_step(_commit);
    sqlite3_reset(_commit);
    if (rc != SQLITE_DONE) {
        LogSink::Write(LogLevel::Error,
            "Device store: cannot commit a write of " + std::to_string(entries.size())
                + " keys: " + sqlite3_errmsg(_db));
        // A commit that fails as busy leaves the transaction open. Without the rollback the next
        // SetMany could not begin, and a later Set would land in this unfinished batch.
        RollBack();
        return false;
    }
    return true;
}

// Answers false both for a missing key and for a failed lookup; only the log tells them apart
// here, while Read reports the difference.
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
    // A DELETE that matches no row also ends in SQLITE_DONE, which is why removing a missing key
    // answers true.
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
    // The loop also ends on an error partway through. The keys gathered so far are then dropped,
    // so a partial list is not passed off as the whole one.
    if (rc != SQLITE_DONE) {
        LogSink::Write(LogLevel::Error, std::string("Device store: cannot list the keys: ") + sqlite3_errmsg(_db));
        return {};
    }
    return keys;
}

} // namespace Platform
