#pragma once
// The persistent device store: one SQLite file holding a table of key and text.
//
// Every Set and Remove is a single statement in autocommit mode, so it is its own transaction, and
// it returns only after the transaction is on the disk (synchronous=FULL); SetMany writes its keys
// in one such transaction. The file runs in WAL
// journal mode: a commit appends the changed pages to the write-ahead log and syncs that one file,
// where the rollback journal would write and sync the journal, then the database, then remove the
// journal. Readers never block the writer, and a crash at any point leaves either the old or the
// new text. When the file system cannot host a WAL (no shared memory), the store stays in the mode
// SQLite gives and logs a warning; synchronous=FULL keeps every commit durable either way.
//
// Statements are prepared once with bound parameters; keys and values are never part of SQL text.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/kv/KeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqliteKeyValueStore : public KeyValueStore {
public:
    struct Options {
        // How long a write waits for another connection (another process) to release the file.
        std::chrono::milliseconds BusyTimeout{2000};
    };

    // Opens or creates the store file, creating missing directories on its path. Answers none
    // (after logging the path and why) when the file cannot be opened as a store, or cannot be
    // written: a store that only reads would lose every save while the game plays on.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, const Options& options);
    // Why the last Open on this thread answered none (empty after one that succeeded).
    static const std::string& LastOpenFailure();

    // $XDG_DATA_HOME/velmora/device_store.sqlite3, or ~/.local/share/velmora/device_store.sqlite3 when
    // XDG_DATA_HOME is unset or not absolute. The directory is created when missing.
    static std::string DefaultPath();
    static constexpr const char* FILE_NAME = "device_store.sqlite3";

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    StoreRead Read(std::string_view key) override;
    bool Set(std::string_view key, std::string_view value) override;
    bool SetMany(std::span<const Entry> entries) override;
    bool Has(std::string_view key) override;
    bool Remove(std::string_view key) override;
    std::vector<std::string> Keys() override;

    const std::string& Path() const { return _path; }
    // The journal mode SQLite reports for the open file ("wal" unless the file system refused it).
    const std::string& JournalMode() const { return _journalMode; }

private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    bool Prepare();
    void LogFailure(const char* operation, std::string_view key, std::size_t valueLength) const;
    bool StepWrite(std::string_view key, std::string_view value);
    void RollBack();

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _journalMode;
    std::mutex _mutex;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _remove = nullptr;
    sqlite3_stmt* _keys = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
};

} // namespace Platform
