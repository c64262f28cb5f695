#pragma once
// Expansion of the game-data templates: JSON values in which
//   - a text starting with "=" is an expression (see Expression.hpp) whose value takes its place
//     (a number, a flag, a text or a list); "==..." stands for the literal text "=...";
//   - "{expr}" inside any other text, member names included, is replaced by the expression's
//     value: a whole number in decimal or a text ("{{" and "}}" stand for literal braces);
//   - an object of exactly the members "key" and "en" is a translated text: it becomes the key,
//     and the English text is recorded for the packaged dictionary;
//   - a list element {"for": {"t": [1, 15], ...}, "let": {...}, "when": "=...", "record": ...}
//     repeats its "record" (or each of its "records") for every combination of the loop
//     variables, the first variable outermost; a range is [first, last] (both included) or an
//     expression giving a list of values; "let" names values per iteration, in order; "when"
//     keeps only the iterations where it is true.
// Every name means one thing: loop variables and "let" names may not reuse a parameter name.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tools/gamedata/Expression.hpp"

namespace Velmora::GameData {

using Json = rapidjson::Value;
using JsonAllocator = rapidjson::Document::AllocatorType;

// The English texts named by the records, in the order they first appear.
class TextTable {
public:
    // Records `text` for `key`; a key seen before with another text is refused with an error that
    // names both places.
    bool Add(const std::string& key, const std::string& text, const std::string& where, std::string& error);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, std::string>> _entries;
    std::map<std::string, std::pair<std::size_t, std::string>> _index; // key to entry and place
};

class Expander {
public:
    Expander(JsonAllocator& allocator, TextTable& texts)
        : _allocator(allocator)
        , _texts(texts)
    { }

    // The place named by the text errors of the records expanded next ("researches.json record 3").
    void SetPlace(std::string place) { _place = std::move(place); }

    // Expands one value; a "for" block is allowed only as a list element.
    std::optional<Json> Expand(const Json& source, const Scope& scope, std::string& error);

    using ElementHandler = std::function<bool(const Json& element, const Scope& scope, const std::string& label)>;
    // Walks the elements of a list, repeating "for" blocks, and calls `each` for every resulting
    // element with its scope and a label such as "3" or "3 (t=2, k=5)". Stops at the first
    // failure (of the block or of `each`, which fills `error` itself).
    bool ForEachElement(const Json& list, const Scope& scope, const ElementHandler& each, std::string& error);

private:
    JsonAllocator& _allocator;
    TextTable& _texts;
    std::string _place;

    std::optional<Json> ExpandText(const std::string& text, const Scope& scope, std::string& error);
    std::optional<std::string> Interpolate(const std::string& text, const Scope& scope, std::string& error);
    bool RunBlock(const Json& block, const Scope& scope, const std::string& label, const ElementHandler& each,
        std::string& error);
};

// Defines every member of a "params" object in `scope`, in order: a member "NAME" is a value (a
// literal, an "=" expression over the names before it, or a list of such), a member "NAME(a, b)"
// a function whose body is the "=" expression.
bool DefineParameters(const Json& params, Scope& scope, std::string& error);

std::optional<Value> ToValue(const Json& json, const Scope& scope, std::string& error);
// Numbers that are whole (and below 2^53) become integers; others keep 15 significant digits, so
// the noise of decimal arithmetic (1.07 + 0.01) does not reach the output.
Json ToJson(const Value& value, JsonAllocator& allocator);

} // namespace Velmora::GameData
