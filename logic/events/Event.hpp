#pragma once
// One timed event: the client's definition (EventConfig) joined with the server's calendar entry
// and progress. The kind's logic object (spin wheel, card board, crafts, mini game, shop,
// experience booster), the quests and the world item are made on first use and live as long as the
// event; the registry makes all events anew at every load.
//
// An event registered without a definition or without a backend configuration answers neutral
// values: Id 0, no kind object, no quests, no calendar entry, no world item.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventConfig.hpp"

namespace QuorlinLogic {

class BackendReward;
class CalendarEvent;
class CardGame;
class EventCraftLog;
class EventCrafts;
class EventMinigame;
class EventProgress;
class EventQuest;
class EventShop;
class ExperienceEvent;
class Item;
class NewEvents;
class SpinEvent;

class Event : public Harrowby::Networking::DataObject<EventConfig> {
public:
    using QuestList = std::vector<std::shared_ptr<EventQuest>>;

    // `eventId` is the registry key; a missing definition or backend configuration is logged as a
    // warning and the event stays registered.
    Event(int eventId, std::shared_ptr<EventConfig> definition, NewEvents& registry);
    ~Event() override;

    // The definition's Config.EventId; 0 without a backend configuration.
    int Id() const;
    // The registry key, which the kind objects, the progress lookup and the quests receive.
    int EventId() const { return _eventId; }
    // The localised title (EventConfig::GetTitle); empty without a definition.
    std::string Name() const;
    // The backend configuration, or none.
    const EventBackendConfig* Config() const;
    EventModelType Kind() const;
    // The event's picture (EventImageSprite).
    std::string GetIcon() const;
    bool IsDailyQuestMilestoneCollectable() const;

    // The calendar entry of Id, cached until the calendar is refreshed; none when the calendar has
    // none.
    std::shared_ptr<QuorlinLogic::CalendarEvent> CalendarEvent();
    // The calendar entry exists and is active (start <= server now <= end).
    bool IsActive();
    // "EVENT_STARTS_IN_NEW" or "EVENT_ENDS_IN_NEW" with the clock icon and the seconds left, or
    // "EVENT_FINISHED" when it has ended or has no calendar entry.
    std::string GetTimerText();
    // The event's progress from the server; none before an answer carried it.
    std::shared_ptr<EventProgress> Progress() const;

    // The kind objects: none unless the event is of that kind.
    std::shared_ptr<SpinEvent> Spin();
    std::shared_ptr<QuorlinLogic::CardGame> CardGame();
    std::shared_ptr<EventCrafts> Crafts();
    std::shared_ptr<EventMinigame> MiniGame();
    std::shared_ptr<EventShop> Shop();
    std::shared_ptr<QuorlinLogic::ExperienceEvent> ExperienceEvent();
    bool IsExpBoosterConfig();

    // None unless the event is quest-collectable; else its quests, in the configuration's order
    // (quest ids the catalogue lacks are skipped), made once.
    const QuestList* Quests();
    // A new list of the quests that are neither claimed nor locked, in list order.
    QuestList ActiveQuests();
    // Appends ActiveQuests to `quests`.
    void AppendActiveQuests(QuestList& quests);
    // A new reward over the configured reward of the quest; none when the event has no quests or
    // the quest has no reward configuration (the latter after the error "Didn't found reward for
    // event quest with id: {0}").
    std::shared_ptr<BackendReward> GetQuestReward(int id) const;

    // IdOfWorldCollectableTemplate when the event is world-collectable, else 0.
    int CollectingItemTemplateId() const;
    // An item of the world collectable's CollectableItem, made once; none without one.
    std::shared_ptr<Item> WorldCollectableItem();
    // The player tapped the event's collectable in the world: OnItemClaimed is raised with a new
    // item of the collectable and its amount, then the collection is reported to the server, which
    // grants the item (nothing is added to an inventory here). Nothing for an event that is not
    // world-collectable. Answers whether the collection was reported.
    bool CollectWorldItem();

    // Forgets the cached calendar entry (the calendar was refreshed).
    void DropCalendarEvent() { _calendarEvent.reset(); }

    // The guild craft log, made at creation for craft events only.
    std::shared_ptr<EventCraftLog> CraftLog;

private:
    template <class TObject, class TSettings>
    std::shared_ptr<TObject> KindObject(std::optional<std::shared_ptr<TObject>>& cache, EventModelType kind,
        const std::shared_ptr<TSettings>& settings);

    NewEvents& _registry;
    int _eventId;
    std::optional<std::shared_ptr<EventCrafts>> _crafts;
    std::optional<std::shared_ptr<QuorlinLogic::CardGame>> _cardGame;
    std::optional<std::shared_ptr<EventShop>> _shop;
    std::optional<std::shared_ptr<SpinEvent>> _spin;
    std::optional<std::shared_ptr<EventMinigame>> _minigame;
    std::optional<QuestList> _quests;
    std::shared_ptr<QuorlinLogic::CalendarEvent> _calendarEvent;
    std::optional<std::shared_ptr<QuorlinLogic::ExperienceEvent>> _eventExperienceBooster;
    std::optional<std::shared_ptr<Item>> _worldCollectableItem;
};

} // namespace QuorlinLogic
