#pragma once
// The automatic research for VIP players who keep it switched on: once a second a pass starts the
// cheapest research it can (or finishes short ones with tickets), at most
// MAX_RESEARCHES_PER_PASS a pass and one a frame, and when it handled none it moves on to the next
// age.
#include <functional>
#include <memory>
#include <vector>

namespace QuorlinLogic {

class Research;

class Autoresearch {
public:
    static constexpr double UPDATE_INTERVAL = 1.0;
    static constexpr int MAX_RESEARCHES_PER_PASS = 10;

    // Subscribes Update to the tick (replacing an earlier subscription).
    void Initialize();
    // Starts a pass when UPDATE_INTERVAL has passed on the server clock and it is active and on.
    void Update();

    // Playing and VIP.
    bool IsActive() const;
    bool IsAbleToUseAutoResearch() const { return IsActive() && _isAutoresearchRunning; }
    bool IsAutoresearchRunning() const { return _isAutoresearchRunning; }
    // Switches it on or off with the matching alert.
    void SetValue(bool value);

    // Runs a pass (one step now, then one a frame); when it ends, moves to the next age if no
    // research was handled, then calls `onFinish`. A pass already running is not started again.
    void TryInvent(std::function<void()> onFinish);
    void ShowNotification();
    // Skips the research with a ticket or starts it; false when neither is possible.
    bool ProceedResearch(Research& research);
    // Handles the cheapest candidate not yet handled in this pass; false when there is none or it
    // cannot be handled.
    bool IfAnyAvaiableFindAndInvetCheapest(const std::vector<std::shared_ptr<Research>>& candidates);
    void ProceedToNextEonIfPossible();
    // The frame-stepped pass; `finished(true)` when it ends.
    void ResearchAndInventIfAvaiable(std::function<void(bool)> finished);

    int NumberOfResearchesQueuedToShow() const { return _numberOfResearchesQueedToShow; }

private:
    // One step of the pass; answers whether the pass goes on.
    bool Step();
    void ScheduleStep();

    bool _isAutoresearchRunning = true;
    int _numberOfResearchesQueedToShow = 0;
    std::vector<int> _queuedResearchesIds;
    std::vector<std::shared_ptr<Research>> _candidates;
    std::function<void(bool)> _finished;
    bool _passRunning = false;
    double _lastUpdateTimestamp = 0;
};

} // namespace QuorlinLogic
