#pragma once
// The ages of the world, in the order the player passes them. `Count` is the number of ages plus
// one and is not an age.
#include <cstdint>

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

} // namespace QuorlinLogic
