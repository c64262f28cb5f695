#include "platform/json/JsonNode.hpp"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace Platform {
namespace {

const rapidjson::Value& ValueOf(const void* value)
{
    return *static_cast<const rapidjson::Value*>(value);
}

std::string_view TextOf(const rapidjson::Value& value)
{
    return std::string_view(value.GetString(), value.GetStringLength());
}

// 2^63 and 2^64 as doubles: the first values beyond the integer ranges.
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double TWO_TO_64 = 18446744073709551616.0;

bool IsWholeNumber(double value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

} // namespace

JsonType JsonNode::Type() const
{
    if (_value == nullptr)
        return JsonType::Absent;
    switch (ValueOf(_value).GetType()) {
    case rapidjson::kNullType:
        return JsonType::Null;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return JsonType::Bool;
    case rapidjson::kObjectType:
        return JsonType::Object;
    case rapidjson::kArrayType:
        return JsonType::Array;
    case rapidjson::kStringType:
        return JsonType::String;
    case rapidjson::kNumberType:
        return JsonType::Number;
    }
    return JsonType::Absent;
}

bool JsonNode::IsIntegral() const
{
    if (_value == nullptr)
        return false;
    const auto& value = ValueOf(_value);
    if (!value.IsNumber())
        return false;
    return value.IsInt64() || value.IsUint64() || IsWholeNumber(value.GetDouble());
}

std::optional<bool> JsonNode::AsBool() const
{
    if (_value == nullptr || !ValueOf(_value).IsBool())
        return std::nullopt;
    return ValueOf(_value).GetBool();
}

std::optional<std::int64_t> JsonNode::AsInt64() const
{
    if (_value == nullptr)
        return std::nullopt;
    const auto& value = ValueOf(_value);
    if (value.IsInt64())
        return value.GetInt64();
    if (!value.IsDouble())
        return std::nullopt; // not a number, or an integer beyond the int64 range
    double number = value.GetDouble();
    if (!IsWholeNumber(number) || number < -TWO_TO_63 || number >= TWO_TO_63)
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

std::optional<std::uint64_t> JsonNode::AsUint64() const
{
    if (_value == nullptr)
        return std::nullopt;
    const auto& value = ValueOf(_value);
    if (value.IsUint64())
        return value.GetUint64();
    if (!value.IsDouble())
        return std::nullopt; // not a number, or a negative integer
    double number = value.GetDouble();
    if (!IsWholeNumber(number) || number < 0 || number >= TWO_TO_64)
        return std::nullopt;
    return static_cast<std::uint64_t>(number);
}

std::optional<double> JsonNode::AsDouble() const
{
    if (_value == nullptr || !ValueOf(_value).IsNumber())
        return std::nullopt;
    return ValueOf(_value).GetDouble();
}

std::optional<std::string_view> JsonNode::AsString() const
{
    if (_value == nullptr || !ValueOf(_value).IsString())
        return std::nullopt;
    return TextOf(ValueOf(_value));
}

std::size_t JsonNode::Size() const
{
    if (_value == nullptr)
        return 0;
    const auto& value = ValueOf(_value);
    if (value.IsArray())
        return value.Size();
    if (value.IsObject())
        return value.MemberCount();
    return 0;
}

JsonNode JsonNode::At(std::size_t index) const
{
    if (_value == nullptr)
        return {};
    const auto& value = ValueOf(_value);
    if (!value.IsArray() || index >= value.Size())
        return {};
    return JsonNode(&value[static_cast<rapidjson::SizeType>(index)]);
}

JsonMember JsonNode::MemberAt(std::size_t index) const
{
    if (_value == nullptr)
        return {};
    const auto& value = ValueOf(_value);
    if (!value.IsObject() || index >= value.MemberCount())
        return {};
    auto member = value.MemberBegin() + static_cast<std::ptrdiff_t>(index);
    return {TextOf(member->name), JsonNode(&member->value)};
}

std::optional<std::size_t> JsonNode::FindIndex(std::string_view name) const
{
    if (_value == nullptr)
        return std::nullopt;
    const auto& value = ValueOf(_value);
    if (!value.IsObject())
        return std::nullopt;
    std::size_t index = 0;
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member, ++index) {
        if (TextOf(member->name) == name)
            return index;
    }
    return std::nullopt;
}

std::optional<JsonNode> JsonNode::Find(std::string_view name) const
{
    std::optional<std::size_t> index = FindIndex(name);
    if (!index)
        return std::nullopt;
    return MemberAt(*index).Value;
}

std::string JsonNode::CompactText() const
{
    if (_value == nullptr)
        return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    ValueOf(_value).Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace Platform
