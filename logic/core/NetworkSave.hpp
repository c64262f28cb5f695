#pragma once
// The event save that travels inside the server's user record. The logic carries it as it comes
// and does not read it, so each member keeps none (null) apart from empty.
#include <map>
#include <optional>
#include <set>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct NetworkSave {
    std::optional<std::set<int>> ParticipatedEvents;
    std::optional<std::map<int, std::map<int, double>>> EventProgresses;
    std::optional<std::map<int, std::map<int, bool>>> EventMilestoneClaims;
    std::optional<std::map<int, int>> EventCollectedElements;
    std::optional<std::map<int, int>> EventPrestigeScore;

    HARROWBY_JSON_FIELDS(
        ParticipatedEvents, EventProgresses, EventMilestoneClaims, EventCollectedElements, EventPrestigeScore);
};

} // namespace QuorlinLogic
