/*
 * Stores a JSON tree as one SQLite row per leaf and builds JSON text back from those rows. On the
 * way in, FlattenValue parses and checks a text and turns it into leaves, which Apply writes in
 * one transaction after deleting what they replace. On the way out, ReadRows fetches a node's rows
 * by a path range, Assemble nests them and ToJson prints them. The prepared statements are shared
 * between calls, so each use has to end in a reset before the next one binds. Apply does not check
 * paths: they must have passed IsValidTreePath.
 */
#include "platform/realtimedb/DatabaseTree.hpp"

#include <sqlite3.h>

#include <map>
#include <set>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Platform::RealtimeDetail {
namespace {

constexpr std::size_t MAX_SEGMENT = 128;
constexpr std::size_t MAX_DEPTH = 32;

// A tree node rebuilt from rows. The map keeps the children in byte order of their keys, which
// fixes the order of the JSON text and of the child list.
struct Node {
    std::optional<std::string> Leaf;
    std::map<std::string, Node> Children;
};

// Writes a parsed value back as JSON text. Flatten passes in only values that are not objects, so
// an object met here sits inside an array: its keys are not checked as path segments, and a server
// timestamp in it stays as written.
void WriteNode(JsonWriter& writer, const JsonNode& node)
{
    switch (node.Type()) {
    case JsonType::Absent:
    case JsonType::Null:
        writer.Null();
        break;
    case JsonType::Bool:
        writer.Bool(*node.AsBool());
        break;
    case JsonType::Number:
        // A number that reads as a 64-bit integer is written as one, since a double holds whole
        // numbers exactly only up to 2^53.
        if (auto integer = node.AsInt64())
            writer.Int(*integer);
        else
            writer.Double(*node.AsDouble());
        break;
    case JsonType::String:
        writer.String(*node.AsString());
        break;
    case JsonType::Array:
        writer.StartArray();
        for (JsonNode element : node.Elements())
            WriteNode(writer, element);
        writer.EndArray();
        break;
    case JsonType::Object:
        writer.StartObject();
        for (const JsonMember& member : node.Members()) {
            writer.Key(member.Name);
            WriteNode(writer, member.Value);
        }
        writer.EndObject();
        break;
    }
}

std::string NodeText(const JsonNode& node)
{
    JsonWriter writer;
    WriteNode(writer, node);
    return writer.TakeText();
}

// Matches only {".sv": "timestamp"}. Flatten tests this before it walks an object, because the dot
// in ".sv" would be refused as a path segment.
bool IsServerTimestamp(const JsonNode& node)
{
    if (!node.IsObject() || node.Size() != 1)
        return false;
    JsonMember member = node.MemberAt(0);
    return member.Name == ".sv" && member.Value.AsString() == std::string_view("timestamp");
}

// Appends the leaves below `node`, with `relative` as the path so far, and stops at the first
// refusal. With nowMs 1000, {"a":{"b":1,"c":null},"t":{".sv":"timestamp"}} gives ("a/b", "1") and
// ("t", "1000"). An empty object adds no leaf, just like null.
std::optional<std::string> Flatten(
    const JsonNode& node, const std::string& relative, std::size_t depth, std::int64_t nowMs, Leaves& leaves)
{
    if (node.IsNull())
        return std::nullopt;
    if (IsServerTimestamp(node)) {
        leaves.emplace_back(relative, std::to_string(nowMs));
        return std::nullopt;
    }
    if (!node.IsObject()) {
        leaves.emplace_back(relative, NodeText(node));
        return std::nullopt;
    }
    std::set<std::string_view> seen;
    for (const JsonMember& member : node.Members()) {
        if (!IsValidSegment(member.Name))
            return "a key of the value is not a valid path segment";
        // `depth` counts from the database root: a value written at depth 31 may have one level of
        // keys, not two. Checking before the call also bounds the recursion through objects.
        if (depth + 1 > MAX_DEPTH)
            return "the value is nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        // The first of two members with one name counts, as everywhere in the JSON mapping.
        if (!seen.insert(member.Name).second)
            continue;
        if (auto refused = Flatten(member.Value, JoinPath(relative, member.Name), depth + 1, nowMs, leaves))
            return refused;
    }
    return std::nullopt;
}

// A leaf is JSON text already and goes out unchanged. Children win over a leaf in the same node,
// and a node with neither prints as null.
std::string ToJson(const Node& node)
{
    if (node.Children.empty())
        return node.Leaf.value_or("null");
    std::string text = "{";
    for (const auto& [key, child] : node.Children) {
        if (text.size() > 1)
            text += ',';
        // Keys are valid segments: nothing to escape.
        text += '"';
        text += key;
        text += "\":";
        text += ToJson(child);
    }
    text += '}';
    return text;
}

// Creates the nodes along each row's path: ("a/b", "1") and ("a/c", "2") become one node a with
// the children b and c. An empty relative path skips the inner loop and sets the leaf of the root
// itself.
Node Assemble(const Leaves& rows)
{
    Node root;
    for (const auto& [relative, value] : rows) {
        Node* node = &root;
        std::size_t start = 0;
        while (start < relative.size()) {
            std::size_t end = relative.find('/', start);
            if (end == std::string::npos)
                end = relative.size();
            node = &node->Children[relative.substr(start, end - start)];
            start = end + 1;
        }
        node->Leaf = value;
    }
    return root;
}

// Gives the value a query sorts by. A null pointer stays Missing, the lowest rank, and a node with
// children ranks as Object without parsing. A leaf that is no flag, number or text, such as an
// array, ranks as Object too.
OrderValue OrderOf(const Node* node)
{
    OrderValue order;
    if (!node)
        return order;
    if (!node->Children.empty() || !node->Leaf) {
        order.Kind = OrderValue::Rank::Object;
        return order;
    }
    JsonDocument document = JsonDocument::Parse(*node->Leaf);
    JsonNode value = document.Root();
    if (auto flag = value.AsBool()) {
        order.Kind = *flag ? OrderValue::Rank::True : OrderValue::Rank::False;
    } else if (auto number = value.AsDouble()) {
        order.Kind = OrderValue::Rank::Number;
        order.Number = *number;
    } else if (auto text = value.AsString()) {
        order.Kind = OrderValue::Rank::Text;
        order.Text = std::string(*text);
    } else {
        order.Kind = OrderValue::Rank::Object;
    }
    return order;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of as empty
    // text.
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so callers may bind
    // temporaries such as the result of JoinPath.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Brings a shared statement back to its unbound start on every way out of a scope. A SELECT left
// in mid-step would keep its read transaction open, and a reset alone would keep the old bindings.
class Reset {
public:
    explicit Reset(sqlite3_stmt* statement)
        : _statement(statement)
    { }
    ~Reset()
    {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

private:
    sqlite3_stmt* _statement;
};

} // namespace

// The rank decides first, so any number sorts before any text. Within a rank only numbers and
// texts differ; two objects, for example, compare as equal.
int OrderValue::Compare(const OrderValue& a, const OrderValue& b)
{
    if (a.Kind != b.Kind)
        return a.Kind < b.Kind ? -1 : 1;
    if (a.Kind == Rank::Number && a.Number != b.Number)
        return a.Number < b.Number ? -1 : 1;
    if (a.Kind == Rank::Text && a.Text != b.Text)
        return a.Text < b.Text ? -1 : 1;
    return 0;
}

// The allowed set has no slash, quote or backslash. Assemble relies on this when it splits paths,
// and ToJson when it prints keys unescaped.
bool IsValidSegment(std::string_view segment)
{
    if (segment.empty() || segment.size() > MAX_SEGMENT)
        return false;
    for (char c : segment) {
        const bool allowed
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

// "a/b" passes with depth 2. "/a", "a/" and "a//b" each contain an empty segment and are refused,
// so a node has only one spelling.
bool IsValidTreePath(std::string_view path)
{
    if (path.empty())
        return true;
    std::size_t depth = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        // Without a further slash `end` is npos, which as a length means the rest of the path.
        std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!IsValidSegment(segment) || ++depth > MAX_DEPTH)
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// An empty side adds no slash. So the root can be a parent, and a leaf with the relative path ""
// lands on the written node itself.
std::string JoinPath(std::string_view parent, std::string_view child)
{
    if (parent.empty())
        return std::string(child);
    if (child.empty())
        return std::string(parent);
    std::string path(parent);
    path += '/';
    path += child;
    return path;
}

// The size is checked first, so an oversized text is never parsed. `leaves` ends up empty on a
// refusal; empty without a refusal means that the value held nothing to store, as with null or {}.
std::optional<std::string> FlattenValue(
    std::string_view json, std::size_t depthOfNode, std::int64_t nowMs, std::size_t maxBytes, Leaves& leaves)
{
    leaves.clear();
    if (json.size() > maxBytes)
        return "the value is larger than " + std::to_string(maxBytes) + " bytes";
    JsonDocument document = JsonDocument::Parse(json);
    if (!document.IsValid())
        return "the value is not JSON (at offset " + std::to_string(document.Error().Offset) + ")";
    auto refused = Flatten(document.Root(), "", depthOfNode, nowMs, leaves);
    if (refused)
        leaves.clear();
    return refused;
}

// An early return destroys the half-built tree, and its destructor releases whatever was opened or
// prepared by then.
std::unique_ptr<DatabaseTree> DatabaseTree::Open(const std::string& path, std::string& error)
{
    std::unique_ptr<DatabaseTree> tree(new DatabaseTree());
    // The worker thread is the only user of the connection.
    int rc = sqlite3_open_v2(
        path.c_str(), &tree->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand out a connection, which carries the error text and has to
        // be closed. Without one, only the result code can be turned into text.
        error = tree->_db ? sqlite3_errmsg(tree->_db) : sqlite3_errstr(rc);
        return nullptr;
    }
    // In WAL mode, NORMAL syncs at checkpoints instead of at each commit: a power loss may undo
    // the latest commits but does not corrupt the file. WITHOUT ROWID keeps the rows themselves in
    // path order, so the rows below a node lie next to each other.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
                        " WITHOUT ROWID;";
    char* message = nullptr;
    if (sqlite3_exec(tree->_db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : tree->Error();
        sqlite3_free(message);
        return nullptr;
    }
    struct Statement {
        const char* Sql;
        sqlite3_stmt** Target;
    };
    // The subtree statements take the path itself as ?1, and the path with "/" and with "0"
    // appended as the bounds ?2 and ?3.
    const Statement statements[] = {
        {"SELECT path, value FROM nodes ORDER BY path", &tree->_selectAll},
        {"SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path",
            &tree->_selectSubtree},
        {"DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)", &tree->_deleteSubtree},
        {"DELETE FROM nodes WHERE path = ?1", &tree->_deleteOne},
        {"INSERT OR REPLACE INTO nodes(path, value) VALUES(?1, ?2)", &tree->_insert},
    };
    for (const Statement& statement : statements) {
        if (sqlite3_prepare_v3(tree->_db, statement.Sql, -1, SQLITE_PREPARE_PERSISTENT, statement.Target, nullptr)
            != SQLITE_OK) {
            error = tree->Error();
            return nullptr;
        }
    }
    return tree;
}

// Statements go first, as sqlite3_close refuses a connection that still has some. Both calls
// accept null, which covers a tree that Open gave up on.
DatabaseTree::~DatabaseTree()
{
    for (sqlite3_stmt* statement : {_selectAll, _selectSubtree, _deleteSubtree, _deleteOne, _insert})
        sqlite3_finalize(statement);
    sqlite3_close(_db);
}

std::string DatabaseTree::Error() const
{
    return _db ? sqlite3_errmsg(_db) : "no database";
}

// Runs a bound statement that returns no rows. The bindings are cleared on either outcome, so each
// call needs its parameters bound anew.
bool DatabaseTree::Step(sqlite3_stmt* statement, std::string& error)
{
    Reset reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        error = Error();
        return false;
    }
    return true;
}

// Collects the node's own row and all rows below it. For "a/b" the range runs from "a/b/" to
// before "a/b0": "a/b/c" is inside, while "a/b-x" sorts before it and "a/bc" after it. A missing
// node gives no rows and still answers true.
bool DatabaseTree::ReadRows(const std::string& path, Leaves& rows, std::string& error)
{
    rows.clear();
    sqlite3_stmt* statement = path.empty() ? _selectAll : _selectSubtree;
    Reset reset(statement);
    if (!path.empty()) {
        const std::string from = path + "/";
        // '0' follows '/' in ASCII: every path below ends before it.
        const std::string to = path + "0";
        if (BindText(statement, 1, path) != SQLITE_OK || BindText(statement, 2, from) != SQLITE_OK
            || BindText(statement, 3, to) != SQLITE_OK) {
            error = Error();
            return false;
        }
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // The column pointers are valid only until the next step, so the bytes are copied out.
        std::string full(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        std::string value(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        // For path "a", the row "a/b" becomes "b", without the slash, and the row "a" becomes "".
        std::string relative = path.empty() ? full : (full.size() > path.size() ? full.substr(path.size() + 1) : "");
        rows.emplace_back(std::move(relative), std::move(value));
    }
    // The loop also ends on an error; only SQLITE_DONE means that every row was read.
    if (rc != SQLITE_DONE) {
        error = Error();
        return false;
    }
    return true;
}

// No rows means that the node does not exist. On a store error `json` keeps what it held.
bool DatabaseTree::Read(const std::string& path, std::optional<std::string>& json, std::string& error)
{
    Leaves rows;
    if (!ReadRows(path, rows, error))
        return false;
    json.reset();
    if (!rows.empty())
        json = ToJson(Assemble(rows));
    return true;
}

// Loads the whole subtree once and takes each child's text and sort value from it in memory. A
// node that is a leaf has no children and gives an empty list.
bool DatabaseTree::ReadChildren(
    const std::string& path, const std::string& orderBy, std::vector<StoredChild>& children, std::string& error)
{
    Leaves rows;
    if (!ReadRows(path, rows, error))
        return false;
    children.clear();
    Node node = Assemble(rows);
    children.reserve(node.Children.size());
    for (const auto& [key, child] : node.Children) {
        StoredChild stored;
        stored.Key = key;
        stored.Json = ToJson(child);
        if (orderBy.empty()) {
            stored.Order.Kind = OrderValue::Rank::Text;
            stored.Order.Text = key;
        } else {
            // Only a direct child can match. An `orderBy` with a slash in it finds no key, and
            // every child then ranks as Missing.
            auto found = child.Children.find(orderBy);
            stored.Order = OrderOf(found == child.Children.end() ? nullptr : &found->second);
        }
        children.push_back(std::move(stored));
    }
    return true;
}

// The writes run in list order, so a later one acts on the result of those before it.
bool DatabaseTree::Apply(const std::vector<TreeWrite>& writes, std::string& error)
{
    char* message = nullptr;
    // IMMEDIATE takes the write lock at once: a conflict with another writer shows here, before a
    // row has changed.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : Error();
        sqlite3_free(message);
        return false;
    }
    // Gathers every failure into one result, so that the rollback stands in one place.
    auto apply = [&]() {
        for (const TreeWrite& write : writes) {
            if (write.Path.empty()) {
                if (sqlite3_exec(_db, "DELETE FROM nodes", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    error = Error();
                    return false;
                }
            } else {
                const std::string from = write.Path + "/";
                const std::string to = write.Path + "0";
                if (BindText(_deleteSubtree, 1, write.Path) != SQLITE_OK
                    || BindText(_deleteSubtree, 2, from) != SQLITE_OK || BindText(_deleteSubtree, 3, to) != SQLITE_OK
                    || !Step(_deleteSubtree, error))
                    return false;
                // A value that was a leaf above the written node becomes an object.
                for (std::size_t slash = write.Path.find('/'); slash != std::string::npos;
                     slash = write.Path.find('/', slash + 1)) {
                    // For "a/b/c" this deletes a leaf at "a" and one at "a/b". If such a row
                    // stayed beside rows below it, ToJson would print only the children.
                    if (BindText(_deleteOne, 1, std::string_view(write.Path).substr(0, slash)) != SQLITE_OK
                        || !Step(_deleteOne, error))
                        return false;
                }
                // A leaf at the root has the empty path, which the loop over the slashes does not
                // reach.
                if (BindText(_deleteOne, 1, "") != SQLITE_OK || !Step(_deleteOne, error))
                    return false;
            }
            if (!write.Value)
                continue;
            for (const auto& [relative, value] : *write.Value) {
                if (BindText(_insert, 1, JoinPath(write.Path, relative)) != SQLITE_OK
                    || BindText(_insert, 2, value) != SQLITE_OK || !Step(_insert, error))
                    return false;
            }
        }
        return true;
    };
    if (!apply()) {
        // `error` is filled by now; ROLLBACK would replace the connection's message.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail, hence
    // the rollback here too.
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : Error();
        sqlite3_free(message);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

} // namespace Platform::RealtimeDetail
