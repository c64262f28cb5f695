/*
 * Runs a rotation of real-money offers: one is shown for a validity time, and the next may be
 * drawn once a pause, counted from the same start, has passed. The current id, the start time and
 * the bought flag live in the Player, so SpecialOffer objects are light wrappers around a model
 * and can be made anew for a query. Game events lead to Tick or TryDisplay, which draw an offer or
 * show the running one again. A purchase goes through the shop gate, and buying an offer of the
 * rotation ends the running one.
 */
#include "logic/shops/SpecialOffersManager.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/IAnalizer.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/BackendInventoryManager.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/LootRandom.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic {
namespace {

constexpr const char* AD_SKIPPERS_OFFER_KEY = "ad_skippers_offer_id";
constexpr int AD_SKIPPERS_OFFER_DEFAULT = 46;

// How long a drawn offer stays on sale. The default of NetworkConfig applies while there is no
// network configuration.
double ValidityTime()
{
    std::shared_ptr<NetworkConfig> network = GameManager::Backend().NetworkConfiguration();
    return network ? network->SpecialOfferValidityTime : NetworkConfig().SpecialOfferValidityTime;
}

// The wait between the starts of two offers, not from the end of one to the start of the next.
double PauseTime()
{
    std::shared_ptr<NetworkConfig> network = GameManager::Backend().NetworkConfiguration();
    return network ? network->MinTimeBetweenSpecialOffers : NetworkConfig().MinTimeBetweenSpecialOffers;
}

// The replacement for the random draw, shared by all managers. It is empty unless SetRandomSource
// filled it, and LootRandom is used then.
std::function<std::int64_t(std::int64_t, std::int64_t)>& RotationRandom()
{
    static std::function<std::int64_t(std::int64_t, std::int64_t)> source;
    return source;
}

} // namespace

// One offer.

SpecialOffer::SpecialOffer(std::shared_ptr<const SpecialOfferModel> model)
    : DataObject(std::move(model))
{
    if (Data() && Data()->RewardModel)
        _toBuy = Reward::FromRewardModel(Data()->RewardModel);
}

int SpecialOffer::OfferPriceIndex() const
{
    Player* player = GameManager::Player();
    return player ? player->GetOfferPriceIndex(Id()) : 0;
}

// The player's price index is limited to the list: with three product ids, an index of 5 gives 2
// and a negative one gives 0. An empty list has no valid index, and returning early also keeps the
// clamp's upper bound from being -1.
std::optional<int> SpecialOffer::GetProductIndex() const
{
    if (!Data() || Data()->ProductIds.empty()) {
        Harrowby::Log::Error("Product Id not setup");
        return std::nullopt;
    }
    return std::clamp(OfferPriceIndex(), 0, static_cast<int>(Data()->ProductIds.size()) - 1);
}

// Empty without a model or a usable price; the shop then answers the purchase with false.
std::string SpecialOffer::GetProductId() const
{
    if (!Data())
        return std::string();
    if (!Data()->HasMultiplePrices)
        return Data()->ProductId;
    std::optional<int> index = GetProductIndex();
    return index ? Data()->ProductIds[static_cast<std::size_t>(*index)] : std::string();
}

std::string SpecialOffer::GetAdditionalTag() const
{
    if (!Data())
        return std::string();
    if (Data()->HasMultiplePrices) {
        std::optional<int> index = GetProductIndex();
        // The tags are a separate list and may be shorter than the product ids, so a price without
        // a tag gives an empty text.
        if (index && *index < static_cast<int>(Data()->AdditionalTags.size()))
            return Data()->AdditionalTags[static_cast<std::size_t>(*index)];
        return std::string();
    }
    return Data()->AdditionalTextTag;
}

bool SpecialOffer::IsAbleToBeDisplayed() const
{
    if (!Data() || Data()->IsNotAbleToBeDisplayedAutomaticaly)
        return false;
    Player* player = GameManager::Player();
    if (!player)
        return false;
    if (Data()->IsOneTimeOnly && player->HadSeenOffer(Id()))
        return false;
    // Keeps the rotation from drawing the same offer twice in a row. If it is the only one left,
    // nothing is drawn.
    if (Id() == player->LastSpecialOfferId)
        return false;
    return !Data()->ShowRequirement || Data()->ShowRequirement->IsUnlocked();
}

// Hands out a new Reward filled from the stored one, so claiming or changing it does not work on
// this offer's own object.
std::shared_ptr<Reward> SpecialOffer::GetThingsToBuy() const
{
    if (!_toBuy)
        return nullptr;
    auto copy = std::make_shared<Reward>();
    copy->UpdateModel(*_toBuy);
    return copy;
}

// Unlike ShopProduct::Buy, the completion grants the reward and does its bookkeeping first and
// tells the caller last. It captures values instead of this, because the offer may be a temporary
// wrapper from GetOfferById that is gone when the store answers.
void SpecialOffer::Buy(std::function<void(bool)> result)
{
    if (!result) {
        LogicLog::Error("Given result action is null");
        return;
    }
    std::shared_ptr<Reward> things = GetThingsToBuy();
    if (!things) {
        LogicLog::Error("Can't buy product things to buy are null");
        result(false);
        return;
    }
    const int id = Id();
    // The last valid price index, passed on to the player when the offer is bought. Things to buy
    // exist only with a model, so Data() can be used here.
    const int last = HasMultiplePrices() ? static_cast<int>(Data()->ProductIds.size()) - 1 : 0;
    // Offers that are not displayed automatically stand outside the rotation. Buying one must not
    // set the bought flag, which would end an unrelated offer that is still running.
    const bool rotated = !IsNotAbleToBeDisplayedAutomaticaly();
    GameManager::Shop().BuyWithTransaction(
        GetProductId(),
        [id, last, rotated, things, result = std::move(result)](bool bought, const std::string& transactionId) {
            if (!bought) {
                result(false);
                return;
            }
            things->Claim(true, 1, false);
            GameManager::Backend().BackendInventoryManager().ClaimSpecialOffer(id, transactionId);
            EventManager& events = GameManager::EventManager();
            if (Player* player = GameManager::Player()) {
                player->RegisterOfferBought(id, std::max(last, 0));
                if (rotated)
                    player->SpecialOfferIsBought = true;
            }
            // Sent after the bought flag is set, so a listener that asks for the current offer
            // already gets none.
            if (rotated)
                events.SpecialOfferEnded.Invoke();
            Harrowby::IAnalizer* analytics = GameManager::Analizer();
            const QuorlinLogic::Config* config = GameManager::Config();
            if (analytics && config && id == config->GuildPartySpecialOfferId)
                analytics->SendEvent("GuildPartyPackageBought", std::map<std::string, Harrowby::AnalyticsValue>{});
            if (analytics)
                analytics->SendEvent("BoughtSpecialOffer",
                    std::map<std::string, Harrowby::AnalyticsValue>{{"OfferId", static_cast<std::int64_t>(id)}});
            events.OnSpecialOfferBougtht.Invoke();
            result(true);
        },
        Shop::Payload(id));
}

// The manager.

SpecialOffersManager::SpecialOffersManager()
    : DataObject(nullptr, true)
{ }

// Removing before adding keeps one subscription per event however often the data is refreshed;
// otherwise one event would run Tick several times. The wrappers are dropped because they hold the
// old models, and Offers() makes them again on demand.
void SpecialOffersManager::OnDataRefreshed()
{
    EventManager& events = GameManager::EventManager();
    for (auto* tick : {&events.OnAchievementClaimed, &events.OnBigBangDone, &events.OnAgeStateChanged,
             &events.OnQuestsStateChanged, &events.DailyTaskChanged}) {
        tick->Remove(this);
        tick->Add(this, [this] { Tick(); });
    }
    events.OnPassiveIncomeClaimed.Remove(this);
    events.OnPassiveIncomeClaimed.Add(this, [this] { TryDisplay(); });
    _offers.clear();
    _offersMade = false;
}

const std::vector<std::shared_ptr<SpecialOffer>>& SpecialOffersManager::Offers()
{
    // The flag, not an empty list, marks the work as done, so data without offers is not scanned
    // on each call. OnDataRefreshed resets it.
    if (!_offersMade) {
        _offersMade = true;
        if (Data())
            for (const auto& record : Data()->SpecialOffers)
                if (record)
                    _offers.push_back(std::make_shared<SpecialOffer>(record));
    }
    return _offers;
}

int SpecialOffersManager::GetCurrentId() const
{
    Player* player = GameManager::Player();
    return player ? player->LastSpecialOfferId : 0;
}

double SpecialOffersManager::LastDisplay() const
{
    Player* player = GameManager::Player();
    return player ? player->LastSpecialOfferDisplay : 0;
}

// A bought offer counts as over at once, even if its validity time is still running.
int SpecialOffersManager::GetSecondsLeftTillEndOfOffer() const
{
    Player* player = GameManager::Player();
    if (!player || player->SpecialOfferIsBought)
        return 0;
    return Timer::GetSecondsLeft(player->LastSpecialOfferDisplay + ValidityTime(), true);
}

// The bought flag plays no part here: buying early does not bring the next offer forward. With a
// validity of 100 seconds and a pause of 300, an offer bought after 20 seconds still leaves 280 to
// wait.
int SpecialOffersManager::GetSecondsLeftTillNextOffer() const
{
    return Timer::GetSecondsLeft(LastDisplay() + PauseTime(), true);
}

// Never returns null. An unknown id gives a wrapper without a model, which has no product id,
// cannot be displayed and answers a purchase with false.
std::shared_ptr<SpecialOffer> SpecialOffersManager::GetOfferById(int id) const
{
    if (Data()) {
        for (const auto& record : Data()->SpecialOffers)
            if (record && record->Id == id)
                return std::make_shared<SpecialOffer>(record);
    }
    LogicLog::Warning("Can't find special offer by id: " + std::to_string(id));
    return std::make_shared<SpecialOffer>(nullptr);
}

// Returns null when no offer is running, in contrast to GetOfferById.
std::shared_ptr<SpecialOffer> SpecialOffersManager::GetCurrentOffer() const
{
    if (GetSecondsLeftTillEndOfOffer() == 0)
        return nullptr;
    return GetOfferById(GetCurrentId());
}

std::shared_ptr<SpecialOffer> SpecialOffersManager::GetGuildPartyOffer() const
{
    const QuorlinLogic::Config* config = GameManager::Config();
    return GetOfferById(config ? config->GuildPartySpecialOfferId : QuorlinLogic::Config().GuildPartySpecialOfferId);
}

std::shared_ptr<SpecialOffer> SpecialOffersManager::GetMineOffer() const
{
    const QuorlinLogic::Config* config = GameManager::Config();
    return GetOfferById(config ? config->MineSpecialOfferId : QuorlinLogic::Config().MineSpecialOfferId);
}

std::shared_ptr<SpecialOffer> SpecialOffersManager::GetEnhanceOffer() const
{
    const QuorlinLogic::Config* config = GameManager::Config();
    return GetOfferById(config ? config->EnhanceSpecialOfferId : QuorlinLogic::Config().EnhanceSpecialOfferId);
}

std::shared_ptr<SpecialOffer> SpecialOffersManager::GetAdSkippersOffer() const
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    const double id = remote ? remote->GetNumber(AD_SKIPPERS_OFFER_KEY) : AD_SKIPPERS_OFFER_DEFAULT;
    // Converting a NaN or an out-of-range double to int is undefined, so a value that is not
    // finite falls back to the default and a finite one is limited to the int range first.
    // Fractions are cut: 46.9 gives 46.
    return GetOfferById(
        std::isfinite(id) ? static_cast<int>(std::clamp(id, -2147483648.0, 2147483647.0)) : AD_SKIPPERS_OFFER_DEFAULT);
}

void SpecialOffersManager::Tick()
{
    if (GetSecondsLeftTillNextOffer() != 0)
        return;
    // Cleared before the draw, since the flag belongs to the previous offer and would make the new
    // one count as over immediately.
    if (Player* player = GameManager::Player())
        player->SpecialOfferIsBought = false;
    DisplaySpecialOfferIfAvailable();
}

// Shows a running offer again without touching its start time, so its validity is not prolonged.
// Only when none is running and the pause has passed does it draw a new one.
void SpecialOffersManager::TryDisplay()
{
    Player* player = GameManager::Player();
    if (player && GetSecondsLeftTillEndOfOffer() > 0 && !player->SpecialOfferIsBought) {
        JustDisplay(player->LastSpecialOfferId);
        return;
    }
    if (GetSecondsLeftTillNextOffer() == 0)
        Tick();
}

void SpecialOffersManager::DisplaySpecialOfferIfAvailable()
{
    Player* player = GameManager::Player();
    if (!player)
        return;
    // The raw pointers are owned by the list behind Offers() and must not be used after a data
    // refresh clears it.
    std::vector<SpecialOffer*> candidates;
    for (const auto& offer : Offers())
        if (offer->IsAbleToBeDisplayed())
            candidates.push_back(offer.get());
    // The player's offer id and start time stay as they were, so the next Tick can try again
    // without a new pause.
    if (candidates.empty())
        return;
    const auto last = static_cast<std::int64_t>(candidates.size()) - 1;
    const auto& source = RotationRandom();
    std::int64_t index = source ? source(0, last) : LootRandom::Next(0, last);
    // A replaced source is not bound to the range it is given; with three candidates, a result of
    // 7 becomes 2.
    index = std::clamp<std::int64_t>(index, 0, last);
    SpecialOffer* chosen = candidates[static_cast<std::size_t>(index)];
    // The id and start time are stored before the event goes out, so listeners that ask for the
    // current offer get the new one. Both the validity time and the pause count from this moment.
    player->LastSpecialOfferId = chosen->Id();
    player->LastSpecialOfferDisplay = Timer::ServerTimestamp();
    JustDisplay(chosen->Id());
}

// Listeners run first, so they still see the player's record as it was before this display.
void SpecialOffersManager::JustDisplay(int offerId)
{
    GameManager::EventManager().OnDisplaySpecialOffer.Invoke(offerId);
    if (Player* player = GameManager::Player())
        player->MarkSpecialOfferAsDisplayed(offerId);
}

// Shows the given offer at once, without the pause, the display conditions or a check that the id
// exists. It takes over the rotation's state, so the pause to the next drawn offer starts anew.
void SpecialOffersManager::DisplaySpecialOffer(int id)
{
    GameManager::EventManager().SpecialOfferEnded.Invoke();
    Player* player = GameManager::Player();
    if (!player)
        return;
    player->LastSpecialOfferId = 0;
    player->SpecialOfferIsBought = false;
    player->LastSpecialOfferId = id;
    player->LastSpecialOfferDisplay = Timer::ServerTimestamp();
    JustDisplay(id);
}

// Clears the display record and the rotation's state without drawing. A start time of 0 puts the
// pause far in the past, so the next Tick can draw, and an id of 0 no longer holds back the offer
// shown last.
void SpecialOffersManager::TestSpecialOffer()
{
    Player* player = GameManager::Player();
    if (player)
        player->DisplayedSpecialOffers.reset();
    GameManager::EventManager().SpecialOfferEnded.Invoke();
    if (player) {
        player->LastSpecialOfferDisplay = 0;
        player->LastSpecialOfferId = 0;
        player->SpecialOfferIsBought = false;
    }
}

// An empty function brings LootRandom back. The source receives the lowest and the highest index,
// both inclusive.
void SpecialOffersManager::SetRandomSource(std::function<std::int64_t(std::int64_t, std::int64_t)> source)
{
    RotationRandom() = std::move(source);
}

} // namespace QuorlinLogic
