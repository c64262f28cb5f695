#pragma once
// Checks that a record read from a JSON text lost nothing: written back, every member of the text is
// still there with its value.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "platform/json/JsonDocument.hpp"

namespace QuorlinLogic::Testing {

// Every member of `expected` (recursively) is in `actual` with the same value; numbers may differ
// by the rounding of single-precision fields. Extra members of `actual` (defaults, read-only
// properties) are fine.
inline void ExpectContained(
    const Platform::JsonNode& expected, const Platform::JsonNode& actual, const std::string& path)
{
    ASSERT_EQ(expected.Type(), actual.Type()) << path;
    switch (expected.Type()) {
    case Platform::JsonType::Object:
        for (const Platform::JsonMember& member : expected.Members()) {
            const std::string inner = path + "." + std::string(member.Name);
            std::optional<Platform::JsonNode> found = actual.Find(member.Name);
            ASSERT_TRUE(found.has_value()) << inner << " was not read into the record";
            ExpectContained(member.Value, *found, inner);
        }
        break;
    case Platform::JsonType::Array:
        ASSERT_EQ(expected.Size(), actual.Size()) << path;
        for (std::size_t i = 0; i < expected.Size(); ++i)
            ExpectContained(expected.At(i), actual.At(i), path + "[" + std::to_string(i) + "]");
        break;
    case Platform::JsonType::Number: {
        const double a = *expected.AsDouble();
        const double b = *actual.AsDouble();
        EXPECT_NEAR(a, b, std::fabs(a) * 1e-6) << path;
        break;
    }
    case Platform::JsonType::String:
        EXPECT_EQ(*expected.AsString(), *actual.AsString()) << path;
        break;
    case Platform::JsonType::Bool:
        EXPECT_EQ(*expected.AsBool(), *actual.AsBool()) << path;
        break;
    default:
        break;
    }
}

// The record read from `text`, written back, holds every member of the text with its value: no
// member was misnamed (a member that matches no field would be dropped silently on reading).
template <class T> void ExpectReadWithoutLoss(const std::string& text, const T& record, const std::string& name)
{
    const std::string written = Harrowby::JsonSerializer().Serialize(record);
    Platform::JsonDocument source = Platform::JsonDocument::Parse(text);
    Platform::JsonDocument back = Platform::JsonDocument::Parse(written);
    ASSERT_TRUE(source.IsValid() && back.IsValid());
    ExpectContained(source.Root(), back.Root(), name);
}

} // namespace QuorlinLogic::Testing
