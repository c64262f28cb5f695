#pragma once
// The auto-clicker: taps for the player while its item is owned (with the automation feature).
namespace QuorlinLogic {

class Autobot {
public:
    static constexpr double SECONDS_BETWEEN_CLICKS = 0.1;

    void Initialize() { }
};

} // namespace QuorlinLogic
