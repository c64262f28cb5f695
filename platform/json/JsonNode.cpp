/*
 * Answers queries about a parsed JSON value by checking its kind tag and reading the union field
 * that goes with it. The queries deal with the null pointer of an absent node first, then with the
 * kind, and a mismatch gives none, zero or an absent node instead of an error. Navigation relies
 * on children lying in one run, so elements and members are reached by pointer arithmetic, and the
 * resulting nodes point into the document's own array. Serialising a node walks the same layout
 * recursively.
 */
#include "platform/json/JsonNode.hpp"

#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/json/JsonValue.hpp"

namespace Platform {
namespace {

using JsonInternal::Value;
using JsonInternal::ValueKind;

// The node holds an untyped pointer, so the cast back to the stored type happens here alone. The
// pointer must not be null; callers test that first.
const Value& ValueOf(const void* value)
{
    return *static_cast<const Value*>(value);
}

// Takes the length from Count, not from a terminator, so NUL bytes inside a string are kept. Valid
// only for a String value, since Text shares its storage with the numbers and ChildDistance.
std::string_view TextOf(const Value& value)
{
    return std::string_view(value.Text, value.Count);
}

// 2^63 and 2^64 as doubles: the first values beyond the integer ranges.
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double TWO_TO_64 = 18446744073709551616.0;

bool IsWholeNumber(double value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

// Recurses once per nesting level, and the kind decides which union field may be read.
template <class Writer> void WriteValue(const Value& value, Writer& writer)
{
    switch (value.Kind) {
    case ValueKind::Null:
        writer.Null();
        return;
    case ValueKind::False:
    case ValueKind::True:
        writer.Bool(value.Kind == ValueKind::True);
        return;
    case ValueKind::Int64:
        writer.Int64(value.Int);
        return;
    case ValueKind::Uint64:
        writer.Uint64(value.Uint);
        return;
    case ValueKind::Double:
        writer.Double(value.Double);
        return;
    case ValueKind::String:
        writer.String(value.Text, static_cast<rapidjson::SizeType>(value.Count));
        return;
    case ValueKind::Array: {
        writer.StartArray();
        const Value* child = value.FirstChild();
        for (std::uint32_t index = 0; index < value.Count; ++index)
            WriteValue(child[index], writer);
        writer.EndArray(value.Count);
        return;
    }
    case ValueKind::Object: {
        writer.StartObject();
        const Value* child = value.FirstChild();
        // Count is the number of members, but the run holds twice as many values: with two
        // members, the names are at 0 and 2 and their values at 1 and 3.
        for (std::uint32_t index = 0; index < value.Count; ++index) {
            writer.Key(child[2 * index].Text, static_cast<rapidjson::SizeType>(child[2 * index].Count));
            WriteValue(child[2 * index + 1], writer);
        }
        writer.EndObject(value.Count);
        return;
    }
    }
}

} // namespace

// Folds the stored kinds into the public types: False and True become Bool, and the three number
// kinds become Number. The final return is reached only by a kind outside the enumeration.
JsonType JsonNode::Type() const
{
    if (_value == nullptr)
        return JsonType::Absent;
    switch (ValueOf(_value).Kind) {
    case ValueKind::Null:
        return JsonType::Null;
    case ValueKind::False:
    case ValueKind::True:
        return JsonType::Bool;
    case ValueKind::Object:
        return JsonType::Object;
    case ValueKind::Array:
        return JsonType::Array;
    case ValueKind::String:
        return JsonType::String;
    case ValueKind::Int64:
    case ValueKind::Uint64:
    case ValueKind::Double:
        return JsonType::Number;
    }
    return JsonType::Absent;
}

bool JsonNode::IsIntegral() const
{
    if (_value == nullptr)
        return false;
    const Value& value = ValueOf(_value);
    if (value.Kind == ValueKind::Int64 || value.Kind == ValueKind::Uint64)
        return true;
    // This says nothing about range: 1e300 is integral, yet AsInt64 and AsUint64 both give none
    // for it.
    return value.Kind == ValueKind::Double && IsWholeNumber(value.Double);
}

std::optional<bool> JsonNode::AsBool() const
{
    if (_value == nullptr)
        return std::nullopt;
    const ValueKind kind = ValueOf(_value).Kind;
    if (kind != ValueKind::True && kind != ValueKind::False)
        return std::nullopt;
    return kind == ValueKind::True;
}

std::optional<std::int64_t> JsonNode::AsInt64() const
{
    if (_value == nullptr)
        return std::nullopt;
    const Value& value = ValueOf(_value);
    if (value.Kind == ValueKind::Int64)
        return value.Int;
    if (value.Kind != ValueKind::Double)
        return std::nullopt; // not a number, or an integer beyond the int64 range
    const double number = value.Double;
    // The upper bound is excluded because the largest int64, 2^63 - 1, has no exact double, while
    // -2^63 has one and is accepted. Casting a double outside this range would be undefined
    // behaviour, so the test must come before the cast.
    if (!IsWholeNumber(number) || number < -TWO_TO_63 || number >= TWO_TO_63)
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

std::optional<std::uint64_t> JsonNode::AsUint64() const
{
    if (_value == nullptr)
        return std::nullopt;
    const Value& value = ValueOf(_value);
    if (value.Kind == ValueKind::Uint64)
        return value.Uint;
    if (value.Kind == ValueKind::Int64) {
        if (value.Int < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(value.Int);
    }
    if (value.Kind != ValueKind::Double)
        return std::nullopt;
    const double number = value.Double;
    // -0.0 is not less than 0, so it passes and reads as 0; -1.0 gives none.
    if (!IsWholeNumber(number) || number < 0 || number >= TWO_TO_64)
        return std::nullopt;
    return static_cast<std::uint64_t>(number);
}

std::optional<double> JsonNode::AsDouble() const
{
    if (_value == nullptr)
        return std::nullopt;
    const Value& value = ValueOf(_value);
    switch (value.Kind) {
    case ValueKind::Int64:
        return static_cast<double>(value.Int);
    case ValueKind::Uint64:
        return static_cast<double>(value.Uint);
    case ValueKind::Double:
        return value.Double;
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> JsonNode::AsString() const
{
    if (_value == nullptr || ValueOf(_value).Kind != ValueKind::String)
        return std::nullopt;
    return TextOf(ValueOf(_value));
}

std::size_t JsonNode::Size() const
{
    if (_value == nullptr)
        return 0;
    const Value& value = ValueOf(_value);
    // A string also uses Count, for its bytes, so the kind must be tested: "abc" has a Count of 3
    // but a Size of 0.
    if (value.Kind == ValueKind::Array || value.Kind == ValueKind::Object)
        return value.Count;
    return 0;
}

JsonNode JsonNode::At(std::size_t index) const
{
    if (_value == nullptr)
        return {};
    const Value& value = ValueOf(_value);
    // The range is tested before any pointer is formed, so an index equal to Count already gives
    // an absent node.
    if (value.Kind != ValueKind::Array || index >= value.Count)
        return {};
    return JsonNode(static_cast<const void*>(value.FirstChild() + index));
}

JsonMember JsonNode::MemberAt(std::size_t index) const
{
    if (_value == nullptr)
        return {};
    const Value& value = ValueOf(_value);
    if (value.Kind != ValueKind::Object || index >= value.Count)
        return {};
    // The name of member 3 is child 6 and its value is child 7, directly after it. The returned
    // name is a view of the document's bytes, not a copy.
    const Value* name = value.FirstChild() + 2 * index;
    return {TextOf(*name), JsonNode(static_cast<const void*>(name + 1))};
}

std::optional<std::size_t> JsonNode::FindIndex(std::string_view name) const
{
    if (_value == nullptr)
        return std::nullopt;
    const Value& value = ValueOf(_value);
    if (value.Kind != ValueKind::Object)
        return std::nullopt;
    const Value* child = value.FirstChild();
    // A linear scan comparing bytes exactly, case included. With duplicate names the lowest index
    // wins: in {"a":1,"a":2} the name "a" gives 0, and the second member is reachable only through
    // MemberAt.
    for (std::uint32_t index = 0; index < value.Count; ++index) {
        if (TextOf(child[2 * index]) == name)
            return index;
    }
    return std::nullopt;
}

// A member whose value is null still gives a node, of type Null; none means that the name was not
// found or that this is not an object.
std::optional<JsonNode> JsonNode::Find(std::string_view name) const
{
    std::optional<std::size_t> index = FindIndex(name);
    if (!index)
        return std::nullopt;
    return MemberAt(*index).Value;
}

// A string node comes back with its quotes and escapes, unlike the bytes from AsString.
std::string JsonNode::CompactText() const
{
    if (_value == nullptr)
        return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    WriteValue(ValueOf(_value), writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace Platform
