#pragma once
// The shell's layer with the settings screens on a loaded game: the popups of the table are built,
// alerts are recorded by key, and the remote configuration answers from a map.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/core/IConfigManager.hpp"
#include "logic/core/ClientServices.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora::Testing {

class RecordedAlerts : public QuorlinLogic::IAlerts {
public:
    std::vector<std::string> Keys;
    void Show(const std::string& key, const std::vector<std::string>&) override { Keys.push_back(key); }
    void ShowUntranslated(const std::string& text) override { Keys.push_back(text); }
};

class MapConfig : public Harrowby::IConfigManager {
public:
    std::map<std::string, bool> Flags;
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string&) override { return 0; }
    bool GetBoolValue(const std::string& tag) override { return Flags[tag]; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string&) override { return {}; }
};

class SettingsFixture : public ClientLoadTest {
protected:
    static constexpr double FRAME = 1.0 / 100.0;

    std::shared_ptr<RecordedAlerts> Alerts = std::make_shared<RecordedAlerts>();
    std::shared_ptr<MapConfig> Remote = std::make_shared<MapConfig>();
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        BeforeLoad();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        GameManager::RegisterConfigManager(Remote);
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build(Alerts);
        Run(0.05);
    }
    void TearDown() override
    {
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        GameManager::RegisterConfigManager(nullptr);
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }

    // Runs before the stored save is loaded (a test stores its save here).
    virtual void BeforeLoad() { }

    void Run(double seconds) { RunFrames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }

    // Taps the object and lets the fades end (a popup over another first hides the one below).
    void Tap(const std::string& path)
    {
        ASSERT_TRUE(Driver->Click(path)) << path;
        Run(0.5);
    }

    // The stored text of a key ("" when nothing is stored).
    std::string Stored(const std::string& key) const
    {
        Platform::StoreRead read = Store->Read(key);
        return read.Result == Platform::StoreRead::Outcome::Found ? read.Value : std::string();
    }
};

} // namespace Velmora::Testing
