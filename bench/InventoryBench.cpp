// The inventory panel of a player who owns 200 different items, in SDL's software renderer at 720
// by 1280. The open: the panel built, set up with its 200 icons, laid out and drawn the first time
// (the goal is under 10 ms; the textures the icons need are made by a first open counted apart,
// "coldMs"). The scroll: the grid moved, laid out and drawn, as each frame of a scroll does, which
// allocates nothing ("allocs" per frame).
#ifdef VELMORA_HAVE_SDL
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/items/Inventory.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

namespace Kit = Velmora::Kit;
namespace Theme = Velmora::Theme;
using QuorlinLogic::GameManager;

constexpr int ITEMS = 200;
constexpr int FIRST_ID = 20000;

// 200 templates of their own, each owned: the catalogue's symbols are reused in turn.
void Own200Items()
{
    QuorlinLogic::Items& items = GameManager::Items();
    auto templates = std::make_shared<QuorlinLogic::ItemTemplates>(*items.Data());
    for (int i = 0; i < ITEMS; ++i) {
        auto model = std::make_shared<QuorlinLogic::ItemModel>();
        model->Id = FIRST_ID + i;
        model->Amount = 1;
        model->NameTag = "ITEMS";
        templates->Items.push_back(model);
    }
    items.Refresh(templates);
    for (int i = 0; i < ITEMS; ++i)
        GameManager::Player()->GetInventory().AddItem(FIRST_ID + i, 1 + i % 7);
}

// A panel as the start-up makes it, shown where it rests when open.
Velmora::InventoryBehaviour* OpenPanel(Platform::RectTransform& root)
{
    const Velmora::PopupKind* row = Velmora::FindPopupKind(Velmora::PopAbleType::Inventory);
    auto* panel = static_cast<Velmora::InventoryBehaviour*>(row->Build(root));
    panel->OnSpawned();
    panel->Setup({});
    panel->WindowCanvas->GetSceneObject()->SetActive(true);
    panel->Panel->SetAnchoredPosition(panel->ShownRectPosition);
    return panel;
}

struct Scene {
    std::unique_ptr<GameSession> Session;
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::SdlWindow> Window;
    Platform::SceneObject* Root = nullptr;
    Platform::FrameHost* Host = nullptr;

    bool Start(benchmark::State& state)
    {
        Session = std::make_unique<GameSession>();
        if (!Session->Loaded()) {
            state.SkipWithError(Session->Error().c_str());
            return false;
        }
        Host = Platform::FrameHost::Current();
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Window = Platform::SdlWindow::Open({true, 720, 1280, "bench"}, *Ui);
        if (!Window) {
            state.SkipWithError("no offscreen window");
            return false;
        }
        Harrowby::LanguageDictionary::Initialize();
        Theme::RegisterSprites();
        Velmora::ThingPictures::Load();
        Velmora::Resources::RegisterTemplates();
        Own200Items();
        Root = Kit::RootCanvas("Bench");
        Kit::Picture(*Kit::Stretched("Background", *Root), Theme::BackgroundSprite);
        Host->RunFrame(1.0 / 60.0);
        return true;
    }
    ~Scene()
    {
        Window.reset();
        Ui.reset();
        Session.reset();
    }
    Platform::RectTransform& RootRect() { return *Root->GetComponent<Platform::RectTransform>(); }
};

void BM_InventoryWith200ItemsOpens(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start(state))
        return;
    const auto open = [&] {
        Velmora::InventoryBehaviour* panel = OpenPanel(scene.RootRect());
        scene.Ui->RunLayout();
        scene.Window->Renderer().Render(scene.Ui->GetDrawList());
        return panel;
    };
    const auto coldStart = std::chrono::steady_clock::now();
    Velmora::InventoryBehaviour* panel = open();
    const double coldMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    const int shown = panel->ShownIcons();
    panel->GetSceneObject()->DestroyImmediate();
    scene.Host->RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        panel = open();
        state.PauseTiming();
        panel->GetSceneObject()->DestroyImmediate();
        scene.Host->RunFrame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["coldMs"] = coldMs;
    state.counters["icons"] = shown;
    state.counters["owned"] = static_cast<double>(GameManager::Player()->GetInventory().GetItems().size());
    if (shown != ITEMS)
        state.SkipWithError("the panel does not show every item");
}
BENCHMARK(BM_InventoryWith200ItemsOpens)->Unit(benchmark::kMillisecond);

void BM_InventoryScrollFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start(state))
        return;
    Velmora::InventoryBehaviour* panel = OpenPanel(scene.RootRect());
    Platform::Transform* grid = &panel->GetSceneObject()->GetTransform();
    for (const char* part : {"Window", "Panel", "Body", "Area", "Grid"})
        grid = grid ? grid->Find(part) : nullptr;
    auto* scroll = grid ? grid->GetSceneObject()->GetComponent<Platform::ScrollRect>() : nullptr;
    if (!scroll) {
        state.SkipWithError("the panel has no scrolled grid");
        return;
    }
    // Down and back up the grid, a sixtieth at a time; a first round makes every texture and
    // text layout the frames need.
    int step = 0;
    const auto frame = [&] {
        const int phase = step++ % 120;
        const float position
            = phase < 60 ? 1.0f - static_cast<float>(phase) / 60.0f : static_cast<float>(phase - 60) / 60.0f;
        scroll->SetVerticalNormalizedPosition(position);
        scene.Ui->RunLayout();
        scene.Window->Renderer().Render(scene.Ui->GetDrawList());
    };
    for (int i = 0; i < 120; ++i)
        frame();
    AllocationCounter::Start();
    for (auto _ : state)
        frame();
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["icons"] = panel->ShownIcons();
}
BENCHMARK(BM_InventoryScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
#endif
