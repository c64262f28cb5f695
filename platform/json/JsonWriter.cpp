/*
 * Builds JSON text by passing each call through a grammar check and then to one of two RapidJSON
 * writers, compact or indented, that share a buffer. The stack of frames records, for every open
 * container, what may come next. A value call runs BeforeValue, writes, then AfterValue; a
 * container pushes a frame at its start and counts as a finished value only at its end. The first
 * refused call sets a failure flag that makes later writes do nothing until TakeText resets the
 * writer.
 */
#include "platform/json/JsonWriter.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/Utf8.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

using Buffer = rapidjson::StringBuffer;

// Copies a member name that needs no escaping straight into the buffer, after the separator the
// writer puts before a name: the same text as Key, without the per-byte escaping.
void PutQuoted(Buffer& buffer, std::string_view name)
{
    char* out = buffer.Push(name.size() + 2);
    out[0] = '"';
    std::memcpy(out + 1, name.data(), name.size());
    out[name.size() + 1] = '"';
}

class CompactWriter : public rapidjson::Writer<Buffer> {
public:
    using rapidjson::Writer<Buffer>::Writer;

    // Only where a member name is expected (JsonWriter checks it): the comma before every name but
    // the first, and the quoted name, in one step.
    bool ConstantKey(std::string_view name)
    {
        // This does by hand what the base writer does before a name, so the count must be raised
        // here too: the base writer uses an odd count to put ':' before the value and an even one
        // to put ','.
        Level* level = level_stack_.template Top<Level>();
        const std::size_t comma = level->valueCount > 0 ? 1 : 0;
        ++level->valueCount;
        char* out = os_->Push(comma + name.size() + 2);
        // The comma is stored in any case; for the first member the offset is 0, so the opening
        // quote overwrites it. For a later member the quote lands one byte further on.
        out[0] = ',';
        out += comma;
        out[0] = '"';
        std::memcpy(out + 1, name.data(), name.size());
        out[name.size() + 1] = '"';
        return true;
    }
};

class IndentedWriter : public rapidjson::PrettyWriter<Buffer> {
public:
    using rapidjson::PrettyWriter<Buffer>::PrettyWriter;

    bool ConstantKey(std::string_view name)
    {
        // Writes the comma, line break and indentation due before the name, and counts the name so
        // that the value after it gets its colon.
        PrettyPrefix(rapidjson::kStringType);
        PutQuoted(*os_, name);
        return true;
    }
};

constexpr std::size_t NUMBER_BUFFER_SIZE = 64;

// Shortest round-trip text of a finite number, with ".0" added when the text would otherwise read
// as an integer (which would also lose the sign of -0.0).
template <class Floating> std::string_view FormatFloating(Floating value, char (&buffer)[NUMBER_BUFFER_SIZE])
{
    // Two bytes are held back at the end for the ".0". 5.0 first gives "5" and becomes "5.0",
    // while 1e23 gives "1e+23" and stays as it is.
    auto result = std::to_chars(buffer, buffer + NUMBER_BUFFER_SIZE - 2, value);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (text.find_first_of(".e") == std::string_view::npos) {
        *result.ptr++ = '.';
        *result.ptr++ = '0';
        text = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
    }
    return text;
}

// Readers turn every number into a double first. For a few floats the shortest float text lies so
// close to the midpoint between two floats that the double it reads as rounds to the neighbour;
// those are written with the double's own shortest text, which reads back exactly.
std::string_view FormatFloat(float value, char (&buffer)[NUMBER_BUFFER_SIZE])
{
    std::string_view text = FormatFloating(value, buffer);
    double asRead = 0;
    std::from_chars(text.data(), text.data() + text.size(), asRead);
    // 0.1f passes this test and is written as "0.1"; going through double at once would have given
    // "0.10000000149011612".
    if (static_cast<float>(asRead) == value)
        return text;
    return FormatFloating(static_cast<double>(value), buffer);
}

// Expects a NaN or an infinity; a finite number would be named as an infinity.
const char* NonFiniteName(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

} // namespace

// Exactly one of the two writers exists at a time, and both keep a pointer to Text. Text is
// therefore declared before them, and because the whole struct lives on the heap, moving a
// JsonWriter leaves that pointer valid.
struct JsonWriter::Impl {
    Buffer Text;
    std::optional<CompactWriter> Compact;
    std::optional<IndentedWriter> Indented;

    explicit Impl(bool indented) { Reset(indented); }

    void Reset(bool indented)
    {
        // A new writer object is made, not just an emptied buffer, because the old one remembers
        // its open levels and that a root was written.
        Compact.reset();
        Indented.reset();
        Text.Clear();
        if (indented) {
            Indented.emplace(Text);
            Indented->SetIndent(' ', 2);
        } else {
            Compact.emplace(Text);
        }
    }

    // The two writers have no common virtual interface, so the call is a generic lambda compiled
    // once for each type.
    template <class Call> void Do(Call&& call)
    {
        if (Indented)
            call(*Indented);
        else
            call(*Compact);
    }
};

JsonWriter::JsonWriter(bool indented)
    : _impl(std::make_unique<Impl>(indented))
    , _indented(indented)
{
    _frames.reserve(16);
}

// Defaulted here because Impl must be a complete type for unique_ptr to delete it. A writer that
// was moved from has no Impl; its writing calls do nothing and its text is empty.
JsonWriter::~JsonWriter() = default;
JsonWriter::JsonWriter(JsonWriter&& other) noexcept = default;
JsonWriter& JsonWriter::operator=(JsonWriter&& other) noexcept = default;

void JsonWriter::Refuse(std::string_view what)
{
    // Only the first refusal is logged, so one mistake does not produce a line for each call after
    // it.
    if (!_failed)
        LogSink::Write(
            LogLevel::Error, std::string("JSON writer: refused ").append(what).append("; the text is incomplete"));
    _failed = true;
}

// Answers whether a value may come now, and refuses the text if the grammar forbids it. Inside an
// array a value is welcome at any time, inside an object only after its name.
bool JsonWriter::BeforeValue()
{
    if (_failed || !_impl)
        return false;
    if (_frames.empty()) {
        if (_rootDone) {
            Refuse("a second root value");
            return false;
        }
        return true;
    }
    if (_frames.back() == Frame::ObjectExpectsKey) {
        Refuse("a value where a member name is expected");
        return false;
    }
    return true;
}

// Moves the enclosing container on: an object goes back to expecting a name, an array stays as it
// is, and with no container open the root is done.
void JsonWriter::AfterValue()
{
    if (_frames.empty())
        _rootDone = true;
    else if (_frames.back() == Frame::ObjectExpectsValue)
        _frames.back() = Frame::ObjectExpectsKey;
}

void JsonWriter::Null()
{
    if (!BeforeValue())
        return;
    _impl->Do([](auto& writer) { writer.Null(); });
    AfterValue();
}

void JsonWriter::Bool(bool value)
{
    if (!BeforeValue())
        return;
    _impl->Do([value](auto& writer) { writer.Bool(value); });
    AfterValue();
}

void JsonWriter::Int(std::int64_t value)
{
    if (!BeforeValue())
        return;
    _impl->Do([value](auto& writer) { writer.Int64(value); });
    AfterValue();
}

void JsonWriter::Uint(std::uint64_t value)
{
    if (!BeforeValue())
        return;
    _impl->Do([value](auto& writer) { writer.Uint64(value); });
    AfterValue();
}

// The caller must already have passed BeforeValue. The text goes in raw so that RapidJSON does not
// format the number again and lose the chosen digits.
void JsonWriter::WriteNumberText(std::string_view text)
{
    _impl->Do([text](auto& writer) { writer.RawValue(text.data(), text.size(), rapidjson::kNumberType); });
    AfterValue();
}

void JsonWriter::Double(double value)
{
    if (!BeforeValue())
        return;
    if (!std::isfinite(value)) {
        LogSink::Write(LogLevel::Warning,
            std::string("JSON writer: the non-finite number ")
                .append(NonFiniteName(value))
                .append(" was written as null"));
        _impl->Do([](auto& writer) { writer.Null(); });
        AfterValue();
        return;
    }
    char buffer[NUMBER_BUFFER_SIZE];
    WriteNumberText(FormatFloating(value, buffer));
}

void JsonWriter::Float(float value)
{
    // Handed over before BeforeValue runs, since Double makes that check itself and writes the
    // warning and the null.
    if (!std::isfinite(value)) {
        Double(value);
        return;
    }
    if (!BeforeValue())
        return;
    char buffer[NUMBER_BUFFER_SIZE];
    WriteNumberText(FormatFloat(value, buffer));
}

void JsonWriter::String(std::string_view value)
{
    if (!BeforeValue())
        return;
    // JSON text is UTF-8: a name from outside with bytes that are not is written repaired.
    std::string repaired;
    if (!Utf8::IsValid(value)) {
        repaired = Utf8::Repaired(value);
        // The view now points into the local string, which is declared outside this block so that
        // it lives until the write below.
        value = repaired;
    }
    _impl->Do([value](auto& writer) { writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size())); });
    AfterValue();
}

void JsonWriter::Raw(std::string_view json)
{
    if (!BeforeValue())
        return;
    // Parsing first means that a bad text is refused before any of its bytes reach the buffer.
    const JsonDocument document = JsonDocument::Parse(json);
    if (!document.IsValid()) {
        Refuse("a raw text that is not one JSON value");
        return;
    }
    const JsonNode root = document.Root();
    // Null keeps this starting type. A false also goes in as kTrueType; the bytes written come
    // from the compact text, not from the type.
    rapidjson::Type type = rapidjson::kNullType;
    if (root.IsObject())
        type = rapidjson::kObjectType;
    else if (root.IsArray())
        type = rapidjson::kArrayType;
    else if (root.IsString())
        type = rapidjson::kStringType;
    else if (root.IsNumber())
        type = rapidjson::kNumberType;
    else if (root.IsBool())
        type = rapidjson::kTrueType;
    // The compact form of the parse: one value, whatever spacing the text had.
    const std::string compact = root.CompactText();
    _impl->Do([&compact, type](auto& writer) { writer.RawValue(compact.data(), compact.size(), type); });
    AfterValue();
}

void JsonWriter::StartObject()
{
    if (!BeforeValue())
        return;
    _impl->Do([](auto& writer) { writer.StartObject(); });
    // The parent's frame is left untouched until EndObject. For {"a":{}} the outer frame still
    // expects a value while the inner object is open, and expects a name again once it closes.
    _frames.push_back(Frame::ObjectExpectsKey);
}

bool JsonWriter::BeforeKey()
{
    if (_failed || !_impl)
        return false;
    if (_frames.empty() || _frames.back() != Frame::ObjectExpectsKey) {
        Refuse(_frames.empty() || _frames.back() == Frame::Array ? "a member name outside an object"
                                                                 : "a member name where a value is expected");
        return false;
    }
    return true;
}

void JsonWriter::Key(std::string_view name)
{
    if (!BeforeKey())
        return;
    _impl->Do([name](auto& writer) { writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size())); });
    _frames.back() = Frame::ObjectExpectsValue;
}

void JsonWriter::ConstantKey(std::string_view name)
{
    // The name's characters are not checked here; only its position is.
    if (!BeforeKey())
        return;
    _impl->Do([name](auto& writer) { writer.ConstantKey(name); });
    _frames.back() = Frame::ObjectExpectsValue;
}

void JsonWriter::EndObject()
{
    if (_failed || !_impl)
        return;
    // An object expects a name both when it is empty and after a complete member, so this one
    // state covers every legal close. After a name without its value the close is refused.
    if (_frames.empty() || _frames.back() != Frame::ObjectExpectsKey) {
        Refuse(_frames.empty() || _frames.back() == Frame::Array ? "the end of an object that is not open"
                                                                 : "the end of an object before a member's value");
        return;
    }
    // The frame must go before AfterValue runs, so that AfterValue sees the parent, or an empty
    // stack for the root.
    _frames.pop_back();
    _impl->Do([](auto& writer) { writer.EndObject(); });
    AfterValue();
}

void JsonWriter::StartArray()
{
    if (!BeforeValue())
        return;
    _impl->Do([](auto& writer) { writer.StartArray(); });
    _frames.push_back(Frame::Array);
}

void JsonWriter::EndArray()
{
    if (_failed || !_impl)
        return;
    if (_frames.empty() || _frames.back() != Frame::Array) {
        Refuse("the end of an array that is not open");
        return;
    }
    _frames.pop_back();
    _impl->Do([](auto& writer) { writer.EndArray(); });
    AfterValue();
}

// A view into the live buffer: further writing may move or extend the text, and TakeText clears
// it. After a refusal it still shows what was written before.
std::string_view JsonWriter::Text() const
{
    if (!_impl)
        return {};
    return std::string_view(_impl->Text.GetString(), _impl->Text.GetSize());
}

std::string JsonWriter::TakeText()
{
    if (!_impl)
        return {};
    // The copy must be made before Reset clears the buffer. Ask IsComplete before calling this,
    // because the flags it reads are cleared below, and a partial text is returned like a complete
    // one.
    std::string text(Text());
    _impl->Reset(_indented);
    _frames.clear();
    _rootDone = false;
    _failed = false;
    return text;
}

} // namespace Platform
