#pragma once
// Our stand-in for the realtime cloud database: one JSON tree, addressed by slash paths, kept in
// SQLite (a file, or in memory), with listeners for added children and for value changes.
//
// Paths are "/"-separated segments of 1 to 128 characters from [A-Za-z0-9_-], at most 32 deep; the
// empty path is the root. A path (or an object key inside a written value) outside that form is
// refused. A written value is one JSON text of at most 64 KiB; objects become children, null
// removes, arrays are kept whole, and the object {".sv":"timestamp"} (ServerValue::TIMESTAMP) is
// replaced by the database's clock in milliseconds since the Unix epoch. Reading a node answers
// its JSON with the members in key order.
//
// Threads: every operation, from any thread, is queued to the database's own worker thread and
// returns at once; nothing is answered inside the call. Answers (completions and listener events)
// are handed to the Delivery, which runs them where the owner wants them (the client: on the main
// thread, in a frame after the one of the call) and must keep the order in which they were posted.
// Removing a listener takes effect at once: deliveries already queued for it are dropped.
//
// Listeners:
// - child added, on a query (a path, optionally ordered by a child, started at a value and limited
//   to the last N children): first the window of existing children, in query order (by the child's
//   value, ties by key), then each child that newly enters the window, once, as it is written;
// - value changed, on a reference: the value at the path once when attached (or none when it does
//   not exist) and again whenever it changes.
// Adding a listener with the same owner on the same query (or reference) replaces the earlier one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

namespace RealtimeDetail {
class DatabaseCore;
}

enum class DatabaseTaskStatus { Completed, Faulted, Canceled };

struct DatabaseTaskResult {
    DatabaseTaskStatus Status = DatabaseTaskStatus::Completed;
    // Why a faulted task failed; empty otherwise.
    std::string Error;

    bool IsCompleted() const { return Status == DatabaseTaskStatus::Completed; }
    bool IsFaulted() const { return Status == DatabaseTaskStatus::Faulted; }
    bool IsCanceled() const { return Status == DatabaseTaskStatus::Canceled; }
};

// A node's key (its last path segment) and its JSON text; none when the node does not exist.
struct DataSnapshot {
    std::string Key;
    std::optional<std::string> RawJson;

    bool Exists() const { return RawJson.has_value(); }
};

struct ChildEventArgs {
    DataSnapshot Snapshot;
    // Set when the database could not answer the listener.
    std::optional<std::string> DatabaseError;
};

struct ValueEventArgs {
    DataSnapshot Snapshot;
    std::optional<std::string> DatabaseError;
};

struct ServerValue {
    // Written in place of a value, the database stores its own time in milliseconds.
    static constexpr const char* TIMESTAMP = R"({".sv":"timestamp"})";
};

// Where answers run. Stamp is called on the thread that makes a call and marks it; Post is called
// on the database's worker with that mark and the answer. Without a Post the answer runs on the
// worker itself.
struct DatabaseDelivery {
    std::function<std::uint64_t()> Stamp;
    std::function<void(std::uint64_t stamp, std::function<void()> answer)> Post;
};

using DatabaseCompletion = std::function<void(const DatabaseTaskResult&)>;
using ChildAddedHandler = std::function<void(const ChildEventArgs&)>;
using ValueChangedHandler = std::function<void(const ValueEventArgs&)>;
// Called on the worker for every write a client makes (not for server writes), with the full path
// and the JSON text about to be written there (none for a removal); an answer refuses the write
// and becomes the faulted task's error.
using DatabaseWriteValidator
    = std::function<std::optional<std::string>(const std::string& path, const std::optional<std::string>& json)>;
// Milliseconds since the Unix epoch; called on the worker and on callers' threads.
using DatabaseClock = std::function<std::int64_t()>;

class DatabaseQuery {
public:
    const std::string& Path() const { return _path; }

    // Orders the children by the value of their child of that name (missing first, then false,
    // true, numbers, texts, objects; ties by key). Without it children are ordered by key.
    DatabaseQuery OrderByChild(std::string child) const;
    // Keeps the children whose ordered value is at least this number (texts and objects count as
    // more, missing values and flags as less). Only with OrderByChild.
    DatabaseQuery StartAt(double value) const;
    // Keeps the last `count` children of the order (none for 0 or less).
    DatabaseQuery LimitToLast(int count) const;

    void AddChildAdded(const void* owner, ChildAddedHandler handler) const;
    void RemoveChildAdded(const void* owner) const;

protected:
    friend class RealtimeDetail::DatabaseCore;
    DatabaseQuery(std::shared_ptr<RealtimeDetail::DatabaseCore> core, std::string path);

    std::shared_ptr<RealtimeDetail::DatabaseCore> _core;
    std::string _path;
    std::string _orderByChild;
    std::optional<double> _startAt;
    std::optional<int> _limitToLast;
};

class DatabaseReference : public DatabaseQuery {
public:
    // The last segment; empty for the root.
    std::string Key() const;
    // The reference of a path below this one; none (after a warning) when the path is refused.
    std::optional<DatabaseReference> Child(std::string_view relativePath) const;
    // A new child with a key that sorts after every key pushed before it by this database.
    DatabaseReference Push() const;

    // Replaces the value at the path (null removes it).
    void SetRawJsonValue(std::string json, DatabaseCompletion onDone = {}) const;
    // Sets each child path (relative to this one) to its JSON text, in one transaction.
    void UpdateChildren(std::map<std::string, std::string> jsonByPath, DatabaseCompletion onDone = {}) const;
    void RemoveValue(DatabaseCompletion onDone = {}) const;
    void GetValue(std::function<void(const DatabaseTaskResult&, const DataSnapshot&)> onDone) const;

    void AddValueChanged(const void* owner, ValueChangedHandler handler) const;
    void RemoveValueChanged(const void* owner) const;

private:
    friend class RealtimeDetail::DatabaseCore;
    friend class RealtimeDatabase;
    using DatabaseQuery::DatabaseQuery;
};

class RealtimeDatabase {
public:
    static constexpr std::size_t MAX_VALUE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_SEGMENT_LENGTH = 128;
    static constexpr std::size_t MAX_DEPTH = 32;
    static constexpr const char* IN_MEMORY = ":memory:";

    // Opens (or creates) the database file, or an in-memory one for IN_MEMORY; none after an error
    // line when it cannot be opened. The clock defaults to the system clock.
    static std::unique_ptr<RealtimeDatabase> Open(
        const std::string& path, DatabaseDelivery delivery = {}, DatabaseClock clock = {});
    // Closes: see Close.
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    static bool IsValidPath(std::string_view path);

    DatabaseReference RootReference() const;
    // None (after a warning) when the path is refused.
    std::optional<DatabaseReference> GetReference(std::string_view path) const;

    void SetWriteValidator(DatabaseWriteValidator validator);

    // Writes as the server does (moderation, other players): no validator, same listeners.
    void ServerSetRawJsonValue(std::string_view path, std::string json, DatabaseCompletion onDone = {});
    void ServerRemoveValue(std::string_view path, DatabaseCompletion onDone = {});

    // Waits for the operations queued so far and their answers to be posted (tests and tools).
    void Flush();
    // Finishes the running operation, answers every queued one as cancelled, stops the worker and
    // closes the store; later operations are answered as cancelled at once. Listeners get nothing
    // more.
    void Close();

private:
    explicit RealtimeDatabase(std::shared_ptr<RealtimeDetail::DatabaseCore> core);
    std::shared_ptr<RealtimeDetail::DatabaseCore> _core;
};

} // namespace Platform
