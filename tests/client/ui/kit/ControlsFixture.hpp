#pragma once
// The loaded client with a UI on a 1080 by 1920 screen and one root canvas, stepped in frames of
// 10 ms (the engine's update advances the tweens); for the standard controls, popup bases and
// badges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora::Testing {

// The alerts the logic asked for, as "KEY:first argument".
class RecordingAlerts : public QuorlinLogic::IAlerts {
public:
    std::vector<std::string> Shown;
    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        Shown.push_back(key + (args.empty() ? "" : ":" + args.front()));
    }
    void ShowUntranslated(const std::string& text) override { Shown.push_back("!" + text); }
};

class ControlsTest : public ClientLoadTest {
protected:
    static constexpr double FRAME = 0.01;

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::SetSafeArea({0, 0, 1080, 1920});
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        Canvas = Host->CreateObject("Canvas");
        Canvas->AddComponent<Platform::RectTransform>();
        Canvas->AddComponent<Platform::Canvas>();
        Canvas->AddComponent<Platform::CanvasScaler>();
        Canvas->AddComponent<Platform::GraphicRaycaster>();
        VelmoraButton::RegisterStandardTemplate();
        VelmoraButton::ResetClickFilter();
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    void TearDown() override
    {
        QuorlinLogic::AlertManager::Register(nullptr);
        ButtonLoader::ForgetCachedButton();
        VelmoraButton::ResetClickFilter();
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }

    void Frames(int count) { RunFrames(count, FRAME); }
    void Run(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

    // An element whose rectangle is (x, y, width, height) from the parent's lower-left corner.
    Platform::SceneObject* MakeElement(const std::string& name, Platform::SceneObject* parent, Platform::Rect box)
    {
        Platform::SceneObject* object = Host->CreateObject(name, &parent->GetTransform());
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({box.X, box.Y});
        rect->SetSizeDelta({box.Width, box.Height});
        return object;
    }

    // A button loader on an inactive placeholder (as a screen's template holds it).
    ButtonLoader* MakeLoader(const std::string& name, Platform::Rect box = {100, 100, 300, 120})
    {
        Platform::SceneObject* object = MakeElement(name, Canvas, box);
        object->SetActive(false);
        object->AddComponent<Platform::Image>();
        return object->AddComponent<ButtonLoader>();
    }

    ::Testing::LogCapture Log;
    std::shared_ptr<RecordingAlerts> Alerts = std::make_shared<RecordingAlerts>();
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
    Platform::SceneObject* Canvas = nullptr;
};

} // namespace Velmora::Testing
