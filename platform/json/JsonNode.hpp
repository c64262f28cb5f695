#pragma once
// Read-only view of one value of a parsed JSON document (see JsonDocument). A node is a small handle:
// copy it freely, but never keep it beyond the document it came from. A default-constructed node views
// nothing; every test on it answers false and every getter none.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

enum class JsonType { Absent, Null, Bool, Number, String, Array, Object };

struct JsonMember;

class JsonNode {
public:
    JsonNode() = default;

    JsonType Type() const;
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    bool IsNumber() const { return Type() == JsonType::Number; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsObject() const { return Type() == JsonType::Object; }
    bool IsArray() const { return Type() == JsonType::Array; }
    // True for a number with no fractional part, whether written as 5 or 5.0.
    bool IsIntegral() const;

    std::optional<bool> AsBool() const;
    // The number as an integer: none unless it is integral (5.0 counts) and within the range.
    std::optional<std::int64_t> AsInt64() const;
    std::optional<std::uint64_t> AsUint64() const;
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) std::optional<Integer> AsInteger()
    const;
    // Any number; integers beyond 2^53 come back rounded to the nearest double.
    std::optional<double> AsDouble() const;
    // The string's bytes (may hold NUL characters written as \u0000); valid as long as the document.
    std::optional<std::string_view> AsString() const;
    // The value as compact JSON text; empty for an absent node.
    std::string CompactText() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // The element at `index` of an array; an absent node when out of range or not an array.
    JsonNode At(std::size_t index) const;
    // The member at `index` of an object in text order; an empty name and absent node when out of range.
    JsonMember MemberAt(std::size_t index) const;
    // The value of the first member with this name.
    std::optional<JsonNode> Find(std::string_view name) const;
    // The position of the first member with this name.
    std::optional<std::size_t> FindIndex(std::string_view name) const;

    class ElementIterator;
    class MemberIterator;
    template <class Iterator> struct Range {
        Iterator First;
        Iterator Last;
        Iterator begin() const { return First; }
        Iterator end() const { return Last; }
    };
    // for (JsonNode element : node.Elements()) ...; empty unless an array.
    Range<ElementIterator> Elements() const;
    // for (const JsonMember& member : node.Members()) ...; empty unless an object.
    Range<MemberIterator> Members() const;

private:
    friend class JsonDocument;
    explicit JsonNode(const void* value)
        : _value(value)
    { }

    const void* _value = nullptr;
};

struct JsonMember {
    std::string_view Name;
    JsonNode Value;
};

class JsonNode::ElementIterator {
public:
    ElementIterator(const JsonNode& array, std::size_t index)
        : _array(array)
        , _index(index)
    { }
    JsonNode operator*() const { return _array.At(_index); }
    ElementIterator& operator++()
    {
        ++_index;
        return *this;
    }
    bool operator==(const ElementIterator& other) const { return _index == other._index; }

private:
    JsonNode _array;
    std::size_t _index;
};

class JsonNode::MemberIterator {
public:
    MemberIterator(const JsonNode& object, std::size_t index)
        : _object(object)
        , _index(index)
    { }
    JsonMember operator*() const { return _object.MemberAt(_index); }
    MemberIterator& operator++()
    {
        ++_index;
        return *this;
    }
    bool operator==(const MemberIterator& other) const { return _index == other._index; }

private:
    JsonNode _object;
    std::size_t _index;
};

inline JsonNode::Range<JsonNode::ElementIterator> JsonNode::Elements() const
{
    std::size_t size = IsArray() ? Size() : 0;
    return {ElementIterator(*this, 0), ElementIterator(*this, size)};
}

inline JsonNode::Range<JsonNode::MemberIterator> JsonNode::Members() const
{
    std::size_t size = IsObject() ? Size() : 0;
    return {MemberIterator(*this, 0), MemberIterator(*this, size)};
}

template <std::integral Integer>
requires(!std::same_as<Integer, bool>) std::optional<Integer> JsonNode::AsInteger()
const
{
    if constexpr (std::is_signed_v<Integer>) {
        std::optional<std::int64_t> value = AsInt64();
        if (!value || *value < std::numeric_limits<Integer>::min() || *value > std::numeric_limits<Integer>::max())
            return std::nullopt;
        return static_cast<Integer>(*value);
    } else {
        std::optional<std::uint64_t> value = AsUint64();
        if (!value || *value > std::numeric_limits<Integer>::max())
            return std::nullopt;
        return static_cast<Integer>(*value);
    }
}

} // namespace Platform
