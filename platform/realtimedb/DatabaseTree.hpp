#pragma once
// The stored JSON tree of the realtime database: one SQLite row per leaf (a full path and the JSON
// text of a number, text, flag or array), so that a node is every row at or below its path. Used by
// the database's worker thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::RealtimeDetail {

// The leaves of one written value: paths relative to the written node ("" is the node itself).
using Leaves = std::vector<std::pair<std::string, std::string>>;

// A child's value as the query orders it: missing, false, true, numbers, texts, objects.
struct OrderValue {
    enum class Rank { Missing = 0, False = 1, True = 2, Number = 3, Text = 4, Object = 5 };
    Rank Kind = Rank::Missing;
    double Number = 0;
    std::string Text;

    // -1, 0 or 1.
    static int Compare(const OrderValue& a, const OrderValue& b);
};

struct StoredChild {
    std::string Key;
    std::string Json;
    OrderValue Order;
};

struct TreeWrite {
    std::string Path;
    // None removes the node.
    std::optional<Leaves> Value;
};

// Checks a path: empty (the root) or segments of [A-Za-z0-9_-]{1,128}, at most 32.
bool IsValidSegment(std::string_view segment);
bool IsValidTreePath(std::string_view path);
std::string JoinPath(std::string_view parent, std::string_view child);

// Checks and flattens a written JSON text into leaves: at most maxBytes, object keys valid
// segments, the whole path not deeper than the limit, server timestamps replaced by nowMs. Null
// (also nested) writes nothing at that place. Answers the reason for a refusal, else none.
std::optional<std::string> FlattenValue(
    std::string_view json, std::size_t depthOfNode, std::int64_t nowMs, std::size_t maxBytes, Leaves& leaves);

class DatabaseTree {
public:
    // None with the reason when the store cannot be opened or prepared.
    static std::unique_ptr<DatabaseTree> Open(const std::string& path, std::string& error);
    ~DatabaseTree();
    DatabaseTree(const DatabaseTree&) = delete;
    DatabaseTree& operator=(const DatabaseTree&) = delete;

    // The node's JSON (none when it does not exist); false with the reason on a store error.
    bool Read(const std::string& path, std::optional<std::string>& json, std::string& error);
    // The node's children, each with its JSON and the value of its child `orderBy` (by key when
    // empty), in key order.
    bool ReadChildren(
        const std::string& path, const std::string& orderBy, std::vector<StoredChild>& children, std::string& error);
    // Applies the writes in one transaction; nothing changes when one fails.
    bool Apply(const std::vector<TreeWrite>& writes, std::string& error);

private:
    DatabaseTree() = default;
    bool ReadRows(const std::string& path, Leaves& rows, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    std::string Error() const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _selectAll = nullptr;
    sqlite3_stmt* _selectSubtree = nullptr;
    sqlite3_stmt* _deleteSubtree = nullptr;
    sqlite3_stmt* _deleteOne = nullptr;
    sqlite3_stmt* _insert = nullptr;
};

} // namespace Platform::RealtimeDetail
