// Opening a popup of the screen kit with a 50-row list (each row a framed thing picture, a name
// and a price button) in SDL's software renderer at 720 by 1280: the build, the first layout and
// the first draw. The goal is under 8 ms. The textures the popup needs are made by the first open
// (counted apart, "coldMs"); the measured opens find them cached, as a popup opened again does.
// Then an unchanged frame with the popup open must draw nothing ("redraws" stays 0).
#ifdef VELMORA_HAVE_SDL
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

using Velmora::Kit::ButtonKind;
namespace Kit = Velmora::Kit;
namespace Theme = Velmora::Theme;

// A row: the item's picture, its name and its price.
class BenchRow : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Text* Name = nullptr;
    Kit::PriceButton Price;
    void ScrollCellIndex(const Platform::RecyclingCellData& data) override
    {
        Name->SetText("Row " + std::to_string(data.Idx + 1));
        Kit::SetPrice(Price, std::to_string((data.Idx + 1) * 125) + "k", data.Idx % 3 != 0);
    }
};

Platform::SceneObject* OpenPopup(Platform::SceneObject& root)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {1000.0f, 1600.0f};
    options.TitleKey = "CLOSE";
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ListPopup", root, options);
    const Kit::ListParts list = Kit::MakeList(
        "List", *Kit::ContentArea("Rows", frame), 160.0f,
        [](Platform::SceneObject& cell) {
            Kit::Card(cell);
            Velmora::ThingPictures::Build(
                "Icon", cell, Velmora::ThingKind::Item, 116, {0.0f, 0.5f}, {Theme::RowGap, 0.0f}, 128.0f);
            auto* row = cell.AddComponent<BenchRow>();
            row->Name
                = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 0.5f}, {160.0f, 0.0f}, {400.0f, 96.0f}), Kit::Amount);
            row->Price = Kit::MakePriceButton("Buy", cell, {260.0f, 0.0f}, {320.0f, Theme::ButtonHeight}, "gems");
        },
        "CLOSE");
    for (int i = 0; i < 50; ++i)
        list.List->Data().emplace_back(i);
    list.List->RefillCells();
    Kit::FooterButton("Ok", frame, 0, 1, ButtonKind::Primary, "YES");
    frame.Root->SetActive(true);
    frame.Group->SetAlpha(1.0f);
    frame.Group->SetBlocksRaycasts(true);
    frame.Group->SetInteractable(true);
    return frame.Root;
}

void BM_KitPopupWith50RowsOpens(benchmark::State& state)
{
    Platform::Resources::SetRoot(VELMORA_BENCH_RESOURCE_DIR);
    Platform::FrameHost host;
    host.MakeCurrent();
    Platform::UiSystem ui(host);
    std::unique_ptr<Platform::SdlWindow> window = Platform::SdlWindow::Open({true, 720, 1280, "bench"}, ui);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // The dictionary reads its files with the engine's serializer.
    Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());
    Harrowby::LanguageDictionary::Initialize();
    Theme::RegisterSprites();
    Velmora::ThingPictures::Load();
    Platform::SceneObject* root = Kit::RootCanvas("Bench");
    Kit::Picture(*Kit::Stretched("Background", *root), Theme::BackgroundSprite);
    host.RunFrame(1.0 / 60.0);

    // The build, the first layout and the first draw (the window's frame pacing left out).
    const auto open = [&] {
        Platform::SceneObject* popup = OpenPopup(*root);
        ui.RunLayout();
        window->Renderer().Render(ui.GetDrawList());
        return popup;
    };
    const auto coldStart = std::chrono::steady_clock::now();
    Platform::SceneObject* popup = open();
    const double coldMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    popup->DestroyImmediate();
    host.RunFrame(1.0 / 60.0);

    for (auto _ : state) {
        popup = open();
        state.PauseTiming();
        popup->DestroyImmediate();
        host.RunFrame(1.0 / 60.0);
        state.ResumeTiming();
    }

    // With the popup open and nothing changing, no frame is drawn again.
    OpenPopup(*root);
    host.RunFrame(1.0 / 60.0);
    host.RunFrame(1.0 / 60.0);
    const std::uint64_t drawn = window->Renderer().FramesDrawn();
    for (int i = 0; i < 30; ++i)
        host.RunFrame(1.0 / 60.0);
    const std::uint64_t redraws = window->Renderer().FramesDrawn() - drawn;
    state.counters["coldMs"] = coldMs;
    state.counters["redraws"] = static_cast<double>(redraws);
    state.counters["commands"] = static_cast<double>(ui.GetDrawList().Commands.size());
    if (redraws != 0)
        state.SkipWithError("an unchanged frame with the popup open was drawn again");
    window.reset();
    Harrowby::GameMaster::Shutdown();
}
BENCHMARK(BM_KitPopupWith50RowsOpens)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace VelmoraBench
#endif
