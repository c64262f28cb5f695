#include "engine/tweens/TweensManager.hpp"

namespace Harrowby {
namespace {

std::vector<std::function<bool()>>& Steps()
{
    static std::vector<std::function<bool()>> steps;
    return steps;
}

} // namespace

void TweensManager::Update()
{
    auto& steps = Steps();
    // Tweens started during this step run from the next frame.
    auto current = std::move(steps);
    steps.clear();
    std::vector<std::function<bool()>> alive;
    for (auto& step : current) {
        if (step())
            alive.push_back(std::move(step));
    }
    for (auto& step : steps)
        alive.push_back(std::move(step));
    steps = std::move(alive);
}

void TweensManager::Register(std::function<bool()> step)
{
    if (step)
        Steps().push_back(std::move(step));
}

std::size_t TweensManager::Count()
{
    return Steps().size();
}

void TweensManager::Clear()
{
    Steps().clear();
}

} // namespace Harrowby
