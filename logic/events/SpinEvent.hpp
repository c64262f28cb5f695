#pragma once
// The spin wheel of a spin event, over the event's spin settings. The server draws every spin; the
// wheel's price items and token are built against the logged-in user's server inventory (none
// while nobody is logged in), and premium currency paid for a spin is spent only after the
// server's success. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class EventProgress;
class Item;
class ServerItem;

class SpinEvent : public EventKindObject<SpinEventBackendConfig> {
public:
    // Whether the spins went through, and then the server's result indexes into Rewards.
    using SpinCallback = std::function<void(bool ok, std::optional<std::vector<int>> resultIndexes)>;

    using EventKindObject::EventKindObject;

    // The event's progress; none when the server sent none for it.
    std::shared_ptr<EventProgress> Progress() const;
    // The wheel's items in wheel order, made once.
    const std::vector<std::shared_ptr<Item>>& Rewards();
    // What a watched video grants, made once (none without one).
    const std::shared_ptr<Item>& VideoReward();
    // The price of one and of ten spins in server items, made at their first use while logged in.
    std::shared_ptr<ServerItem> TryPrice();
    std::shared_ptr<ServerItem> TryPriceX10();
    // The token with the owned amount; none, with an error line, without a user, inventory or item.
    std::shared_ptr<ServerItem> Token() const;

    // The premium price of the next spin bought with gems: GemPrices at the spins bought so far,
    // held to the list. 0 with an error line for an empty list.
    double CurrentGemsPrice() const;
    // The progress exists and fewer spins were bought with gems than GemPrices lists; otherwise
    // "EVENT_ACTIONS_FOR_GEM_LIMIT" when notified.
    bool IsAvaiableForGems(bool notifyAlert) const;
    // IsAvaiableForGems and the gems hold CurrentGemsPrice ("NOT_ENOUGH_GEMS_ALERT" when short and
    // notified).
    bool CanBeSpinnedForGems(bool notifyAlert) const;
    // Seconds left on the server clock until the video reward can be taken again.
    int VideoCooldown() const;
    int GetVideoCooldown() const { return VideoCooldown(); }

    // One or ten spins, paid with the price item (tokens) or, with `isForGems`, with gems (sent
    // only when CanBeSpinnedForGems(true) holds). The callback gets the result indexes on a 200.
    void SpinWheel(SpinCallback callback, bool isForGems, bool is10x);
    // Why SpinWheel would send nothing: logged out (its alert), no price item (silent), for gems
    // the gem limit ("EVENT_ACTIONS_FOR_GEM_LIMIT") or the gems short (their not-enough alert),
    // else the tokens short (silent).
    Refused SpinRefusal(bool isForGems, bool is10x);
    // Claims the wheel item at a result index; any other index does nothing.
    void ReciveRandomizedItem(int index);
    // Asks the server for the video reward after a watched video.
    void GetVideoReward(bool isVideoWatched);

private:
    std::shared_ptr<ServerItem> _price;
    std::optional<std::vector<std::shared_ptr<Item>>> _rewards;
    std::optional<std::shared_ptr<Item>> _videoReward;
    std::shared_ptr<ServerItem> _priceX10;
};

} // namespace QuorlinLogic
