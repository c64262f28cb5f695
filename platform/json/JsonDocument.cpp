#include "platform/json/JsonDocument.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include "platform/json/JsonValue.hpp"
#include "platform/json/Utf8.hpp"

namespace Platform {
namespace {

using JsonInternal::Value;
using JsonInternal::ValueKind;

// Texts up to this size are parsed by the thread's own parser, which keeps its buffers for the
// next text; a larger one gets a parser of its own, so that one huge text holds no memory after.
constexpr std::size_t KEPT_PARSER_TEXT_SIZE = 4 * 1024 * 1024;

simdjson::error_code Allocate(simdjson::dom::parser& parser, std::size_t size)
{
    return parser.allocate(size, JsonDocument::MAX_DEPTH);
}

simdjson::dom::parser& ThreadParser()
{
    thread_local simdjson::dom::parser parser;
    thread_local bool allocated = Allocate(parser, 4096) == simdjson::SUCCESS;
    (void)allocated;
    return parser;
}

// An integer text (no fraction, no exponent) beyond both the int64 and the uint64 range. Such a
// number is a valid JSON number that reads as the nearest double; the parser refuses it, so it is
// given a fraction first.
bool IsIntegerBeyondRange(std::string_view token)
{
    if (token.find_first_of(".eE") != std::string_view::npos)
        return false;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (token.starts_with('-')) {
        std::int64_t value = 0;
        return std::from_chars(first, last, value).ec == std::errc::result_out_of_range;
    }
    std::uint64_t value = 0;
    return std::from_chars(first, last, value).ec == std::errc::result_out_of_range;
}

// The length of the number token at `at` (a JSON number's characters, well-formed or not).
std::size_t NumberLength(std::string_view text, std::size_t at)
{
    const auto isNumberCharacter
        = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
    std::size_t end = at;
    while (end < text.size() && isNumberCharacter(text[end]))
        ++end;
    return end - at;
}

bool IsSurrogate(unsigned codeUnit)
{
    return codeUnit >= 0xD800 && codeUnit <= 0xDFFF;
}
bool IsHighSurrogate(unsigned codeUnit)
{
    return codeUnit >= 0xD800 && codeUnit <= 0xDBFF;
}
bool IsLowSurrogate(unsigned codeUnit)
{
    return codeUnit >= 0xDC00 && codeUnit <= 0xDFFF;
}

// The code unit of a "\uXXXX" escape at `at`, if there is one.
std::optional<unsigned> EscapedCodeUnit(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return std::nullopt;
    unsigned value = 0;
    const auto result = std::from_chars(text.data() + at + 2, text.data() + at + 6, value, 16);
    if (result.ec != std::errc() || result.ptr != text.data() + at + 6)
        return std::nullopt;
    return value;
}

// What the parser refuses although it is sound JSON, or text from outside that is better repaired
// than refused: integers beyond the 64-bit ranges get a fraction ("1" + 20 zeros reads as 1e20), and
// a "\u" escape of a lone surrogate (which encodes no character) becomes "\uFFFD", as invalid
// UTF-8 does. Answers whether anything changed.
bool MendForReading(std::string_view text, std::string& mended)
{
    mended.clear();
    bool changed = false;
    bool inString = false;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (inString) {
            if (c == '"') {
                inString = false;
                ++at;
            } else if (c != '\\') {
                ++at;
            } else if (std::optional<unsigned> unit = EscapedCodeUnit(text, at)) {
                std::optional<unsigned> next = IsHighSurrogate(*unit) ? EscapedCodeUnit(text, at + 6) : std::nullopt;
                if (next && IsLowSurrogate(*next)) {
                    at += 12;
                } else if (IsSurrogate(*unit)) {
                    mended.append(text.substr(copied, at - copied)).append("\\uFFFD");
                    at += 6;
                    copied = at;
                    changed = true;
                } else {
                    at += 6;
                }
            } else {
                at += 2;
            }
        } else if (c == '"') {
            inString = true;
            ++at;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t length = NumberLength(text, at);
            if (IsIntegerBeyondRange(text.substr(at, length))) {
                mended.append(text.substr(copied, at + length - copied)).append(".0");
                copied = at + length;
                changed = true;
            }
            at += length;
        } else {
            ++at;
        }
    }
    if (changed)
        mended.append(text.substr(copied));
    return changed;
}

// Whether the parser reads this one number (after the same mending as a whole text).
bool NumberReads(std::string_view token, simdjson::dom::parser& parser)
{
    std::string text(token);
    if (IsIntegerBeyondRange(token))
        text += ".0";
    simdjson::dom::element element;
    return parser.parse(text.data(), text.size(), true).get(element) == simdjson::SUCCESS;
}

// Finds where a text that does not parse goes wrong, for the error's offset and message. The
// parser tells only the kind of the fault; this reader walks the text again for its place without
// converting any number itself (numbers are handed over as text and checked by the parser), and
// stops where arrays and objects nest deeper than JsonDocument::MAX_DEPTH.
class FaultLocator : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FaultLocator> {
public:
    using Stream = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

    explicit FaultLocator(simdjson::dom::parser& parser)
        : _parser(parser)
    { }

    // The fault in `text`, or none when the walk finds none.
    std::optional<JsonParseError> Locate(std::string_view text)
    {
        rapidjson::MemoryStream memory(text.data(), text.size());
        Stream stream(memory);
        _stream = &stream;
        rapidjson::Reader reader;
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, *this);
        _stream = nullptr;
        if (!reader.HasParseError())
            return std::nullopt;
        if (_numberRefusedAt)
            return JsonParseError{*_numberRefusedAt, rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig)};
        if (_tooDeep)
            return JsonParseError{reader.GetErrorOffset(), "Arrays and objects nest too deeply."};
        return JsonParseError{reader.GetErrorOffset(), rapidjson::GetParseError_En(reader.GetParseErrorCode())};
    }

    bool Default() { return true; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        if (NumberReads(std::string_view(text, length), _parser))
            return true;
        _numberRefusedAt = _stream->Tell() - length;
        return false;
    }
    bool StartObject() { return Enter(); }
    bool EndObject(rapidjson::SizeType) { return Leave(); }
    bool StartArray() { return Enter(); }
    bool EndArray(rapidjson::SizeType) { return Leave(); }

private:
    bool Enter()
    {
        if (++_depth > JsonDocument::MAX_DEPTH) {
            _tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave()
    {
        --_depth;
        return true;
    }

    simdjson::dom::parser& _parser;
    Stream* _stream = nullptr;
    std::size_t _depth = 0;
    bool _tooDeep = false;
    std::optional<std::size_t> _numberRefusedAt;
};

// Copies the parser's tree into the document's values (see JsonValue.hpp); strings are gathered
// in one buffer first and pointed at once it is complete.
class TreeBuilder {
public:
    TreeBuilder(std::vector<Value>& values, std::string& strings)
        : _values(values)
        , _strings(strings)
    { }

    void Build(simdjson::dom::element root, std::size_t textSize)
    {
        _values.reserve(textSize / 8 + 1);
        _strings.reserve(textSize);
        _values.resize(1);
        Fill(0, root);
        for (Value& value : _values) {
            if (value.Kind == ValueKind::String)
                value.Text = _strings.data() + value.ChildDistance;
        }
    }

private:
    // Counts a container's children: its size is stored saturated.
    template <class Container> static std::size_t CountOf(const Container& container)
    {
        std::size_t count = container.size();
        if (count < 0xFFFFFF)
            return count;
        count = 0;
        for (auto it = container.begin(); it != container.end(); ++it)
            ++count;
        return count;
    }

    void SetString(std::size_t index, std::string_view text)
    {
        Value& value = _values[index];
        value.Kind = ValueKind::String;
        value.ChildDistance = _strings.size(); // the offset, until the buffer is complete
        value.Count = static_cast<std::uint32_t>(text.size());
        _strings.append(text);
    }

    void Fill(std::size_t index, simdjson::dom::element element)
    {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            const std::size_t count = CountOf(array);
            const std::size_t first = _values.size();
            _values.resize(first + count);
            std::size_t child = first;
            for (simdjson::dom::element item : array)
                Fill(child++, item);
            SetContainer(index, ValueKind::Array, first, count);
            return;
        }
        case Type::OBJECT: {
            const simdjson::dom::object object = element.get_object().value_unsafe();
            const std::size_t count = CountOf(object);
            const std::size_t first = _values.size();
            _values.resize(first + 2 * count);
            std::size_t child = first;
            for (simdjson::dom::key_value_pair member : object) {
                SetString(child, member.key);
                Fill(child + 1, member.value);
                child += 2;
            }
            SetContainer(index, ValueKind::Object, first, count);
            return;
        }
        case Type::INT64:
            _values[index].Kind = ValueKind::Int64;
            _values[index].Int = element.get_int64().value_unsafe();
            return;
        case Type::UINT64:
            _values[index].Kind = ValueKind::Uint64;
            _values[index].Uint = element.get_uint64().value_unsafe();
            return;
        case Type::DOUBLE:
            _values[index].Kind = ValueKind::Double;
            _values[index].Double = element.get_double().value_unsafe();
            return;
        case Type::STRING:
            SetString(index, element.get_string().value_unsafe());
            return;
        case Type::BOOL:
            _values[index].Kind = element.get_bool().value_unsafe() ? ValueKind::True : ValueKind::False;
            return;
        case Type::NULL_VALUE:
            _values[index].Kind = ValueKind::Null;
            return;
        }
    }

    void SetContainer(std::size_t index, ValueKind kind, std::size_t first, std::size_t count)
    {
        Value& value = _values[index];
        value.Kind = kind;
        value.ChildDistance = first - index;
        value.Count = static_cast<std::uint32_t>(count);
    }

    std::vector<Value>& _values;
    std::string& _strings;
};

} // namespace

struct JsonDocument::Impl {
    std::vector<Value> Values;
    std::string Strings;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text)
{
    JsonDocument result;
    // A NUL character is no JSON outside a string and must be escaped inside one.
    if (const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size())) {
        result._error = {static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()),
            "The text contains a NUL character."};
        return result;
    }

    // Bytes that are not UTF-8 would make the whole text refused: each bad sequence becomes U+FFFD,
    // so a name from outside with such bytes reads repaired (error offsets then count in the
    // repaired text).
    std::string repaired;
    std::string_view input = text;
    if (!Utf8::IsValid(text)) {
        repaired = Utf8::Repaired(text);
        input = repaired;
    }

    std::optional<simdjson::dom::parser> ownParser;
    simdjson::dom::parser* parser = &ThreadParser();
    if (input.size() > KEPT_PARSER_TEXT_SIZE) {
        ownParser.emplace();
        parser = &*ownParser;
        (void)Allocate(*parser, input.size());
    }

    simdjson::dom::element root;
    simdjson::error_code error = parser->parse(input.data(), input.size(), true).get(root);
    std::string mended;
    if ((error == simdjson::NUMBER_ERROR || error == simdjson::STRING_ERROR) && MendForReading(input, mended))
        error = parser->parse(mended.data(), mended.size(), true).get(root);

    if (error != simdjson::SUCCESS) {
        FaultLocator locator(*parser);
        result._error = locator.Locate(mended.empty() ? input : std::string_view(mended))
                            .value_or(JsonParseError{0, simdjson::error_message(error)});
        return result;
    }

    result._impl = std::make_unique<Impl>();
    TreeBuilder(result._impl->Values, result._impl->Strings).Build(root, input.size());
    result._valid = true;
    return result;
}

JsonNode JsonDocument::Root() const
{
    if (!_valid || !_impl)
        return {};
    return JsonNode(static_cast<const void*>(_impl->Values.data()));
}

} // namespace Platform
