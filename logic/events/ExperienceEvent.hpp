#pragma once
// The experience booster of an ExperienceBooster event: while the event runs, a big bang grants
// its experience times 1 plus the sum of the running boosters' modifiers.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class ExperienceEvent : public Harrowby::Networking::DataObject<EventExperienceBoosterBackendConfig> {
public:
    ExperienceEvent(int eventId, std::shared_ptr<EventExperienceBoosterBackendConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }
    // The record's modifier (1.0 adds 100 %); 0 without a record.
    double Modifier() const { return Data() ? Data()->Modifier : 0; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
