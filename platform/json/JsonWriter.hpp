#pragma once
// Streaming JSON writer: values are appended in document order, compact or indented by two spaces.
//
// Numbers are written so that reading them back gives the same value bit for bit: doubles and floats
// use the shortest text that reads back exactly and always carry a fraction or an exponent ("1.0",
// "-0.0", "1e+23"), so a reader can tell them from integers. A non-finite number has no JSON form;
// it is written as null and a warning line goes to the log. String values that are not UTF-8 are
// written with each bad sequence replaced by U+FFFD (see Utf8.hpp), so the text is always UTF-8.
//
// The writer checks that calls form one well-formed value (a member name before every member value,
// closers that match their openers, a single root). A call that breaks this is refused with an
// error line, and every later call is ignored; IsComplete() then answers false.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class JsonWriter {
public:
    explicit JsonWriter(bool indented = false);
    ~JsonWriter();
    JsonWriter(JsonWriter&& other) noexcept;
    JsonWriter& operator=(JsonWriter&& other) noexcept;
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Uint(std::uint64_t value);
    void Double(double value);
    // Written with the shortest text that reads back as the same float.
    void Float(float value);
    void String(std::string_view value);
    // A JSON text written as one value as it is (compact or not). A text that is not exactly one
    // well-formed JSON value is refused.
    void Raw(std::string_view json);

    void StartObject();
    // The name of the next member; only inside an object, before each member's value.
    void Key(std::string_view name);
    // The same for a name that needs no escaping (no quote, backslash, control character or byte
    // above 0x7f: the field names of described records, the decimal text of a number), which is
    // copied as it is.
    void ConstantKey(std::string_view name);
    void EndObject();
    void StartArray();
    void EndArray();

    bool IsIndented() const { return _indented; }
    // True once exactly one root value has been written completely and no call was refused.
    bool IsComplete() const { return !_failed && _rootDone && _frames.empty(); }
    bool HasFailed() const { return _failed; }

    // The text written so far.
    std::string_view Text() const;
    // Moves the text out; the writer is empty and ready for a new root value afterwards.
    std::string TakeText();

private:
    enum class Frame : std::uint8_t { Array, ObjectExpectsKey, ObjectExpectsValue };

    bool BeforeValue();
    // Whether a member name may come now; refuses the text otherwise.
    bool BeforeKey();
    void AfterValue();
    void Refuse(std::string_view what);
    void WriteNumberText(std::string_view text);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<Frame> _frames;
    bool _indented = false;
    bool _rootDone = false;
    bool _failed = false;
};

} // namespace Platform
