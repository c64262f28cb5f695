#pragma once
// The mini game of a mini-game event, over the event's mini-game settings: a play costs the try
// price in server items, the score is reported to the server (which caps it at PointsLimit), and
// a retry can be bought with gems, spent only after the server's success. Main thread only.
#include <functional>
#include <memory>

#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class EventMinigameProgress;
class ServerItem;

class EventMinigame : public EventKindObject<EventMinigameConfig> {
public:
    // A price of at least this many gems asks the player first.
    static constexpr int CONFIRM_RETRY_FROM_GEMS = 500;

    using EventKindObject::EventKindObject;

    // The event's mini-game progress; none without events progress or the event's record.
    std::shared_ptr<EventMinigameProgress> Progress() const;
    int PointsLimit() const { return Data() ? Data()->PointsLimit : 0; }
    // The price of one play, made at its first use while logged in.
    std::shared_ptr<ServerItem> Price();
    std::shared_ptr<ServerItem> Token() const;
    // GemsPrices at the retries bought so far, held to the list, truncated; 0 with an error line
    // for an empty list.
    int CurrentGemsPrice() const;
    // The server inventory holds the price ("NOT_ENOUGH_ITEM_ALERT" when not).
    bool IsAbleToPlay();

    // Reports a finished game (counted blocker until the answer); the callback always runs, with
    // whether the status was 200.
    void RegisterGameFinished(int score, bool video, std::function<void(bool)> callback);
    // Buys a retry with gems: refused when short; from 500 gems the player is asked first
    // ("CONFIRM_EVENT_GAME_RETRY"), and a no ends it.
    void TryForGems(std::function<void(bool)> callback);
    // Sends the retry; the price is spent from the gems on a 200.
    void Retry(double price, std::function<void(bool)> callback);

private:
    std::shared_ptr<ServerItem> _price;
};

} // namespace QuorlinLogic
