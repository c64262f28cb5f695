#pragma once
// The prompt that asks the player once for a store review: armed at every initialisation while not
// seen yet, it raises OnDisplayAppReview once 120 s of play have passed and the player reached
// level 3 and the age Proterozoik; the review popup calls SetAsSeen when it opens, so the prompt
// never comes again.
#include <memory>
#include <optional>

#include "logic/items/Requirements.hpp"

namespace QuorlinLogic {

class AppReview {
public:
    static constexpr double MIN_TIME_BEFORE_APP_REVIEW = 120.0;
    // 2018-08-02 10:00:00 UTC: a device clock before it is taken as not set, and nothing is armed.
    static constexpr double EARLIEST_DEVICE_TIME = 1533204000.0;

    AppReview() = default;
    AppReview(const AppReview&) = delete;
    AppReview& operator=(const AppReview&) = delete;

    void Initialize();
    // A start time exists and 120 s have passed since it.
    bool IsMeetingTimeRequirement() const;
    // The start time becomes now.
    void ResetCurrentSessionsState();
    // Each Loop while armed: offers the review once everything holds, then disarms.
    void Update();
    void SetAsSeen();

    // Armed: subscribed to Loop.
    bool IsArmed() const;

private:
    void Unsubscribe();

    std::unique_ptr<Requirements> _minRequirements;
    std::optional<double> _startTimestamp;
};

} // namespace QuorlinLogic
