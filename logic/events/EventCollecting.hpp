#pragma once
// The older form of event collectables: elements that the world may show after an age change,
// each belonging to an event and reported to the server when the player picks it up. The draws
// use a random source of their own, which tests replace.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Event;

struct EventCollectingCollectedElementModel {
    int EventId = 0;
    int Chance = 0; // weight of the element in a draw, in percent
    int ItemId = 0;
    std::string NameTag;

    HARROWBY_JSON_FIELDS(EventId, Chance, ItemId, NameTag);
};

enum class EventCollectingType : int { Unknown = 0, SpawnPlaces = 1 };
HARROWBY_JSON_ENUM(EventCollectingType, Unknown, SpawnPlaces);

struct EventCollectingConfigModel {
    int DescriptionTemplateId = 0;
    int ChanceForCollectableElement = 0; // percent
    EventCollectingType Type = EventCollectingType::Unknown;
    std::vector<std::shared_ptr<EventCollectingCollectedElementModel>> Elements;

    HARROWBY_JSON_FIELDS(DescriptionTemplateId, ChanceForCollectableElement, Type, Elements);
};

class EventCollectingCollectedElement : public Harrowby::Networking::DataObject<EventCollectingCollectedElementModel> {
public:
    explicit EventCollectingCollectedElement(std::shared_ptr<EventCollectingCollectedElementModel> model);

    // One element per model, in order.
    static std::vector<std::shared_ptr<EventCollectingCollectedElement>> GetList(
        const std::vector<std::shared_ptr<EventCollectingCollectedElementModel>>& models);

    int EventId() const;
    int Chance() const;
    int ItemId() const;
    // The NameTag localised through the logic's language (the tag itself without one).
    std::string Name() const;
    // The registered event (looked up with logging), or none.
    std::shared_ptr<QuorlinLogic::Event> Event() const;

    // When the event exists and a user is logged in, reports the collection: `result` gets true
    // when the answer is Ok, false otherwise, once (a server alert included). Otherwise `result`
    // gets false at once.
    void ReportClick(std::function<void(bool)> result) const;
};

class EventCollectingConfig : public Harrowby::Networking::DataObject<EventCollectingConfigModel> {
public:
    // `random` answers a whole number in a closed range; none uses a generator of its own, seeded
    // from the device.
    explicit EventCollectingConfig(std::shared_ptr<EventCollectingConfigModel> model, LootRandom::Source random = {});

    // The elements of the record, made on first use.
    const std::vector<std::shared_ptr<EventCollectingCollectedElement>>& Elements();
    // False when `age` is the age of the last draw (the logic setting LastEventCollectionDraw);
    // else stores `age` there and draws: a whole number in 0..99 below ChanceForCollectableElement.
    bool IsAbleToShow(int age);
    // None without elements; else a whole number r in 0..99 is drawn and the elements' chances are
    // summed in order: the first element at which the sum reaches r is drawn, else the last one.
    std::shared_ptr<EventCollectingCollectedElement> DrawElement();

private:
    std::int64_t Next(std::int64_t minInclusive, std::int64_t maxInclusive);

    LootRandom::Source _random;
    std::optional<std::vector<std::shared_ptr<EventCollectingCollectedElement>>> _elements;
};

// The asset that holds the world's collecting configuration.
class CollectingConfig {
public:
    explicit CollectingConfig(std::shared_ptr<EventCollectingConfig> element);

    std::shared_ptr<EventCollectingCollectedElement> DrawElement();

private:
    std::shared_ptr<EventCollectingConfig> _element;
};

} // namespace QuorlinLogic
