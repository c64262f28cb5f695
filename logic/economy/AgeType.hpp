#pragma once
// The ages of the world, in the order the player passes them. `Count` is the number of ages plus
// one and is not an age.
#include <cstdint>
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

enum class AgeType : std::int32_t {
    Unknown = 0,
    Archean = 1,
    Proterozoik = 2,
    Kambr = 3,
    Ordowik = 4,
    Sylur = 5,
    Dewon = 6,
    Karbon = 7,
    Perm = 8,
    Trias = 9,
    Jura = 10,
    Kreda = 11,
    Paleogen = 12,
    Neogen = 13,
    QuaternaryPleistocene = 14,
    QuaternaryHolocene = 15,
    Count = 16,
};

HARROWBY_JSON_ENUM(AgeType, Unknown, Archean, Proterozoik, Kambr, Ordowik, Sylur, Dewon, Karbon, Perm, Trias, Jura,
    Kreda, Paleogen, Neogen, QuaternaryPleistocene, QuaternaryHolocene);

// The member's name ("Kambr"; "Unknown" for a value without a name, Count included).
inline std::string AgeTypeName(AgeType type)
{
    return std::string(Platform::Json::NameOf(type).value_or("Unknown"));
}

} // namespace QuorlinLogic
