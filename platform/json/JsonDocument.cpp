#include "platform/json/JsonDocument.hpp"

#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace Platform {
namespace {

// Full precision so that doubles read back bit for bit; iterative so that the parser itself never
// recurses, whatever the nesting of the text.
constexpr unsigned PARSE_FLAGS = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;

// Forwards the reader's events to the document and stops the parse once arrays and objects nest
// deeper than JsonDocument::MAX_DEPTH.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document)
        : _document(document)
    { }

    bool TooDeep() const { return _tooDeep; }

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(std::int64_t value) { return _document.Int64(value); }
    bool Uint64(std::uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    bool StartObject() { return Enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType count)
    {
        --_depth;
        return _document.EndObject(count);
    }
    bool StartArray() { return Enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType count)
    {
        --_depth;
        return _document.EndArray(count);
    }

private:
    bool Enter()
    {
        if (++_depth > JsonDocument::MAX_DEPTH) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    rapidjson::Document& _document;
    std::size_t _depth = 0;
    bool _tooDeep = false;
};

} // namespace

struct JsonDocument::Impl {
    rapidjson::Document Document;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text)
{
    JsonDocument result;
    // The reader takes a NUL character for the end of the text and would ignore whatever follows.
    if (const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size())) {
        result._error = {static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()),
            "The text contains a NUL character."};
        return result;
    }

    result._impl = std::make_unique<Impl>();
    rapidjson::Document& document = result._impl->Document;
    rapidjson::Reader reader;
    DepthLimitedHandler handler(document);
    auto generate = [&](rapidjson::Document&) {
        rapidjson::MemoryStream memory(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
        reader.Parse<PARSE_FLAGS>(stream, handler);
        return !reader.HasParseError();
    };
    document.Populate(generate);

    if (reader.HasParseError()) {
        result._error.Offset = reader.GetErrorOffset();
        result._error.Message = handler.TooDeep() ? "Arrays and objects nest too deeply."
                                                  : rapidjson::GetParseError_En(reader.GetParseErrorCode());
        result._impl.reset();
        return result;
    }
    result._valid = true;
    return result;
}

JsonNode JsonDocument::Root() const
{
    if (!_valid || !_impl)
        return {};
    return JsonNode(static_cast<const rapidjson::Value*>(&_impl->Document));
}

} // namespace Platform
