/*
 * Answers questions about one event by combining its definition with the calendar entry and
 * progress that the registry holds. Accessors reach the backend settings through Config, whose
 * null result they turn into neutral answers. Kind objects, quests and the world item are built on
 * first request and then kept, whereas progress is looked up on each call. The registry is held by
 * reference, so it must outlive the event.
 */
#include "logic/events/Event.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/ExperienceEvent.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/TextIcon.hpp"

namespace QuorlinLogic {

// The title tag is looked up with the argument only when one is set; the argument is passed as it
// stands, without being localised first.
std::string EventConfig::GetTitle() const
{
    if (TitleTagArgument.empty())
        return Harrowby::LanguageDictionary::Get(TitleTag);
    return Harrowby::LanguageDictionary::Get(TitleTag, {TitleTagArgument});
}

// The definition is moved into the base class, so the body has to read it through Data(). Both
// early returns leave a usable event whose CraftLog stays null.
Event::Event(int eventId, std::shared_ptr<EventConfig> definition, NewEvents& registry)
    : DataObject(std::move(definition), true)
    , _registry(registry)
    , _eventId(eventId)
{
    if (!Data()) {
        Harrowby::Log::Warning("event model for event Id : " + std::to_string(eventId) + " is null");
        return;
    }
    if (!Data()->Config) {
        Harrowby::Log::Warning("event model.Config for event Id : " + std::to_string(eventId) + " is null");
        return;
    }
    if (Kind() == EventModelType::CraftEvent)
        CraftLog = std::make_shared<EventCraftLog>(_eventId);
}

Event::~Event() = default;

const EventBackendConfig* Event::Config() const
{
    return Data() ? Data()->Config.get() : nullptr;
}

// Comes from the backend configuration and not from the registry key, so it is 0 when the
// configuration is missing even though _eventId is set.
int Event::Id() const
{
    const EventBackendConfig* config = Config();
    return config ? config->EventId : 0;
}

std::string Event::Name() const
{
    return Data() ? Data()->GetTitle() : std::string();
}

EventModelType Event::Kind() const
{
    const EventBackendConfig* config = Config();
    return config ? config->EventModelType : EventModelType::Unknown;
}

std::string Event::GetIcon() const
{
    return Data() ? Data()->EventImageSprite : std::string();
}

bool Event::IsDailyQuestMilestoneCollectable() const
{
    const EventBackendConfig* config = Config();
    return config && config->IsDailyQuestMilestoneCollectable;
}

std::shared_ptr<CalendarEvent> Event::CalendarEvent()
{
    if (!Config())
        return nullptr;
    const int id = Id();
    // The cached entry is reused only while its id still matches. A null result is not remembered
    // as an answer: the next call asks the calendar again.
    if (_calendarEvent && _calendarEvent->Id() == id)
        return _calendarEvent;
    _calendarEvent = _registry.NewEventsCalendar.GetEvent(id);
    return _calendarEvent;
}

bool Event::IsActive()
{
    std::shared_ptr<QuorlinLogic::CalendarEvent> entry = CalendarEvent();
    return entry && entry->IsActive();
}

std::string Event::GetTimerText()
{
    std::shared_ptr<QuorlinLogic::CalendarEvent> entry = CalendarEvent();
    if (entry) {
        const std::string clock = IconStringGetter::GetIcon(TextIcon::Clock);
        // The start is tested before the end, because an upcoming event has time left on both.
        // With 120 seconds to the start and 3720 to the end, the text counts down the 120.
        if (const int toStart = entry->SecondsToStart(); toStart > 0)
            return Harrowby::LanguageDictionary::Get(
                "EVENT_STARTS_IN_NEW", {clock, Harrowby::StringFormatter::TimeWithSymbols(toStart)});
        if (const int toEnd = entry->SecondsToEnd(); toEnd > 0)
            return Harrowby::LanguageDictionary::Get(
                "EVENT_ENDS_IN_NEW", {clock, Harrowby::StringFormatter::TimeWithSymbols(toEnd)});
    }
    return Harrowby::LanguageDictionary::Get("EVENT_FINISHED");
}

// Looks up by the registry key, so it also works for an event without a backend configuration.
std::shared_ptr<EventProgress> Event::Progress() const
{
    return _registry.EventsProgress.GetById(_eventId);
}

// Shared first-use construction of the kind objects. An event of another kind gets null and leaves
// the cache empty. Once made, the object is returned without checking the kind again, so later
// calls ignore the settings argument. The object receives the registry key, and settings may be
// null if the configuration has none for its kind.
template <class TObject, class TSettings>
std::shared_ptr<TObject> Event::KindObject(
    std::optional<std::shared_ptr<TObject>>& cache, EventModelType kind, const std::shared_ptr<TSettings>& settings)
{
    if (!cache) {
        if (Config() && Kind() == kind)
            cache = std::make_shared<TObject>(_eventId, settings);
        else
            return nullptr;
    }
    return *cache;
}

std::shared_ptr<SpinEvent> Event::Spin()
{
    // The argument is evaluated before KindObject can test the configuration, so the null check is
    // needed here and in the sibling accessors.
    return KindObject(_spin, EventModelType::SpinEvent, Config() ? Config()->SpinConfig : nullptr);
}

std::shared_ptr<CardGame> Event::CardGame()
{
    return KindObject(_cardGame, EventModelType::CardsEvent, Config() ? Config()->CardsConfig : nullptr);
}

std::shared_ptr<EventCrafts> Event::Crafts()
{
    return KindObject(_crafts, EventModelType::CraftEvent, Config() ? Config()->CraftConfig : nullptr);
}

std::shared_ptr<EventMinigame> Event::MiniGame()
{
    return KindObject(_minigame, EventModelType::MiniGame, Config() ? Config()->MiniGameConfig : nullptr);
}

std::shared_ptr<EventShop> Event::Shop()
{
    return KindObject(_shop, EventModelType::Shop, Config() ? Config()->ShopConfig : nullptr);
}

std::shared_ptr<ExperienceEvent> Event::ExperienceEvent()
{
    return KindObject(_eventExperienceBooster, EventModelType::ExperienceBooster,
        Config() ? Config()->ExperienceBoosterBackendConfig : nullptr);
}

// Asking this builds and caches the booster object when the event is of that kind.
bool Event::IsExpBoosterConfig()
{
    return ExperienceEvent() != nullptr;
}

// Null means the event is not quest-collectable; an empty list means it is, but no quest could be
// built. The pointer refers to the event's own cache, so it is valid no longer than the event.
const Event::QuestList* Event::Quests()
{
    const EventBackendConfig* config = Config();
    if (!config || !config->IsQuestCollectable)
        return nullptr;
    if (!_quests) {
        // The list is created before it is filled, so an empty result is kept too and not built
        // again.
        _quests.emplace();
        const EventsMainConfig* catalogue = _registry.Configuration();
        if (config->EventQuestsBackendConfig && catalogue) {
            _quests->reserve(config->EventQuestsBackendConfig->Quests.size());
            for (const EventQuestBackendConfig& quest : config->EventQuestsBackendConfig->Quests)
                if (std::shared_ptr<EventQuestModel> definition = catalogue->Quests.Get(quest.Quest))
                    _quests->push_back(std::make_shared<EventQuest>(_eventId, std::move(definition), _registry));
        }
    }
    return &*_quests;
}

// Adds to the caller's list without clearing it, so one list can gather the quests of several
// events. Claimed and unlocked states are read on each call, so the result follows progress
// although the quest objects are cached.
void Event::AppendActiveQuests(QuestList& quests)
{
    const QuestList* all = Quests();
    if (!all)
        return;
    for (const std::shared_ptr<EventQuest>& quest : *all)
        if (!quest->IsClaimed() && quest->IsUnlocked())
            quests.push_back(quest);
}

Event::QuestList Event::ActiveQuests()
{
    QuestList quests;
    AppendActiveQuests(quests);
    return quests;
}

// Searches the event's own configuration and takes the first entry with the id, so a quest the
// catalogue lacks can still have a reward here. The error is logged only when the event has quests
// but none matches.
std::shared_ptr<BackendReward> Event::GetQuestReward(int id) const
{
    const EventBackendConfig* config = Config();
    if (!config || !config->IsQuestCollectable || !config->EventQuestsBackendConfig
        || config->EventQuestsBackendConfig->Quests.empty())
        return nullptr;
    for (const EventQuestBackendConfig& quest : config->EventQuestsBackendConfig->Quests)
        if (quest.Quest == id)
            return std::make_shared<BackendReward>(quest.Reward);
    LogicLog::Error("Didn't found reward for event quest with id: " + std::to_string(id));
    return nullptr;
}

int Event::CollectingItemTemplateId() const
{
    const EventBackendConfig* config = Config();
    // Data() needs no check of its own, since a non-null config was reached through it.
    return config && config->IsWorldCollectable ? Data()->IdOfWorldCollectableTemplate : 0;
}

std::shared_ptr<Item> Event::WorldCollectableItem()
{
    const EventBackendConfig* config = Config();
    if (!config)
        return nullptr;
    // The outer optional records that creation was tried, so a null item is remembered and not
    // requested again.
    if (!_worldCollectableItem) {
        const ItemAmountModel& collectable = config->WorldCollectableConfig.CollectableItem;
        _worldCollectableItem = Item::Create(collectable.Amount, collectable.TemplateId);
    }
    return *_worldCollectableItem;
}

bool Event::CollectWorldItem()
{
    const EventBackendConfig* config = Config();
    if (!config || !config->IsWorldCollectable)
        return false;
    const ItemAmountModel& collectable = config->WorldCollectableConfig.CollectableItem;
    // The item is shown as claimed at once; the server's answer grants it.
    if (std::shared_ptr<Item> item = Item::Create(collectable.Amount, collectable.TemplateId))
        GameManager::EventManager().OnItemClaimed.Invoke(item.get(), item->Amount());
    // The report is sent even when no item could be created for the claim notice. No callback is
    // passed, so the true returned below says nothing about the server's answer.
    EventRequests::ReportEventItemCollection(Id(), nullptr);
    return true;
}

} // namespace QuorlinLogic
