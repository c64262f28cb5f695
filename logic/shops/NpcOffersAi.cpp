/*
 * Chooses the moment to show a character's offer to a player who cannot afford the next step, and
 * follows that offer until it is accepted or declined. Update limits how often Think runs; Think
 * weighs funds against costs, and TryDrawSpecialOfferForType applies the waiting times, draws an
 * offer and announces it. Only the id of the shown offer is kept, so each answer looks it up again
 * and copes with one that has disappeared.
 */
#include "logic/shops/NpcOffersAi.hpp"

#include <cmath>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILogger.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/SpecialOffers.hpp"

namespace QuorlinLogic {
namespace {

const char* TypeName(SpecialOfferType type)
{
    switch (type) {
    case SpecialOfferType::Unknown:
        return "Unknown";
    case SpecialOfferType::UnableToResearch:
        return "UnableToResearch";
    }
    return "Unknown";
}

} // namespace

void NpcOffersAi::Update()
{
    const double now = Timer::Timestamp();
    const double diff = now - _lastCheck;
    // The absolute value lets a clock that was set back trigger a check too, instead of stalling
    // until it passes the old time.
    if (std::abs(diff) < SECONDS_BETWEEN_AI_CHECKS)
        return;
    // The first check only sets the starting point: with _lastCheck at 0, the difference would be
    // the whole timestamp and not time played.
    if (_isCountingTime)
        _timeFromStart += diff;
    _lastCheck = now;
    _isCountingTime = true;
    Think();
}

void NpcOffersAi::Think()
{
    if (GameManager::IncomeModyfiers().IsAnyIncomeModifierActive())
        return;
    Pocket& pocket = GameManager::Pocket();
    // What the player holds plus a stretch of income: with 5 per second and 200 held, it is 200
    // plus 5 times the constant.
    const double amount = pocket.GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false)
            * AMOUNT_OF_INCOME_SECONDS_NEEDED_TO_DISPLAY_OFFER
        + pocket.Jules().Amount();
    // Written as a negated comparison so that a NaN amount is turned away as well.
    if (!(amount > 0) || DoPlayerHaveResearchWithoutWaitTime(amount))
        return;
    TryDrawSpecialOfferForType(SpecialOfferType::UnableToResearch);
}

bool NpcOffersAi::DoPlayerHaveResearchWithoutWaitTime(double amount)
{
    // A running invention counts as progress, so no offer is made during it.
    if (GameManager::Researches().IsInventing())
        return true;
    // GetAllAvailableResarches' list, walked up to the first affordable entry (this runs once a
    // second of play). An entry there is researchable and not started (a started one that is not
    // running is invented, so not researchable); the requirements, the costly part, are asked
    // last, of the affordable ones only.
    for (const auto& research : GameManager::Researches().GetAll())
        if (research && !research->IsStarted() && research->GetInventionCost() <= amount
            && research->Requirements.IsUnlocked())
            return true;
    const std::shared_ptr<Age> next = GameManager::Ages().GetNextAge();
    return next && next->GetInventionCost() <= amount;
}

// Returns a shared buffer that the next call refills; copy it to keep the result.
const std::vector<std::shared_ptr<Research>>& NpcOffersAi::GetAllAvailableResarches()
{
    _available.clear();
    for (const auto& research : GameManager::Researches().GetAll())
        if (research && research->IsAbleToBeResearched() && (research->IsInvented() || !research->IsStarted()))
            _available.push_back(research);
    if (std::shared_ptr<Age> next = GameManager::Ages().GetNextAge())
        _available.push_back(std::move(next));
    return _available;
}

bool NpcOffersAi::IsAbleToDisplayOffer() const
{
    const double now = Timer::Timestamp();
    // Two clocks are used here: the gap between offers is measured by timestamps, the wait before
    // the first one by the time Update has added up.
    return TutorialManager::IsFinished() && now - LastSpecialOfferTimestamp >= MIN_TIME_BETWEEN_DIFFERENT_SPECIAL_OFFERS
        && _timeFromStart >= MIN_GAMEPLAY_TIME_BEFORE_FIRST_SPECIAL_OFFER;
}

bool NpcOffersAi::IsAbleToDisplayOfferForType(SpecialOfferType type) const
{
    if (!IsAbleToDisplayOffer())
        return false;
    auto found = _lastSpecialOffersTimeStamps.find(type);
    // A type not shown since the last Reset has no waiting time of its own.
    return found == _lastSpecialOffersTimeStamps.end()
        || Timer::Timestamp() - found->second >= MIN_TIME_BETWEEN_SAME_SPECIAL_OFFER_TYPES;
}

bool NpcOffersAi::TryDrawSpecialOfferForType(SpecialOfferType type)
{
    if (!IsAbleToDisplayOfferForType(type))
        return false;
    std::shared_ptr<NpcOffer> offer = GameManager::SpecialOffers().DrawSpecialOfferOfType(type);
    if (!offer)
        return false;
    // The times are noted only after a draw succeeded, so finding no offer does not use up the
    // wait.
    const double now = Timer::Timestamp();
    LastSpecialOfferTimestamp = now;
    _lastSpecialOffersTimeStamps[type] = now;
    // Set before the event, so a listener can already call OfferOnShow, Accept or Decline.
    _offerOnShow = offer->Id;
    GameManager::EventManager().OnDisplayNpcOffer.Invoke(offer.get());
    Log(std::string("I'm trying to display offer to the user of type: ") + TypeName(type));
    return true;
}

NpcOffer* NpcOffersAi::OfferOnShow() const
{
    // Id 0 stands for no offer on show.
    if (_offerOnShow == 0)
        return nullptr;
    return GameManager::SpecialOffers().GetById(_offerOnShow).get();
}

void NpcOffersAi::Accept(std::function<void(bool)> result)
{
    std::shared_ptr<NpcOffer> offer = _offerOnShow ? GameManager::SpecialOffers().GetById(_offerOnShow) : nullptr;
    // Cleared before the purchase starts, so a second Accept, even from within the callback, finds
    // no offer and answers false.
    _offerOnShow = 0;
    if (!offer) {
        if (result)
            result(false);
        return;
    }
    // Has to come before Buy, which claims a free offer immediately.
    offer->GetPreparedItems();
    // Buy rejects an empty callback, so a missing one is replaced by one that does nothing.
    offer->Buy(result ? std::move(result) : std::function<void(bool)>([](bool) {}));
}

void NpcOffersAi::Decline()
{
    if (NpcOffer* offer = OfferOnShow())
        offer->DeclineSpecialOffer();
    _offerOnShow = 0;
}

void NpcOffersAi::Reset()
{
    LastSpecialOfferTimestamp = 0;
    _timeFromStart = 0;
    _lastCheck = 0;
    // Goes together with the zeroed _lastCheck: the next Update then starts counting afresh.
    _isCountingTime = false;
    _lastSpecialOffersTimeStamps.clear();
    _offerOnShow = 0;
}

void NpcOffersAi::Log(const std::string& text)
{
    LogicLog::Info("SPECIAL OFFERS AI: " + text);
}

} // namespace QuorlinLogic
