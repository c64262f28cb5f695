#pragma once
// Decides when a non-player character offers a deal (with the special offers feature).
namespace QuorlinLogic {

class NpcOffersAi {
public:
    static constexpr double MIN_TIME_BETWEEN_DIFFERENT_SPECIAL_OFFERS = 180;
    static constexpr double MIN_TIME_BETWEEN_SAME_SPECIAL_OFFER_TYPES = 360;
    static constexpr double SECONDS_BETWEEN_AI_CHECKS = 1;
    static constexpr double MIN_GAMEPLAY_TIME_BEFORE_FIRST_SPECIAL_OFFER = 60;
    static constexpr double AMOUNT_OF_INCOME_SECONDS_NEEDED_TO_DISPLAY_OFFER = 40;

    // Called at most twenty times a second by the tick.
    void Update() { }
};

} // namespace QuorlinLogic
