#pragma once
// Decides when a non-player character offers a deal: once a second it looks whether the player is
// stuck (no research running and none affordable within 40 s of income) and then draws an NPC
// offer of that kind, keeping 180 s between two offers and 360 s between two of one kind. Its
// times are device-clock seconds and none is saved.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/shops/SpecialOfferType.hpp"

namespace QuorlinLogic {

class Research;
class NpcOffer;

class NpcOffersAi {
public:
    static constexpr double MIN_TIME_BETWEEN_DIFFERENT_SPECIAL_OFFERS = 180;
    static constexpr double MIN_TIME_BETWEEN_SAME_SPECIAL_OFFER_TYPES = 360;
    static constexpr double SECONDS_BETWEEN_AI_CHECKS = 1;
    static constexpr double MIN_GAMEPLAY_TIME_BEFORE_FIRST_SPECIAL_OFFER = 60;
    static constexpr double AMOUNT_OF_INCOME_SECONDS_NEEDED_TO_DISPLAY_OFFER = 40;

    // Called at most twenty times a second by the tick; thinks at most once a second.
    void Update();
    void Think();
    bool IsAbleToDisplayOffer() const;
    bool IsAbleToDisplayOfferForType(SpecialOfferType type) const;
    bool TryDrawSpecialOfferForType(SpecialOfferType type);
    bool DoPlayerHaveResearchWithoutWaitTime(double amount);
    // The researches that can be researched and are invented or not started, then the next age.
    const std::vector<std::shared_ptr<Research>>& GetAllAvailableResarches();

    // The offer drawn last and not answered yet (the one the screens show); none.
    NpcOffer* OfferOnShow() const;
    // The player accepts the offer on show (claims a free one, pays a paid one) or declines it.
    void Accept(std::function<void(bool)> result);
    void Decline();

    double LastSpecialOfferTimestamp = 0;

    // Forgets everything, as at a new start.
    void Reset();

private:
    static void Log(const std::string& text);

    double _timeFromStart = 0;
    double _lastCheck = 0;
    bool _isCountingTime = false;
    std::map<SpecialOfferType, double> _lastSpecialOffersTimeStamps;
    std::vector<std::shared_ptr<Research>> _available;
    int _offerOnShow = 0;
};

} // namespace QuorlinLogic
