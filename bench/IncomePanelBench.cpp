// The income objects screen open over the mid-game: six slots shown and owned, their cycle bars and
// timers moving, the buy buttons polled, the pocket advanced every frame, the logic ticking. One
// frame is the screen's update, the tick when due, and the layout with the draw list (fixed text
// metrics, no drawing). The allocations of a frame are counted (an average over the frames
// measured: a cycle that pays floats its text, and a timer's new text is laid out again); the same
// game with the panel closed is measured beside it, as what the rest of the game allocates.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/IncomeObjectsPanel.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

constexpr double FRAME = 1.0 / 60.0;

void BM_IncomePanelFrame(benchmark::State& state)
{
    GameSession session;
    if (!session.Loaded() || !session.BuildMidGame()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    // Every family shown and owned, so that six slots move.
    for (const auto& object : GameManager::IncomeObjects().GetAll()) {
        object->Requirements = nullptr;
        object->Amount = std::max(object->Amount, 3);
    }
    Platform::FrameHost& host = *Platform::FrameHost::Current();
    Platform::Screen::SetSize(1080, 1920);
    Platform::UiSystem ui(host);
    Velmora::Theme::RegisterSprites();
    Velmora::ShellScreen::Build();
    const auto frame = [&host] {
        GameSession::Advance(FRAME);
        host.RunFrame(FRAME);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    // Argument 1: the panel open; 0: the same game with it closed, for comparison.
    const bool open = state.range(0) == 1;
    if (open)
        Velmora::IncomeObjectsPanelBehaviour::ShowHide();
    // The fade in, then a few seconds for every cycle and text to settle.
    for (int i = 0; i < 300; ++i)
        frame();
    const auto* popups = Velmora::GameMaster::PopupManager();
    if (open && (!popups || !popups->IsOpened(Velmora::PopAbleType::IncomeObjects))) {
        state.SkipWithError("the income objects screen did not open");
        return;
    }
    AllocationCounter::Start();
    for (auto _ : state)
        frame();
    AllocationCounter::Report(state, "allocs_per_frame", state.iterations());
    state.counters["commands"] = static_cast<double>(ui.GetDrawList().Commands.size());
}
BENCHMARK(BM_IncomePanelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
