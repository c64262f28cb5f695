/*
 * Carries out the typed commands on timed events and fills in the events part of the state. Each
 * command checks its words, looks up the event and then the part it needs (quest, wheel, card
 * board or mini game), and returns a message at the first check that fails. For Spin, Cards and
 * MiniGame an empty text only means that the request was handed on; the result follows as a line
 * through Print. Cards and MiniGame read the command's name from words[0], so the list must not be
 * empty.
 */
#include "client/shell/EventCommands.hpp"

#include <charconv>
#include <deque>
#include <memory>

#include "client/shell/GameState.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"

namespace Velmora::EventCommands {
namespace {

using QuorlinLogic::GameManager;

// Accepts a text only when the whole of it is one decimal number that fits an int: "12" and "-3"
// pass, while "12x", " 12", "+12", an empty text and a number out of range are refused. A refused
// text can still have changed value ("12x" leaves 12 in it), so callers must not use it after
// false.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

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
    // An event may have no quest list at all, which ends in the same answer as an unknown quest
    // id. The search does not stop at a match, so of two quests with one id the last would be
    // taken.
    if (const auto* quests = event->Quests())
        for (const auto& candidate : *quests)
            if (candidate->Id() == questId)
                quest = candidate;
    if (!quest)
        return "event " + words[1] + " has no quest " + words[2];
    // Claimed and locked quests are told apart before Claim is tried, so that a false from Claim
    // is left to mean that another claim is running.
    if (quest->IsClaimed())
        return "quest " + words[2] + " is claimed already";
    if (!quest->IsUnlocked())
        return "quest " + words[2] + " is locked";
    if (!quest->Claim())
        return std::string("another quest claim is under way");
    return std::string();
}

// Takes no Print because CollectWorldItem answers at once: the returned text is the whole result.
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

namespace {

// Writes why only when it returns null, so callers can pass it on as their own answer. The parsed
// number is left in eventId for a caller that must find the event again later, as Spin does.
std::shared_ptr<QuorlinLogic::Event> EventOf(const std::string& id, int& eventId, std::string& why)
{
    if (!ParseId(id, eventId)) {
        why = "the event must be a whole number";
        return nullptr;
    }
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(eventId, false);
    if (!event)
        why = "there is no event " + id;
    return event;
}

// The event text may hold more than one word: "card" with "12 3" and true gives "card 12 3 true".
std::string Outcome(const std::string& command, const std::string& event, bool ok)
{
    return command + " " + event + (ok ? " true" : " false");
}

} // namespace

std::optional<std::string> Spin(const std::vector<std::string>& words, const Print& print)
{
    bool gems = false;
    bool ten = false;
    // The options start at the third word and may come in either order. A list of fewer than three
    // words skips this loop, and the size check after it still comes before words[1] is read.
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "gems")
            gems = true;
        else if (words[i] == "x10")
            ten = true;
        else
            return std::string("usage: spin EVENT [gems] [x10]");
    }
    if (words.size() < 2)
        return std::string("usage: spin EVENT [gems] [x10]");
    int eventId = 0;
    std::string why;
    std::shared_ptr<QuorlinLogic::Event> event = EventOf(words[1], eventId, why);
    if (!event)
        return why;
    if (!event->Spin())
        return "event " + words[1] + " has no wheel";
    // The answer can arrive after words is gone, so the callback holds its own copies of the text
    // and the number, and finds the event again instead of keeping it.
    const std::string id = words[1];
    event->Spin()->SpinWheel(
        [print, id, eventId](bool ok, std::optional<std::vector<int>> indexes) {
            std::string line = Outcome("spin", id, ok);
            // For event 12, results 4, 0 and 7 print "spin 12 true 4 0 7" and are claimed as 7, 0,
            // 4. If the event or its wheel is gone by then, the line is still printed but nothing
            // is claimed.
            if (ok && indexes) {
                for (int index : *indexes)
                    line += " " + std::to_string(index);
                // The wheel claims its results from the last to the first.
                std::shared_ptr<QuorlinLogic::Event> current
                    = GameManager::Backend().NewEvents().GetEventById(eventId, false);
                if (current && current->Spin())
                    for (auto index = indexes->rbegin(); index != indexes->rend(); ++index)
                        current->Spin()->ReciveRandomizedItem(*index);
            }
            print(line);
        },
        gems, ten);
    return std::string();
}

std::optional<std::string> Cards(const std::vector<std::string>& words, const Print& print)
{
    // One function serves two commands: a first word other than "card-reset" is handled as "card".
    const bool reset = words[0] == "card-reset";
    int cardId = 0;
    // A reset has no card word, so words[2] is not touched and cardId stays 0, unread.
    if (words.size() != (reset ? 2u : 3u) || (!reset && !ParseId(words[2], cardId)))
        return std::string(reset ? "usage: card-reset EVENT" : "usage: card EVENT CARD");
    int eventId = 0;
    std::string why;
    std::shared_ptr<QuorlinLogic::Event> event = EventOf(words[1], eventId, why);
    if (!event)
        return why;
    std::shared_ptr<QuorlinLogic::CardGame> cards = event->CardGame();
    if (!cards)
        return "event " + words[1] + " has no card board";
    if (reset) {
        cards->ResetBoard([print, id = words[1]](bool ok) { print(Outcome("card-reset", id, ok)); });
        return std::string();
    }
    std::shared_ptr<QuorlinLogic::Card> card = cards->GetCardById(cardId);
    if (!card)
        return "event " + words[1] + " has no card " + words[2];
    // The card's item, claimed locally once the reveal is paid, as the card board does when the
    // card has turned (taken now: the last card of a board makes the server deal a new one).
    const QuorlinLogic::ItemAmountModel* gives = card->Item();
    std::shared_ptr<QuorlinLogic::Item> item
        = gives ? QuorlinLogic::Item::Create(gives->Amount, gives->TemplateId) : nullptr;
    // A card that gives nothing leaves item null, and a true answer is then only printed.
    card->Choose([print, item, id = words[1] + " " + words[2]](bool ok) {
        if (ok && item)
            QuorlinLogic::Reward::ClaimItem(item, 1, false);
        print(Outcome("card", id, ok));
    });
    return std::string();
}

std::optional<std::string> MiniGame(const std::vector<std::string>& words, const Print& print)
{
    const bool retry = words[0] == "minigame-retry";
    int score = 0;
    const bool doubled = !retry && words.size() == 4 && words[3] == "double";
    // "minigame-score 12 300" and "minigame-score 12 300 double" pass; a fourth word other than
    // "double", a fifth word or a negative score brings up the usage. A retry has no score, so
    // only its word count is tested.
    if (retry ? words.size() != 2
              : (words.size() < 3 || words.size() > 4 || (words.size() == 4 && !doubled) || !ParseId(words[2], score)
                  || score < 0))
        return std::string(retry ? "usage: minigame-retry EVENT" : "usage: minigame-score EVENT SCORE [double]");
    int eventId = 0;
    std::string why;
    std::shared_ptr<QuorlinLogic::Event> event = EventOf(words[1], eventId, why);
    if (!event)
        return why;
    std::shared_ptr<QuorlinLogic::EventMinigame> game = event->MiniGame();
    if (!game)
        return "event " + words[1] + " has no mini game";
    auto printOutcome = [print, command = words[0], id = words[1]](bool ok) { print(Outcome(command, id, ok)); };
    if (retry)
        game->TryForGems(printOutcome);
    else
        game->RegisterGameFinished(score, doubled, printOutcome);
    return std::string();
}

// Appends to both lists without emptying them, so filling the same state twice would list the
// entries twice.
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
