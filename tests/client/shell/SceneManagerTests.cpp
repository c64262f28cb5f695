// Scene switching: the world of the current age, Heaven and back behind the transition fade, the
// waiting world loads, the level locks, the shop and the openable objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/shops/Shop.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Drives scene switching frame by frame and judges it from outside, by the loaded scene names, the
// recorded scene events, the visibility answers and the alert lines. The fixture loads a save,
// builds the shell and subscribes to the scene event before each test body; a test then requests a
// scene or the shop and runs frames until the fades and loads have settled. This recorder takes
// the place of the alert display in the level lock test and turns each alert into one string.
class RecordedAlerts : public QuorlinLogic::IAlerts {
public:
    std::vector<std::string> Lines;
    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        // Only the first argument is kept: a key with the argument 5 becomes "REQUAIRED_LEVEL 5".
        // A wrong second argument would go unnoticed in a comparison.
        Lines.push_back(key + (args.empty() ? "" : " " + args.front()));
    }
    void ShowUntranslated(const std::string& text) override { Lines.push_back(text); }
};

class SceneManagerTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        // The loader is reached through static calls, so scenes left by an earlier test would
        // otherwise show up in Loaded().
        SceneLoader::Reset();
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        ShellScreen::Build();
        Scenes = GameMaster::SceneManager();
        ASSERT_NE(Scenes, nullptr);
        // A null scene is recorded as "none"; that is the event raised when the world takes over
        // from Heaven.
        GameMaster::Events()->OnGameSceneChanged.Add(
            this, [this](const GameScene* scene) { Changes.push_back(scene ? ToString(scene->Type) : "none"); });
        // Half a second of frames lets the first world finish loading, so the tests start with
        // WorldArchean loaded and Changes still empty.
        RunFrames(10, 0.05);
    }
    void TearDown() override
    {
        // Both registrations are static and would outlive the test, so they are cleared before the
        // base class takes the game down.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        SceneLoader::Reset();
        ClientLoadTest::TearDown();
    }

    // Borrowed from GameMaster in SetUp and not deleted here.
    SceneManager* Scenes = nullptr;
    // Scene events in the order they were raised, so the tests can check order and count together.
    std::vector<std::string> Changes;
};

TEST_F(SceneManagerTest, HeavenAndBackSwitchBehindTheFadeWithTheEventsInOrder)
{
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"}) << "the world of the first age";
    int finished = 0;
    Scenes->ShowGameScene(GameSceneType::Heaven, [&] { ++finished; });
    EXPECT_FALSE(Scenes->IsVisible(GameSceneType::Main)) << "Heaven counts at once";
    EXPECT_TRUE(Scenes->IsVisible(GameSceneType::Heaven));
    // Two frames are 0.1 s, early enough to catch the panel while it still covers the switch.
    RunFrames(2, 0.05);
    EXPECT_TRUE(TransitionPanel::Instance()->IsVisible());
    // Another 1.5 s covers the rest of the fade and the load; the callback and the event must each
    // have come exactly once by then.
    RunFrames(30, 0.05);
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"Heaven"});
    EXPECT_FALSE(TransitionPanel::Instance()->IsVisible());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Changes, std::vector<std::string>{"Heaven"});

    // The back key in Heaven with no popup returns to the world; no question is asked.
    EXPECT_EQ(Game->HandleBackKey(), GameMaster::BackKeyAction::ShowedMainScene);
    RunFrames(30, 0.05);
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});
    EXPECT_EQ(Changes, (std::vector<std::string>{"Heaven", "none"}));
    EXPECT_TRUE(Scenes->IsVisible(GameSceneType::Main));
    EXPECT_FALSE(GameMaster::PopupManager()->IsAnythingOpened());
}

// Both requests are made before any frame runs, so the second one meets a switch that has only
// been asked for.
TEST_F(SceneManagerTest, AReturnAskedAtOnceStopsTheSwitchAndReloadsTheWorld)
{
    Scenes->ShowGameScene(GameSceneType::Heaven);
    Scenes->ShowGameScene(GameSceneType::Main);
    RunFrames(40, 0.05);
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});
    EXPECT_EQ(Changes, std::vector<std::string>{"none"}) << "the stopped switch raised nothing";
    EXPECT_FALSE(Scenes->IsSwitching());

    // Let Heaven load, then return in the middle of nothing: Heaven goes, the world comes back.
    Scenes->ShowGameScene(GameSceneType::Heaven);
    RunFrames(40, 0.05);
    Scenes->ShowGameScene(GameSceneType::Main);
    RunFrames(40, 0.05);
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});
}

TEST_F(SceneManagerTest, WorldRequestsDuringALoadWaitAndTheRightWorldIsNotLoadedTwice)
{
    // While Heaven is shown a world request waits (the switch stopped no marked load here, so it
    // runs at once and takes Heaven away without the fade and without an event).
    Scenes->ShowGameScene(GameSceneType::Heaven);
    RunFrames(40, 0.05);
    // Drops the "Heaven" event of the set-up, so the later empty check speaks only for the direct
    // world requests.
    Changes.clear();
    Scenes->LoadWorldScene();
    // The repeated request must not add a second copy: Loaded() has to end with a single
    // WorldArchean.
    Scenes->LoadWorldScene();
    EXPECT_TRUE(Scenes->IsLoadingWorld());
    RunFrames(20, 0.05);
    EXPECT_TRUE(Changes.empty());
    EXPECT_TRUE(Scenes->IsVisible(GameSceneType::Main));
    EXPECT_FALSE(Scenes->IsLoadingWorld());
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});

    // No scene for the age: an error, and the loaded scenes stay.
    ::Testing::LogCapture log;
    // Emptying the table makes the lookup for the current age fail while its world is still
    // loaded.
    Scenes->_eonScenes.clear();
    Scenes->LoadWorldScene();
    RunFrames(5, 0.05);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Can't load correct scene for this eon: Archean"));
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});
    // A failed lookup must also end the loading state, not just log the error.
    EXPECT_FALSE(Scenes->IsLoadingWorld());
}

TEST_F(SceneManagerTest, LevelLocksAlertBelowTheirLevel)
{
    // The test keeps its own shared pointer so it can read Lines after the registration.
    auto alerts = std::make_shared<RecordedAlerts>();
    QuorlinLogic::AlertManager::Register(alerts);
    const int level = GameManager::Player()->GetCurrentLevel();
    EXPECT_EQ(Scenes->GetRequiredLevel(PopAbleType::Crafts), 4);
    EXPECT_EQ(Scenes->GetRequiredLevel(PopAbleType::Trophies), 6);
    EXPECT_EQ(Scenes->GetRequiredLevel(PopAbleType::Shop), 0);
    struct Case {
        int Lock;
        bool Locked;
    };
    // The lock is inclusive: a player at the required level gets in. At level 1, locks of 0 and 1
    // are open, and a lock of 2 refuses.
    const Case cases[] = {{0, false}, {level, false}, {level + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lock);
        // The recorder only appends, so each case starts from an empty list.
        alerts->Lines.clear();
        Scenes->LevelLocks[PopAbleType::Crafts] = c.Lock;
        EXPECT_EQ(Scenes->IsLocked(PopAbleType::Crafts), c.Locked);
        // IsLocked does more than answer: a refusal also raises the alert, while an open lock must
        // stay silent.
        EXPECT_EQ(alerts->Lines,
            c.Locked ? std::vector<std::string>{"REQUAIRED_LEVEL " + std::to_string(c.Lock)}
                     : std::vector<std::string>{});
    }
    EXPECT_FALSE(Scenes->IsLocked(PopAbleType::Shop));
}

TEST_F(SceneManagerTest, AMissingGameSceneChangesNothing)
{
    ::Testing::LogCapture log;
    // With no scenes known the request must fail before it changes what is visible, loaded or
    // reported as finished.
    Scenes->_gameScenes.clear();
    int finished = 0;
    Scenes->ShowGameScene(GameSceneType::Heaven, [&] { ++finished; });
    RunFrames(10, 0.05);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "didn't found scene of type: Heaven"));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Scenes->IsVisible(GameSceneType::Main));
    EXPECT_EQ(SceneLoader::Loaded(), std::vector<std::string>{"WorldArchean"});
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

TEST_F(SceneManagerTest, TheShopShowsTheLimitedOffersWhileAFeaturedProductCanBeBoughtElseTheShopOnce)
{
    // The start-up's own shop and limited offers popups.
    Velmora::PopupManager& popups = *GameMaster::PopupManager();
    ASSERT_TRUE(popups.IsRegistered(PopAbleType::Shop));
    ASSERT_TRUE(popups.IsRegistered(PopAbleType::LimitedOffers));
    // The pending tab is static, so a value left from elsewhere would disturb the check below.
    ShopScreenBehaviour::TabToOpenOn.reset();
    int opened = 0;
    GameManager::EventManager().OnShopOpened.Add(this, [&] { ++opened; });
    GameManager::Shop().Update({});
    GameManager::Shop().AddRemoteData(nullptr);

    // No featured product: the shop, once, with the event; asked again while open, nothing (its
    // set-up would take the pending tab request).
    Scenes->ShowShop();
    RunFrames(10, 0.05);
    EXPECT_TRUE(popups.IsOpened(PopAbleType::Shop));
    // The pending tab serves as a probe: opening the shop consumes it, so finding it untouched
    // proves the second request did no set-up.
    ShopScreenBehaviour::TabToOpenOn = ShopScreenBehaviour::Tab::Avatars;
    Scenes->ShowShop();
    RunFrames(10, 0.05);
    EXPECT_EQ(ShopScreenBehaviour::TabToOpenOn, ShopScreenBehaviour::Tab::Avatars) << "not set up again";
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(popups.IsOpened(PopAbleType::LimitedOffers));
    ShopScreenBehaviour::TabToOpenOn.reset();
    // The shop must be closed first, or the later check that it is not open would fail.
    popups.HideAll(nullptr);
    RunFrames(10, 0.05);

    // A featured product that can be shown: the limited offers, and no shop event.
    auto remote = std::make_shared<QuorlinLogic::ShopRemoteData>();
    auto featured = std::make_shared<QuorlinLogic::ShopProduct>();
    featured->Id = 900;
    featured->IsFeatured = true;
    remote->RemoteProducts[900] = featured;
    GameManager::Shop().AddRemoteData(remote);
    Scenes->ShowShop();
    RunFrames(10, 0.05);
    EXPECT_TRUE(popups.IsOpened(PopAbleType::LimitedOffers));
    EXPECT_FALSE(popups.IsOpened(PopAbleType::Shop));
    EXPECT_EQ(opened, 1);
    // The listener captures the local counter by reference, so it has to go before the test
    // returns.
    GameManager::EventManager().OnShopOpened.Remove(this);
    GameManager::Shop().AddRemoteData(nullptr);
}

TEST_F(SceneManagerTest, TheOpenableObjectsAnswerWhetherAnyIsShownAndByKind)
{
    EXPECT_FALSE(Scenes->IsAnythingOpened());
    EXPECT_EQ(Scenes->GetByType(PopAbleType::Shop), nullptr);
    // The two Shop entries differ only in visibility, which shows which of them GetByType picks.
    Scenes->_openableObjects = {{PopAbleType::Shop, nullptr, false}, {PopAbleType::Settings, nullptr, true},
        {PopAbleType::Shop, nullptr, true}};
    EXPECT_TRUE(Scenes->IsAnythingOpened());
    ASSERT_NE(Scenes->GetByType(PopAbleType::Shop), nullptr);
    EXPECT_FALSE(Scenes->GetByType(PopAbleType::Shop)->IsVisible) << "the first of the kind";
    // Entries 1 and 2 are the visible ones; hiding both must turn the overall answer to false.
    Scenes->_openableObjects[1].IsVisible = false;
    Scenes->_openableObjects[2].IsVisible = false;
    EXPECT_FALSE(Scenes->IsAnythingOpened());
    Scenes->_openableObjects.clear();
}

} // namespace
} // namespace Velmora
