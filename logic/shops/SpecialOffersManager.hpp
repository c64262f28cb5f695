#pragma once
// The store special offers of the client's offers configuration (InApps) and their rotation: one
// offer at a time is put on show for NetworkConfig::SpecialOfferValidityTime, picked at random
// among those the player may see, and the next comes MinTimeBetweenSpecialOffers after the
// previous was picked, at the next of the subscribed logic events. Offers marked as not rotated
// are opened only from their own places. Several store products can stand behind one offer as a
// price ladder: every purchase moves the player one step up, the last step repeating.
//
// A bought offer grants its local items here; its server items are granted by the server on the
// report that carries the purchase's store transaction id.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct SpecialOfferModel {
    int Id = 0;
    int TemplateGraphicId = 0;
    bool IsOneTimeOnly = false; // shown automatically at most once
    std::string DevName;
    std::string ProductId; // store product id of a single-price offer
    bool IsNotAbleToBeDisplayedAutomaticaly = false; // never rotated
    bool HasMultiplePrices = false; // sold along ProductIds
    std::string AdditionalTextTag;
    std::shared_ptr<Requirements> ShowRequirement = std::make_shared<Requirements>();
    std::shared_ptr<QuorlinLogic::RewardModel> RewardModel;
    std::vector<std::string> ProductIds; // the price ladder, in step order
    std::vector<std::string> AdditionalTags; // per step; may be shorter than ProductIds

    HARROWBY_JSON_FIELDS(Id, TemplateGraphicId, IsOneTimeOnly, DevName, ProductId, IsNotAbleToBeDisplayedAutomaticaly,
        HasMultiplePrices, AdditionalTextTag, ShowRequirement, RewardModel, ProductIds, AdditionalTags);
};

struct SpecialOffersConfiguration {
    std::vector<std::shared_ptr<SpecialOfferModel>> SpecialOffers;

    HARROWBY_JSON_FIELDS(SpecialOffers);
};

class SpecialOffer : public Harrowby::Networking::DataObject<const SpecialOfferModel> {
public:
    // An offer id plus this is the id of the bought offer.
    static constexpr int BOUGHT_OFFER_ID_OFFSET = 1000000;

    explicit SpecialOffer(std::shared_ptr<const SpecialOfferModel> model);

    int Id() const { return Data() ? Data()->Id : 0; }
    bool IsOneTimeOnly() const { return Data() && Data()->IsOneTimeOnly; }
    bool IsNotAbleToBeDisplayedAutomaticaly() const { return Data() && Data()->IsNotAbleToBeDisplayedAutomaticaly; }
    bool HasMultiplePrices() const { return Data() && Data()->HasMultiplePrices; }
    const std::shared_ptr<Reward>& ToBuy() const { return _toBuy; }

    // The player's step on the ladder (0 when none).
    int OfferPriceIndex() const;
    // The step clamped to the ladder; none ("Product Id not setup") without a ladder.
    std::optional<int> GetProductIndex() const;
    // ProductId of a single-price offer, else the ladder's product at the current step (empty
    // without a ladder).
    std::string GetProductId() const;
    std::string GetAdditionalTag() const;
    // Rotated automatically, not a one-time offer already seen, not the last offer, unlocked.
    bool IsAbleToBeDisplayed() const;
    // A new reward with a copy of the offer's items; none without a reward.
    std::shared_ptr<Reward> GetThingsToBuy() const;
    int BoughtSpecialOfferId() const { return Id() + BOUGHT_OFFER_ID_OFFSET; }

    // Buys the offer through Shop::Buy. On success: grants the local items, reports the purchase
    // to the server with its transaction id, moves the ladder one step, ends an automatically
    // rotated offer, sends the analytics and raises OnSpecialOfferBougtht, then `result(true)`.
    void Buy(std::function<void(bool)> result);

private:
    std::shared_ptr<Reward> _toBuy;
};

class SpecialOffersManager : public Harrowby::Networking::DataObject<const SpecialOffersConfiguration> {
public:
    SpecialOffersManager();

    // One offer per configured record; empty without a configuration.
    const std::vector<std::shared_ptr<SpecialOffer>>& Offers();

    int GetCurrentId() const;
    double LastDisplay() const;
    int GetSecondsLeftTillEndOfOffer() const;
    int GetSecondsLeftTillNextOffer() const;
    // A new offer over the configured record; an offer without a record (a warning) when unknown.
    std::shared_ptr<SpecialOffer> GetOfferById(int id) const;
    // The offer on show; none once its time is over or it was bought.
    std::shared_ptr<SpecialOffer> GetCurrentOffer() const;
    std::shared_ptr<SpecialOffer> GetGuildPartyOffer() const;
    std::shared_ptr<SpecialOffer> GetMineOffer() const;
    std::shared_ptr<SpecialOffer> GetEnhanceOffer() const;
    std::shared_ptr<SpecialOffer> GetAdSkippersOffer() const;

    // The rotation. Tick: once the pause is over, clears the bought flag and rotates. TryDisplay:
    // shows the offer on show again while it runs unbought, else ticks when the pause is over.
    void Tick();
    void TryDisplay();
    void DisplaySpecialOfferIfAvailable();
    void JustDisplay(int offerId);
    // Debug commands.
    void DisplaySpecialOffer(int id);
    void TestSpecialOffer();

    // Replaces the random source of the rotation's pick; none restores the process generator.
    static void SetRandomSource(std::function<std::int64_t(std::int64_t, std::int64_t)> source);

protected:
    void OnDataRefreshed() override;

private:
    std::vector<std::shared_ptr<SpecialOffer>> _offers;
    bool _offersMade = false;
};

} // namespace QuorlinLogic
