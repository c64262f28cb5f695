#include "client/shell/EventCommands.hpp"

#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/NewEventsCalendar.hpp"

namespace Velmora::EventCommands {
namespace {

using QuorlinLogic::GameManager;

bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> ClaimQuest(const std::vector<std::string>& words)
{
    int eventId = 0;
    int questId = 0;
    if (words.size() != 3 || !ParseId(words[1], eventId) || !ParseId(words[2], questId))
        return "usage: event-quest-claim EVENT QUEST";
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(eventId, false);
    if (!event)
        return "there is no event " + words[1];
    std::shared_ptr<QuorlinLogic::EventQuest> quest;
    if (const auto* quests = event->Quests())
        for (const auto& candidate : *quests)
            if (candidate->Id() == questId)
                quest = candidate;
    if (!quest)
        return "event " + words[1] + " has no quest " + words[2];
    if (quest->IsClaimed())
        return "quest " + words[2] + " is claimed already";
    if (!quest->IsUnlocked())
        return "quest " + words[2] + " is locked";
    if (!quest->Claim())
        return std::string("another quest claim is under way");
    return std::string();
}

std::optional<std::string> Collect(const std::vector<std::string>& words)
{
    int eventId = 0;
    if (words.size() != 2 || !ParseId(words[1], eventId))
        return "usage: event-collect EVENT";
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(eventId, false);
    if (!event)
        return "there is no event " + words[1];
    if (!event->CollectWorldItem())
        return "event " + words[1] + " has nothing to collect in the world";
    return std::string();
}

} // namespace

std::optional<std::string> Execute(const std::vector<std::string>& words)
{
    if (words.empty())
        return std::nullopt;
    if (words[0] == "event-quest-claim")
        return ClaimQuest(words);
    if (words[0] == "event-collect")
        return Collect(words);
    return std::nullopt;
}

void Capture(GameState& state)
{
    QuorlinLogic::NewEvents& events = GameManager::Backend().NewEvents();
    for (const auto& entry : events.NewEventsCalendar.Events())
        state.Events.push_back({entry->Id(), entry->IsActive(), entry->SecondsToStart(), entry->SecondsToEnd()});
    for (const auto& quest : events.GetQuests())
        if (quest->IsAbleToBeClaimed())
            state.ClaimableEventQuests.push_back({quest->EventId(), quest->Id()});
}

} // namespace Velmora::EventCommands
