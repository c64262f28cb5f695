#pragma once
// The experience booster of an ExperienceBooster event: while the event runs, a big bang grants
// its experience times 1 plus the sum of the running boosters' modifiers.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class ExperienceEvent : public EventKindObject<EventExperienceBoosterBackendConfig> {
public:
    using EventKindObject::EventKindObject;

    // The record's modifier (1.0 adds 100 %); 0 without a record.
    double Modifier() const { return Data() ? Data()->Modifier : 0; }
};

} // namespace QuorlinLogic
