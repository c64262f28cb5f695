/*
 * Turns a parsed JSON template into plain JSON, evaluating its expressions against a chain of
 * scopes. DefineParameters fills the outer scope first; Expand then walks a value recursively,
 * hands lists to ForEachElement, and comes back through the handler for each element that a "for"
 * block yields. RunBlock adds short-lived inner scopes on the way down, so names from outer loops
 * stay visible to nested values. Translated texts leave by a side path into the TextTable, while
 * only their key stays in the result. Failures return nothing or false, and callers put their own
 * position in front of the one shared error string.
 */
#include "tools/gamedata/Template.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>

namespace Velmora::GameData {
namespace {

// More repetitions than this in one block means a range was written wrong.
constexpr std::size_t MAX_ITERATIONS = 10000;
// Below this bound a double holds whole numbers exactly, so they convert to integers or digits
// without loss. 2^53 + 1 already rounds to 2^53, which is why the comparisons are strict.
constexpr double MAX_EXACT_INTEGER = 9007199254740992.0; // 2^53

// Also used for string values, not just member names. Taking the length from the JSON value keeps
// texts with embedded null characters whole. The value must be a string.
std::string Name(const Json& member)
{
    return std::string(member.GetString(), member.GetStringLength());
}

// The count matters: an object with "key", "en" and a third member is expanded as an ordinary
// object.
bool IsTextObject(const Json& value)
{
    return value.IsObject() && value.MemberCount() == 2 && value.HasMember("key") && value.HasMember("en");
}

// The whole text must match: ITEM_2 passes, while item, 2ITEM, _ITEM and ITEM__2 do not.
bool IsTranslationKey(const std::string& key)
{
    static const std::regex shape("[A-Z][A-Z0-9]*(_[A-Z0-9]+)*");
    return std::regex_match(key, shape);
}

// Prints no decimals or exponent, so 15.0 becomes "15". Interpolate checks that the number is
// whole before calling it; in loop labels a fraction is merely rounded for display.
std::string NumberText(double number)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    return buffer;
}

} // namespace

// Repeating a key with the same text is accepted and adds nothing, so a record repeated by a loop
// may name one text many times. The entry keeps the place of its first use.
bool TextTable::Add(const std::string& key, const std::string& text, const std::string& where, std::string& error)
{
    auto it = _index.find(key);
    if (it == _index.end()) {
        // The current size is the position the new entry is about to take, so this must run before
        // the entry is appended. A position stays valid when the vector grows, where a pointer
        // would not.
        _index.emplace(key, std::make_pair(_entries.size(), where));
        _entries.emplace_back(key, text);
        return true;
    }
    const auto& [entry, firstPlace] = it->second;
    if (_entries[entry].second == text)
        return true;
    error = "the text key " + key + " has two English texts: \"" + _entries[entry].second + "\" (" + firstPlace
        + ") and \"" + text + "\" (" + where + ")";
    return false;
}

// Strings are copied into the allocator, so the result does not depend on the Value, but it must
// not outlive the allocator.
Json ToJson(const Value& value, JsonAllocator& allocator)
{
    if (value.IsBool())
        return Json(value.Bool());
    if (value.IsText())
        return Json(value.Text().c_str(), static_cast<rapidjson::SizeType>(value.Text().size()), allocator);
    if (value.IsList()) {
        Json list(rapidjson::kArrayType);
        for (const Value& item : value.Items())
            list.PushBack(ToJson(item, allocator), allocator);
        return list;
    }
    const double number = value.Number();
    if (number == std::floor(number) && std::fabs(number) < MAX_EXACT_INTEGER)
        return Json(static_cast<std::int64_t>(number));
    // Printing and reading back drops the digits past the fifteenth: 1.0800000000000001 prints as
    // "1.08" and is read as the double nearest to 1.08.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return Json(std::strtod(buffer, nullptr));
}

// Used for parameters, "let", "when" and loop ranges. Unlike Expand it does not interpolate, so
// "{t}" stays those three characters. Null and objects are refused, also inside lists.
std::optional<Value> ToValue(const Json& json, const Scope& scope, std::string& error)
{
    if (json.IsNumber())
        return Value(json.GetDouble());
    if (json.IsBool())
        return Value(json.GetBool());
    if (json.IsString()) {
        const std::string text = Name(json);
        // Only one "=" is dropped from "==x", which gives the text "=x".
        if (text.starts_with("==") || !text.starts_with("="))
            return Value(text.starts_with("==") ? text.substr(1) : text);
        return Evaluate(std::string_view(text).substr(1), scope, error);
    }
    if (json.IsArray()) {
        Value::List items;
        for (const Json& element : json.GetArray()) {
            std::optional<Value> item = ToValue(element, scope, error);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }
    error = "a parameter must be a number, a flag, a text or a list";
    return std::nullopt;
}

// Members are handled in order, so a value can use only what is already in the scope. On failure
// the members before the bad one stay defined.
bool DefineParameters(const Json& params, Scope& scope, std::string& error)
{
    if (!params.IsObject()) {
        error = "\"params\" must be an object";
        return false;
    }
    static const std::regex functionShape(R"(\s*([A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\)\s*)");
    for (const auto& member : params.GetObject()) {
        const std::string name = Name(member.name);
        std::smatch match;
        if (std::regex_match(name, match, functionShape)) {
            Function function;
            // The function keeps a pointer to this scope, so the scope must stay alive and at the
            // same address for as long as the function can be called.
            function.DefinedIn = &scope;
            // The regex iterator below refers into this string, so it needs a named copy that
            // lives through the loop.
            std::string list = match[2].str();
            static const std::regex parameter(R"(\s*([A-Za-z_][A-Za-z0-9_]*)\s*(,|$))");
            for (std::sregex_iterator it(list.begin(), list.end(), parameter), end; it != end; ++it)
                function.Parameters.push_back((*it)[1].str());
            // The iterator skips whatever it cannot match, so the names found are joined again and
            // compared with the list stripped of spaces. "a, 1b" finds a and b, and "a,b" differs
            // from "a,1b"; "a," fails too, while an empty list passes as a function without
            // parameters.
            std::string joined;
            for (const auto& p : function.Parameters)
                joined += (joined.empty() ? "" : ",") + p;
            std::string compact;
            for (char c : list) {
                if (!std::isspace(static_cast<unsigned char>(c)))
                    compact += c;
            }
            // A set drops repeats, so "a, a" gives one name against two parameters and is refused.
            std::set<std::string> distinct(function.Parameters.begin(), function.Parameters.end());
            if (joined != compact || distinct.size() != function.Parameters.size()) {
                error = "parameter " + name + ": bad parameter list";
                return false;
            }
            const std::string body = member.value.IsString() ? Name(member.value) : std::string();
            if (!body.starts_with("=") || body.starts_with("==")) {
                error = "parameter " + name + ": a function's body must be an \"=\" expression";
                return false;
            }
            // The body is parsed at once, so a malformed expression is reported under the
            // parameter that holds it.
            function.Body = Expression::Parse(std::string_view(body).substr(1), error);
            if (!function.Body) {
                error = "parameter " + name + ": " + error;
                return false;
            }
            if (!scope.DefineFunction(match[1].str(), std::move(function), error)) {
                error = "parameter " + name + ": " + error;
                return false;
            }
            continue;
        }
        std::optional<Value> value = ToValue(member.value, scope, error);
        if (!value || !scope.Define(name, std::move(*value), error)) {
            error = "parameter " + name + ": " + error;
            return false;
        }
    }
    return true;
}

std::optional<std::string> Expander::Interpolate(const std::string& text, const Scope& scope, std::string& error)
{
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Doubled braces are tested before single ones. With t = 3, "{{{t}}}" reads "{{" as a
        // brace, then "{t}" as 3, then "}}" as a brace, and gives "{3}".
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            result += c;
            ++at;
            continue;
        }
        if (c == '}') {
            error = "unmatched '}' in \"" + text + "\"";
            return std::nullopt;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        // The expression ends at the first closing brace, so it cannot contain one itself.
        const std::size_t close = text.find('}', at + 1);
        if (close == std::string::npos) {
            error = "unmatched '{' in \"" + text + "\"";
            return std::nullopt;
        }
        const std::string expression = text.substr(at + 1, close - at - 1);
        std::optional<Value> value = Evaluate(expression, scope, error);
        if (!value) {
            error = "in \"" + text + "\": " + error;
            return std::nullopt;
        }
        if (value->IsText()) {
            // Fractions, flags and lists are refused here, so 2.5 cannot slip into a name or key
            // in some unintended format.
            result += value->Text();
        } else if (value->IsNumber() && value->Number() == std::floor(value->Number())
            && std::fabs(value->Number()) < MAX_EXACT_INTEGER) {
            result += NumberText(value->Number());
        } else {
            error = "in \"" + text + "\": {" + expression + "} must be a whole number or a text, got a "
                + KindName(*value);
            return std::nullopt;
        }
        // Moves to the closing brace; the loop's own increment then steps past it.
        at = close;
    }
    return result;
}

// A leading "=" keeps the type of the result: with t = 3, "=t" gives the number 3 but "{t}" the
// text "3". Neither "=" nor "==" texts are interpolated, so "=={t}" gives "={t}".
std::optional<Json> Expander::ExpandText(const std::string& text, const Scope& scope, std::string& error)
{
    if (text.starts_with("==")) {
        const std::string literal = text.substr(1);
        return Json(literal.c_str(), static_cast<rapidjson::SizeType>(literal.size()), _allocator);
    }
    if (text.starts_with("=")) {
        std::optional<Value> value = Evaluate(std::string_view(text).substr(1), scope, error);
        if (!value) {
            error = "in \"" + text + "\": " + error;
            return std::nullopt;
        }
        return ToJson(*value, _allocator);
    }
    std::optional<std::string> result = Interpolate(text, scope, error);
    if (!result)
        return std::nullopt;
    return Json(result->c_str(), static_cast<rapidjson::SizeType>(result->size()), _allocator);
}

std::optional<Json> Expander::Expand(const Json& source, const Scope& scope, std::string& error)
{
    if (source.IsString())
        return ExpandText(Name(source), scope, error);
    // Must come before the general object case, which would otherwise copy the two members as they
    // stand.
    if (IsTextObject(source)) {
        const Json& key = source["key"];
        const Json& english = source["en"];
        if (!key.IsString() || !english.IsString()) {
            error = "a translated text needs a text \"key\" and a text \"en\"";
            return std::nullopt;
        }
        std::optional<std::string> keyText = Interpolate(Name(key), scope, error);
        if (!keyText)
            return std::nullopt;
        if (!IsTranslationKey(*keyText)) {
            error = "\"" + *keyText + "\" is not a translation key (upper case words joined by underscores)";
            return std::nullopt;
        }
        std::optional<std::string> text = Interpolate(Name(english), scope, error);
        if (!text)
            return std::nullopt;
        if (text->empty()) {
            error = "the English text of " + *keyText + " is empty";
            return std::nullopt;
        }
        // Key and text are recorded after interpolation, so a loop can produce a separate
        // dictionary entry for each repetition.
        if (!_texts.Add(*keyText, *text, _place, error))
            return std::nullopt;
        return Json(keyText->c_str(), static_cast<rapidjson::SizeType>(keyText->size()), _allocator);
    }
    if (source.IsObject()) {
        if (source.HasMember("for")) {
            error = "a \"for\" block may only stand in a list";
            return std::nullopt;
        }
        Json object(rapidjson::kObjectType);
        std::set<std::string> names;
        for (const auto& member : source.GetObject()) {
            std::optional<std::string> name = Interpolate(Name(member.name), scope, error);
            if (!name)
                return std::nullopt;
            // Names are compared after interpolation, since "{a}" and "{b}" may give the same one,
            // and RapidJSON's AddMember does not check for duplicates.
            if (!names.insert(*name).second) {
                error = "the member " + *name + " appears twice";
                return std::nullopt;
            }
            std::optional<Json> value = Expand(member.value, scope, error);
            if (!value) {
                // Each level puts its name in front as the recursion unwinds, so the message reads
                // as a path from the outermost member inwards.
                error = *name + ": " + error;
                return std::nullopt;
            }
            object.AddMember(Json(name->c_str(), static_cast<rapidjson::SizeType>(name->size()), _allocator),
                std::move(*value), _allocator);
        }
        return object;
    }
    if (source.IsArray()) {
        Json list(rapidjson::kArrayType);
        const bool done = ForEachElement(
            source, scope,
            [&](const Json& element, const Scope& inner, const std::string& label) {
                std::optional<Json> value = Expand(element, inner, error);
                if (!value) {
                    error = "element " + label + ": " + error;
                    return false;
                }
                list.PushBack(std::move(*value), _allocator);
                return true;
            },
            error);
        if (!done)
            return std::nullopt;
        return list;
    }
    // Only numbers, flags and null get here. Copying the JSON value directly keeps large integers
    // exact, as they never pass through a double.
    Json copy;
    copy.CopyFrom(source, _allocator);
    return copy;
}

bool Expander::ForEachElement(const Json& list, const Scope& scope, const ElementHandler& each, std::string& error)
{
    rapidjson::SizeType index = 0;
    for (const Json& element : list.GetArray()) {
        // Positions count from 1 in the source list, with a "for" block as one element however
        // many it yields, so labels point at the source and not at the output.
        const std::string label = std::to_string(++index);
        if (element.IsObject() && element.HasMember("for")) {
            if (!RunBlock(element, scope, label, each, error))
                return false;
        } else if (!each(element, scope, label)) {
            return false;
        }
    }
    return true;
}

bool Expander::RunBlock(
    const Json& block, const Scope& scope, const std::string& label, const ElementHandler& each, std::string& error)
{
    // Unknown members are refused, so a misspelt "when" is an error and not a filter that silently
    // does nothing.
    static const std::set<std::string> allowed = {"for", "let", "when", "record", "records"};
    for (const auto& member : block.GetObject()) {
        if (!allowed.contains(Name(member.name))) {
            error = "element " + label + ": a \"for\" block has no member \"" + Name(member.name) + "\"";
            return false;
        }
    }
    const Json& loops = block["for"];
    const bool single = block.HasMember("record");
    // Equal flags mean both or neither of "record" and "records" are present. The test also comes
    // before the lookup of "records", which must not be done on a missing member.
    if (!loops.IsObject() || loops.MemberCount() == 0 || single == block.HasMember("records")
        || (!single && !block["records"].IsArray())) {
        error = "element " + label
            + ": a \"for\" block needs an object of loop variables and either \"record\" or a list \"records\"";
        return false;
    }
    if (block.HasMember("let") && !block["let"].IsObject()) {
        error = "element " + label + ": \"let\" must be an object";
        return false;
    }
    std::size_t iterations = 0;
    // Walks the loop variables one after the other; `bound` holds the values chosen so far.
    std::function<bool(rapidjson::SizeType, const Scope&, const std::string&)> loop;
    // Each depth binds one variable, and its range is evaluated in the scope of those before it.
    // {"t": [1, 3], "k": ["=t", 3]} therefore runs k over 1 to 3, then 2 to 3, then 3: six
    // combinations. The function object is declared first because the lambda calls itself through
    // it.
    loop = [&](rapidjson::SizeType depth, const Scope& outer, const std::string& bound) -> bool {
        if (depth == loops.MemberCount()) {
            const std::string where = label + " (" + bound + ")";
            // The counter is shared by all combinations of the block and rises before "when" is
            // tested, so filtered ones count too. Two ranges of 200 each pass the length check but
            // stop here, as they make 40000.
            if (++iterations > MAX_ITERATIONS) {
                error = "element " + label + ": more than " + std::to_string(MAX_ITERATIONS) + " repetitions";
                return false;
            }
            // A new scope for each combination lets the "let" names be defined afresh. They are
            // evaluated in the scope they fill: for t = 3, a "=t + 1" followed by b "=a + 1" gives
            // 4 and 5.
            Scope local(&outer);
            if (block.HasMember("let")) {
                for (const auto& member : block["let"].GetObject()) {
                    std::optional<Value> value = ToValue(member.value, local, error);
                    if (!value || !local.Define(Name(member.name), std::move(*value), error)) {
                        error = "element " + where + ": let " + Name(member.name) + ": " + error;
                        return false;
                    }
                }
            }
            if (block.HasMember("when")) {
                std::optional<Value> keep = ToValue(block["when"], local, error);
                if (!keep || !keep->IsBool()) {
                    error = "element " + where + ": \"when\" " + (keep ? "must be true or false" : error);
                    return false;
                }
                // A filtered combination counts as success; returning false would stop the whole
                // list.
                if (!keep->Bool())
                    return true;
            }
            // The handler gets a scope that ends with this call, so it must not keep a reference
            // to it.
            if (single)
                return each(block["record"], local, where);
            // Going through ForEachElement lets "records" hold further "for" blocks. Labels nest,
            // as in "3 (t=2) / 1".
            return ForEachElement(
                block["records"], local,
                [&](const Json& element, const Scope& inner, const std::string& inside) {
                    return each(element, inner, where + " / " + inside);
                },
                error);
        }
        const auto& variable = *(loops.MemberBegin() + depth);
        const std::string name = Name(variable.name);
        std::vector<Value> values;
        const Json& range = variable.value;
        // An array of two is read as bounds and not as a choice of values: [2, 5] runs over 2, 3,
        // 4 and 5. A list of chosen values has to come from an expression.
        if (range.IsArray() && range.Size() == 2) {
            std::optional<Value> first = ToValue(range[0], outer, error);
            // The second bound is skipped when the first fails, so the first error is the one
            // reported.
            std::optional<Value> last = first ? ToValue(range[1], outer, error) : std::nullopt;
            if (!first || !last || !first->IsNumber() || !last->IsNumber()
                || first->Number() != std::floor(first->Number()) || last->Number() != std::floor(last->Number())) {
                error = "element " + label + ": the range of " + name + " must be two whole numbers"
                    + (first && last ? "" : ": " + error);
                return false;
            }
            // Checked before the values are built. [1, 10000] differs by 9999 and passes; [1,
            // 10001] is refused.
            if (last->Number() - first->Number() >= static_cast<double>(MAX_ITERATIONS)) {
                error = "element " + label + ": the range of " + name + " is too long";
                return false;
            }
            // If the last bound is below the first, there are no values and the block yields
            // nothing, without an error.
            for (double v = first->Number(); v <= last->Number(); ++v)
                values.emplace_back(v);
        } else if (range.IsString()) {
            std::optional<Value> list = ToValue(range, outer, error);
            if (!list || !list->IsList()) {
                error
                    = "element " + label + ": the range of " + name + " must give a list" + (list ? "" : ": " + error);
                return false;
            }
            values = list->Items();
        } else {
            error = "element " + label + ": the range of " + name + " must be [first, last] or an \"=\" list";
            return false;
        }
        for (const Value& value : values) {
            // Each value gets its own scope, so the same name can be bound again for the next one.
            // It links to the outer scope by pointer, which is sound because the outer one lives
            // until this call returns.
            Scope inner(&outer);
            if (!inner.Define(name, value, error)) {
                error = "element " + label + ": loop variable " + name + ": " + error;
                return false;
            }
            // This text is used only in labels; a flag or a list shows just its kind.
            std::string text = value.IsNumber() ? NumberText(value.Number())
                : value.IsText()                ? value.Text()
                                                : std::string(KindName(value));
            if (!loop(depth + 1, inner, bound + (bound.empty() ? "" : ", ") + name + "=" + text))
                return false;
        }
        return true;
    };
    return loop(0, scope, "");
}

} // namespace Velmora::GameData
