#pragma once
// The automatic research bot: starts researches for the player while its item is owned (with the
// automation feature).
namespace QuorlinLogic {

class Autoresearch {
public:
    static constexpr double UPDATE_INTERVAL = 1.0;

    void Initialize() { }
    bool IsAutoresearchRunning() const { return _isAutoresearchRunning; }

private:
    bool _isAutoresearchRunning = true;
};

} // namespace QuorlinLogic
