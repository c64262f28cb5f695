#pragma once
// What the tests of the screens that grant things for a payment share: a rewarded video the test
// answers, and the controls fixture's steps of a player who taps through the shell's popups and
// the reward overlay.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"

namespace Velmora::Testing {

// A rewarded video the test answers: ready or not, and how many times it answers.
class ScriptedVideo final : public QuorlinLogic::IRewardedVideo {
public:
    bool Ready = true;
    std::vector<std::string> Placements;
    std::function<void(bool)> Pending;

    bool IsRewardedVideoReady() override { return Ready; }
    void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) override
    {
        Placements.push_back(placement);
        if (!Ready) {
            result(false);
            return;
        }
        Pending = std::move(result);
    }
    void Answer(bool watched, int times = 1)
    {
        std::function<void(bool)> result = std::move(Pending);
        for (int i = 0; result && i < times; ++i)
            result(watched);
    }
};

class PaidScreensTest : public ControlsTest {
public: // the cases' steps drive the fixture
    using ControlsTest::Run;

    // The controls fixture with the templates and the shell's layer built, for a player whose
    // tutorial is done (no tutorial dialog comes in between unless a case asks for one).
    void SetUpShell()
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        QuorlinLogic::GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
    }
    void TearDown() override
    {
        QuorlinLogic::RewardedVideo::Register(nullptr);
        ControlsTest::TearDown();
    }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    static double Owned(int item) { return QuorlinLogic::GameManager::Player()->GetInventory().GetAmount(item); }
    // The player owns exactly `amount` of the item.
    static void Own(int item, double amount)
    {
        auto& inventory = QuorlinLogic::GameManager::Player()->GetInventory();
        if (const double owned = inventory.GetAmount(item); owned > 0)
            inventory.Spend(item, owned);
        if (amount > 0)
            inventory.AddItem(item, amount);
    }
    bool Click(const std::string& path)
    {
        const bool clicked = Driver->Click(path);
        Run(0.3);
        return clicked;
    }
    // Taps away the reward overlay that presents what was granted (it lies over the popups).
    void DismissRewards()
    {
        for (int i = 0; i < 8 && Driver->EffectiveAlpha("Shell/Reward") > 0.0f; ++i)
            Click("Shell/Reward/Dim");
    }

    std::shared_ptr<ScriptedVideo> Video = std::make_shared<ScriptedVideo>();
};

} // namespace Velmora::Testing
