// The research screen open over the mid-game with every research listed (their requirements
// dropped, so the list holds far more rows than it shows) while its list scrolls down and back up
// a row's height a few frames at a time: each frame moves the list, recycles the row that scrolled
// out into the one that scrolled in (its texts, buttons and bar set again), runs the cells'
// updates and the logic's tick when due, and lays out the screen with its draw list (fixed text
// metrics, no drawing). `allocs` counts the allocations of a frame, as an average.
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/ResearchesPanel.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

constexpr double FRAME = 1.0 / 60.0;

void BM_ResearchListScrollFrame(benchmark::State& state)
{
    GameSession session;
    if (!session.Loaded() || !session.BuildMidGame()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    for (const auto& research : GameManager::Researches().GetAll())
        research->Requirements = QuorlinLogic::Requirements();
    Platform::FrameHost& host = *Platform::FrameHost::Current();
    Platform::Screen::SetSize(1080, 1920);
    Platform::UiSystem ui(host);
    Velmora::Theme::RegisterSprites();
    Velmora::ShellScreen::Build();
    const auto tick = [&host] {
        GameSession::Advance(FRAME);
        host.RunFrame(FRAME);
    };
    for (int i = 0; i < 10; ++i)
        tick();
    Velmora::ResearchesPanelBehaviour::ShowHide();
    for (int i = 0; i < 60; ++i)
        tick();
    const auto* popups = Velmora::GameMaster::PopupManager();
    Platform::Transform* list = nullptr;
    if (popups && popups->IsOpened(Velmora::PopAbleType::Researches))
        if (auto* panel = dynamic_cast<Velmora::ResearchesPanelBehaviour*>(
                popups->GetRegisteredPopup(Velmora::PopAbleType::Researches)))
            if (Platform::Transform* window = panel->GetSceneObject()->GetTransform().Find("Window"))
                list = window->Find("List");
    auto* scroll = list ? list->GetSceneObject()->GetComponent<Platform::ScrollRect>() : nullptr;
    auto* recycling = list ? list->GetSceneObject()->GetComponent<Platform::RecyclingListView>() : nullptr;
    if (!scroll || !recycling) {
        state.SkipWithError("the research screen did not open with its list");
        return;
    }
    const int rows = recycling->TotalCount();
    // Down the list and back over 480 frames; 60 frames move it about a row and a half.
    int step = 0;
    const auto frame = [&] {
        const int phase = step++ % 480;
        const float position
            = phase < 240 ? 1.0f - static_cast<float>(phase) / 240.0f : static_cast<float>(phase - 240) / 240.0f;
        scroll->SetVerticalNormalizedPosition(position);
        tick();
    };
    for (int i = 0; i < 480; ++i)
        frame();
    const int firstBefore = recycling->FirstVisibleRow();
    AllocationCounter::Start();
    for (auto _ : state)
        frame();
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["rows"] = rows;
    state.counters["cells"] = recycling->CreatedCellCount();
    state.counters["commands"] = static_cast<double>(ui.GetDrawList().Commands.size());
    if (rows < 20 || firstBefore < 0)
        state.SkipWithError("the list does not hold enough rows to recycle");
}
BENCHMARK(BM_ResearchListScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
