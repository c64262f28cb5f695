#pragma once
// A free gift template of the game data ("GiftTemplates"): the items offered and, optionally, some
// seconds of the current Jules income. The reward is prepared on first need (so the Jules amount is
// fixed when the gift is first shown) and dropped when the gift is claimed: claiming the same gift
// again prepares and grants a new reward. The claim callback runs on the first claim only.
#include <functional>
#include <memory>

#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Gift {
public:
    virtual ~Gift() = default;

    // The prepared reward; made on first need, dropped when claimed. Run-time state: not saved
    // (nor read from a save), so its Jules are never lost or granted from an old save.
    std::shared_ptr<Reward> CachedReward;
    int Id = 0;
    std::shared_ptr<Reward> OfferedItems;
    bool IsContainingBasicCurrency = false; // the gift also gives Jules
    int SecondsOfIncomeToAdd = 0; // the Jules given are this many seconds of the Jules income
    bool IsAvailableX5 = false; // the client may offer a five-fold claim for a rewarded video
    std::shared_ptr<Requirements> Requirement; // may be none

    HARROWBY_JSON_FIELDS(Id, OfferedItems, IsContainingBasicCurrency, SecondsOfIncomeToAdd, IsAvailableX5, Requirement);

    // True without a requirement, else whether it is unlocked.
    virtual bool IsAbleToBeOffered() const;
    // Claims the prepared reward (marking it claimed), raises OnIncomeModifiersChanged and
    // OnCurrencyChanged, drops the prepared reward and runs the claim callback once.
    virtual void Claim();
    // The same, every item five times and the reward not marked claimed.
    virtual void ClaimX5();

    // The prepared reward: the offered items (a copy of their map) and, with
    // IsContainingBasicCurrency, Jules of SecondsOfIncomeToAdd seconds of the Jules income per
    // second with modifiers. Made once and kept until claimed.
    std::shared_ptr<Reward> GetPreparedItems();
    void SetOnClaim(std::function<void()> onClaim) { _onClaim = std::move(onClaim); }
    // Ends an offer without a claim: the claim callback and the prepared reward are dropped.
    void Withdraw()
    {
        _onClaim = nullptr;
        CachedReward.reset();
    }
    // Takes Id, IsContainingBasicCurrency, SecondsOfIncomeToAdd and the offered items of the model;
    // IsAvailableX5 and Requirement keep their values. Nothing for none.
    void UpdateModel(const Gift* model);

protected:
    void ClaimPrepared(bool dontMarkAsClaimed, int mod);

    std::function<void()> _onClaim;
};

} // namespace QuorlinLogic
