#pragma once
#include <string>
// The working currencies. There is no member 0. Maps keyed by a currency are written with the
// member's name as the key ("Basic", "Watts").
#include <cstdint>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

enum class CurrencyType : std::int32_t {
    Unknown = 1, // no currency
    Basic = 2, // Jules
    Watts = 3,
    Premium = 4, // gems
};

HARROWBY_JSON_ENUM(CurrencyType, Unknown, Basic, Watts, Premium);

// The member's name for log lines ("Basic"; "Unknown" for a value without a name).
inline std::string CurrencyTypeName(CurrencyType type)
{
    return std::string(Platform::Json::NameOf(type).value_or("Unknown"));
}

} // namespace QuorlinLogic
