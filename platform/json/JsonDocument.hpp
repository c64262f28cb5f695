#pragma once
// A parsed JSON text: either a document whose Root() views the value, or the error that stopped the
// parse (offset into the text and a message; the message never quotes the text).
//
// The whole text must be one JSON value (white space around it is allowed). Numbers are read
// correctly rounded (simdjson's parser), so any double written by JsonWriter reads back bit for bit
// and no number text, however long, misreads; integers beyond the 64-bit ranges read as the nearest
// double. Not accepted: NaN/Infinity literals, numbers beyond a double's range, comments, trailing
// commas, NUL characters in the text, and nesting deeper than MAX_DEPTH arrays/objects (which keeps
// hostile input from exhausting the stack of recursive readers).
//
// Text from outside may hold bytes that are not UTF-8 or "\u" escapes of lone surrogates: each such
// sequence reads as U+FFFD (see Utf8.hpp) instead of the whole text being refused. Values and member
// names are copied out of the parser: a document owns all it views.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/JsonNode.hpp"

namespace Platform {

struct JsonParseError {
    std::size_t Offset = 0;
    std::string Message;
};

class JsonDocument {
public:
    static constexpr std::size_t MAX_DEPTH = 512;

    static JsonDocument Parse(std::string_view text);

    // An empty document: not valid, no error message.
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // True when the text parsed.
    bool IsValid() const { return _valid; }
    const JsonParseError& Error() const { return _error; }
    // The root value; an absent node when the parse failed.
    JsonNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    JsonParseError _error;
    bool _valid = false;
};

} // namespace Platform
