#pragma once
// The prompt that asks the player to review the app (with the app review feature).
namespace QuorlinLogic {

class AppReview {
public:
    static constexpr double MIN_TIME_BEFORE_APP_REVIEW = 120.0;

    void Initialize() { }
};

} // namespace QuorlinLogic
