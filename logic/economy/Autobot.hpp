#pragma once
// The auto-clicker: while the player owns its item and the game is playing, it taps once per
// processed logic tick, at least SECONDS_BETWEEN_CLICKS apart on the server clock.
namespace QuorlinLogic {

class Autobot {
public:
    static constexpr double SECONDS_BETWEEN_CLICKS = 0.1;

    // Subscribes Loop to the tick (replacing an earlier subscription, so it never runs twice).
    void Initialize();
    // One tap when due; without the item the timer is reset and nothing is tapped.
    void Loop();

private:
    double _lastAutoClickTimestamp = 0;
};

} // namespace QuorlinLogic
