#pragma once
// The stored form of a parsed JSON value (private to platform/json: JsonDocument builds it, JsonNode
// views it). A document is one array of values: the root first, and the children of each array or
// object in one run (an object's members as pairs: the name, a string value, then the value), so
// that an element or a member is found by its index at once.
#include <cstddef>
#include <cstdint>

namespace Platform::JsonInternal {

enum class ValueKind : std::uint8_t { Null, False, True, Int64, Uint64, Double, String, Array, Object };

struct Value {
    union {
        std::int64_t Int;
        std::uint64_t Uint;
        double Double;
        // A string's bytes, kept by the document.
        const char* Text;
        // An array's or object's first child: this many values after this one.
        std::size_t ChildDistance;
    };
    // A string's length in bytes, an array's elements, an object's members.
    std::uint32_t Count = 0;
    ValueKind Kind = ValueKind::Null;

    Value()
        : Uint(0)
    { }

    const Value* FirstChild() const { return this + ChildDistance; }
};

} // namespace Platform::JsonInternal
