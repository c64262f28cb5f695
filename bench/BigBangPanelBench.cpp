// The big bang panel open over the mid-game: a frame's own work, in which the video button is
// looked at only every 2 s and the cooldown text redrawn only when its whole seconds change, and
// the video button's look itself (the work of one frame in a hundred at 50 frames a second).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

struct PanelScene {
    std::unique_ptr<GameSession> Session = std::make_unique<GameSession>();
    std::unique_ptr<Platform::UiSystem> Ui;
    Velmora::BigBangPanel* Panel = nullptr;

    explicit PanelScene(benchmark::State& state)
    {
        if (!Session->BuildMidGame()) {
            state.SkipWithError(Session->Error().c_str());
            return;
        }
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Platform::FrameHost::Current());
        Velmora::ShellScreen::Build();
        Velmora::PopupManager* popups = Velmora::GameMaster::PopupManager();
        popups->Show(Velmora::PopAbleType::BigBang);
        Panel = dynamic_cast<Velmora::BigBangPanel*>(popups->GetRegisteredPopup(Velmora::PopAbleType::BigBang));
        if (!Panel || !Panel->IsVisible())
            state.SkipWithError("the big bang panel did not open");
    }
};

void BM_BigBangPanelFrame(benchmark::State& state)
{
    PanelScene scene(state);
    if (!scene.Panel)
        return;
    scene.Panel->RefreshEachFrame();
    AllocationCounter::Start();
    for (auto _ : state)
        scene.Panel->RefreshEachFrame();
    AllocationCounter::Report(state, "allocs", state.iterations());
}
BENCHMARK(BM_BigBangPanelFrame);

void BM_BigBangPanelVideoButton(benchmark::State& state)
{
    PanelScene scene(state);
    if (!scene.Panel)
        return;
    for (auto _ : state)
        scene.Panel->RefreshWideoButton(true);
}
BENCHMARK(BM_BigBangPanelVideoButton);

} // namespace
} // namespace VelmoraBench
