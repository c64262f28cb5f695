// The avatar view and the frames catalogue against the packaged frames and level thresholds: which
// player a view shows, the frame and level gates, the amounts' notation, the once-only level event
// and the local view following the player's changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "client/services/JsonLinesRecorder.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::SafeUser;
using QuorlinLogic::SafeUserModel;

// The remote gate of the extra-level bar; every other remote value is 0.
class MinimumLevel : public Harrowby::IConfigManager {
public:
    // Open to the tests, which keep the shared pointer and move the gate after the manager is
    // registered.
    std::int64_t Minimum = 40;
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string& tag) override
    {
        // Matching the tag keeps the gate from leaking into other remote values the view or the
        // logic may ask for.
        return tag == AvatarBehaviour::EXTRA_LEVEL_MIN_KEY ? Minimum : 0;
    }
    bool GetBoolValue(const std::string&) override { return false; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string&) override { return {}; }
};

// Fixture for a single avatar view placed straight on the canvas. The reading helpers below use
// fixed paths under Canvas/Avatar, so they depend on the name given in Make and on there being one
// such view per test.
class AvatarViewTest : public Testing::ControlsTest {
protected:
    std::string Txt(const std::string& path) const { return Driver->PlainText(path).value_or(""); }
    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        Frames(1);
    }
    void TearDown() override
    {
        GameManager::Backend().SetLoggedInUser(nullptr);
        ControlsTest::TearDown();
    }

    // With default options the view stands for another player and is filled through Setup; the
    // local player's view needs the options changed.
    AvatarBehaviour* Make(const AvatarViewOptions& options = {})
    {
        AvatarBehaviour* view = MakeAvatarView("Avatar", *Canvas, {0.0f, 0.0f}, options);
        Frames(1);
        return view;
    }
    std::string FrameSprite() const
    {
        // The sheet name is compared with the Frame text of the catalogue entry, so this tells
        // which frame is drawn.
        return Driver->Find("Canvas/Avatar/Frame")->GetComponent<Platform::Image>()->Sprite().Sheet;
    }
    std::string Level() const { return Txt("Canvas/Avatar/Level/Value"); }
    bool ExtraShown() const { return Driver->IsActive("Canvas/Avatar/ExtraExp"); }

    // The experience that reaches a level over the packaged thresholds.
    static double ExperienceFor(int level)
    {
        const auto& thresholds = *GameManager::Config()->LevelThresholds;
        // Each threshold is the step from one level to the next, so a level costs the sum of the
        // level - 1 entries before it: level 1 costs 0, level 3 the first two entries. The level
        // must lie between 1 and one more than the number of thresholds, or the range leaves the
        // vector. The 0.0 start keeps the sum a double.
        return std::accumulate(thresholds.begin(), thresholds.begin() + (level - 1), 0.0);
    }
    static std::shared_ptr<SafeUser> User(int frame, double vipFromNow, double experience, double extra = 0)
    {
        auto model = std::make_shared<SafeUserModel>();
        model->UserId = "u-7";
        model->NickName = "Orla";
        model->Avatar = 36;
        model->Frame = frame;
        // The offset is added to the server's present time: 3600 is a running VIP, -10 one that
        // ended just before. Cases passing 0 also use frame 0, so their expected frame is the same
        // with or without VIP.
        model->VipValidity = QuorlinLogic::Timer::ServerTimestamp() + vipFromNow;
        model->Experience = experience;
        model->ExtraExperience = extra;
        return std::make_shared<SafeUser>(model);
    }
    static std::vector<std::string> LevelEvents()
    {
        std::vector<std::string> found;
        // The quote before Level_ limits the match to JSON strings that begin with it, so a line
        // that merely has the word inside a longer name is not counted.
        for (const std::string& line : GameMaster::Recording(GameMaster::Recorder::AnalyticsEngine)->Lines())
            if (line.find("\"Level_") != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(AvatarViewTest, TheRootHandsOutThePackagedFramesAndKeepsEveryAnswer)
{
    // The packaged catalogue is checked first, as SetConfig further down replaces it.
    FramesManager* frames = GameMaster::FrameManager();
    ASSERT_NE(frames, nullptr) << "taken from the root's own object during the wake-up";
    std::vector<int> ids;
    for (const auto& frame : frames->GetAllFramesConfigs())
        ids.push_back(frame.Id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));

    // A catalogue with a hole and a duplicate: the first entry of an id wins, the hole is left out,
    // and a miss is looked up once.
    auto config = std::make_shared<FramesConfig>();
    // Id 2 is the hole, and id 1 comes twice with different sprites so that the winner can be told
    // apart.
    config->FramesList = {{0, "avatar_frame_0", "avatar_level_0", {}}, {1, "avatar_frame_1", "avatar_level_1", {}},
        {1, "avatar_frame_4", "avatar_level_4", {}}, {3, "avatar_frame_3", "avatar_level_3", {}}};
    frames->SetConfig(config);
    ids.clear();
    for (const auto& frame : frames->GetAllFramesConfigs())
        ids.push_back(frame.Id);
    // Ids 2 and 4 were answered from the packaged catalogue above; their absence here shows that
    // no earlier answer outlives SetConfig.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(frames->GetFrameConfig(1)->Frame, "avatar_frame_1");
    ::Testing::LogCapture log;
    EXPECT_FALSE(frames->GetFrameConfig(9));
    // Asked twice on purpose: the single log line below proves that the second miss came from the
    // kept answer and not from another search.
    EXPECT_FALSE(frames->GetFrameConfig(9));
    EXPECT_EQ(log.CountContaining("Frame config not found"), 1u);
}

TEST_F(AvatarViewTest, AmountsAreWholeUpToTenThousandAndInTheCurrencyNotationAbove)
{
    // The cases sit on both sides of the limit: 9999.7 loses its fraction instead of rounding up
    // to 10000, 10000 itself is still written whole, and 10001 is the first to switch notation.
    const struct {
        double Amount;
        std::string Text;
    } cases[]
        = {{0, "0"}, {9999.7, "9999"}, {10000, "10000"}, {10001, QuorlinLogic::StringFormat::FormatCurrency(10001)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Amount);
        EXPECT_EQ(AvatarBehaviour::FormatAmount(c.Amount), c.Text);
    }
    // Without this, the last case would also pass if the currency notation wrote plain digits.
    EXPECT_NE(AvatarBehaviour::FormatAmount(10001), "10001");
}

TEST_F(AvatarViewTest, SnapshotsShowTheFrameOnlyWhileVipAndTheExtraBarFromTheRemoteLevel)
{
    // The packaged thresholds end at level 21; the remote gate is put there.
    auto remote = std::make_shared<MinimumLevel>();
    remote->Minimum = 21;
    GameManager::RegisterConfigManager(remote);
    // Two gates are tested together. The frame follows the VIP validity, and the extra bar needs a
    // level at or above Gate. A user with experience 0 is level 1, while an avatar without a user
    // is level 0, so only a gate of 0 lets that one show the bar.
    const struct {
        const char* Name;
        std::int64_t Gate;
        std::shared_ptr<SafeUser> User; // none: an avatar and a frame only
        int AvatarFrame;
        const char* Frame;
        std::string Level;
        bool Extra;
    } cases[] = {
        {"VIP shows its frame", 21, User(3, 3600, 0), 0, "avatar_frame_3", "1", false},
        {"expired VIP shows frame 0", 21, User(3, -10, 0), 0, "avatar_frame_0", "1", false},
        {"chat sender: level 0, no extra bar", 21, nullptr, 2, "avatar_frame_2", "0", false},
        {"chat sender with the gate at 0", 0, nullptr, 2, "avatar_frame_2", "0", true},
        {"level 20 is below the gate", 21, User(0, 0, ExperienceFor(20)), 0, "avatar_frame_0", "20", false},
        {"the top level reaches the gate", 21, User(0, 0, ExperienceFor(21), 2500000), 0, "avatar_frame_0", "21", true},
    };
    // One view goes through all the cases, so Setup must also clear what the case before left: the
    // extra bar shown with the gate at 0 has to be gone again for level 20.
    AvatarBehaviour* view = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before Setup, so that the view meets the new gate when it is filled.
        remote->Minimum = c.Gate;
        if (c.User)
            view->Setup(c.User);
        else
            view->Setup(36, c.AvatarFrame);
        Frames(1);
        EXPECT_EQ(FrameSprite(), c.Frame);
        EXPECT_EQ(Level(), c.Level);
        EXPECT_EQ(ExtraShown(), c.Extra);
    }
    // The view still holds the last case here, so the top-level row must stay at the end of the
    // table.
    EXPECT_EQ(Txt("Canvas/Avatar/ExtraExp/Level"), "2") << "2.5M extra experience climbs two extra levels";
    EXPECT_EQ(Txt("Canvas/Avatar/Exp/Value"), "Top level");
    EXPECT_TRUE(LevelEvents().empty()) << "other players never send the level event";

    // A frame the catalogue does not know leaves the frame as it was.
    ::Testing::LogCapture log;
    // A known frame goes on first; only then does a sprite still reading avatar_frame_3 show that
    // the unknown id 77 changed nothing.
    view->Setup(36, 3);
    view->Setup(36, 77);
    EXPECT_EQ(FrameSprite(), "avatar_frame_3");
    EXPECT_TRUE(log.Contains("Frame Config Is Null"));
}

TEST_F(AvatarViewTest, WithoutARemoteConfigurationTheExtraBarShowsFromTheTopLevel)
{
    // Takes the remote source away, which leaves the view to its built-in gate.
    GameManager::RegisterConfigManager(nullptr);
    AvatarBehaviour* view = Make();
    // Level 20 is one below the top and level 21 is the top, so the two checks pin the fallback
    // gate to exactly that step.
    view->Setup(User(0, 0, ExperienceFor(20)));
    Frames(1);
    EXPECT_FALSE(ExtraShown());
    view->Setup(User(0, 0, ExperienceFor(21), 2500000));
    Frames(1);
    EXPECT_TRUE(ExtraShown()) << "the built-in gate is the top level, not a level the data never reaches";
}

TEST_F(AvatarViewTest, TheLocalViewFollowsThePlayerAndSendsEachLevelOnce)
{
    AvatarViewOptions options;
    // The view now stands for the local player, and it fills itself without waiting for a Setup
    // call.
    options.OtherPlayer = false;
    options.RequireSetup = false;
    // Emptied before the view is built, as it may send its first level event as soon as it
    // appears; the counts below start from zero.
    GameMaster::Recording(GameMaster::Recorder::AnalyticsEngine)->Clear();
    AvatarBehaviour* view = Make(options);
    // The player's frame counts while VIP.
    auto user = std::make_shared<QuorlinLogic::UserModel>();
    user->UserId = "me-1";
    user->VipValidity = QuorlinLogic::Timer::ServerTimestamp() + 3600;
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(user));
    // Read from the player instead of written out, so the test does not depend on the level the
    // fixture starts with.
    const std::string level = std::to_string(GameManager::Player()->GetCurrentLevel());
    EXPECT_EQ(Level(), level);
    ASSERT_EQ(LevelEvents().size(), 1u);
    EXPECT_NE(LevelEvents()[0].find("Level_" + level), std::string::npos);
    EXPECT_FALSE(ExtraShown()) << "below the remote level, the local player has no extra bar";

    // Switching the view off and on and calling Setup again both give it a chance to repeat the
    // event, and neither may do so.
    view->GetSceneObject()->SetActive(false);
    view->GetSceneObject()->SetActive(true);
    view->Setup();
    EXPECT_EQ(LevelEvents().size(), 1u) << "the same level is sent once over the installation";

    // Storing the id is one step and the event is the other. Frame 2 may show because the login
    // above made the player VIP for the next 3600 of server time.
    GameManager::Settings().SetCurrentFrameId(2);
    GameManager::EventManager().OnFrameChanged.Invoke();
    EXPECT_EQ(FrameSprite(), "avatar_frame_2");

    // A big bang's new experience shows at once.
    GameManager::Player()->Experience = ExperienceFor(3);
    GameManager::EventManager().OnBigBangDone.Invoke();
    EXPECT_EQ(Level(), "3");
    // The new level adds one event to the first, which also shows that the once-only rule counts
    // per level and not per view.
    EXPECT_EQ(LevelEvents().size(), 2u);

    // Disabled, it follows nothing.
    view->GetSceneObject()->SetActive(false);
    // The stored frame really changes to 4, so a sprite still on frame 2 proves that the disabled
    // view did not react to the event.
    GameManager::Settings().SetCurrentFrameId(4);
    GameManager::EventManager().OnFrameChanged.Invoke();
    EXPECT_EQ(FrameSprite(), "avatar_frame_2");
}

TEST_F(AvatarViewTest, AnotherPlayersViewIgnoresTheLocalEventsAndTheScreenMaySetTheTap)
{
    AvatarBehaviour* view = Make();
    // The shown player has frame 1 and a running VIP, so a switch to the local player's frame 4
    // would be visible.
    view->Setup(User(1, 3600, 0));
    GameManager::Settings().SetCurrentFrameId(4);
    GameManager::EventManager().OnFrameChanged.Invoke();
    GameManager::EventManager().OnBigBangDone.Invoke();
    EXPECT_EQ(FrameSprite(), "avatar_frame_1");
    // The snapshot given to Setup must still be held after the local events, not dropped in favour
    // of the local player.
    ASSERT_TRUE(view->Snapshot());

    int taps = 0;
    view->SetOnClick([&taps] { ++taps; });
    Run(0.5); // the icon's fade-in
    // The tap lands on the icon deep inside the view, yet it has to reach the handler set on the
    // view, and just once.
    ASSERT_TRUE(Driver->Click("Canvas/Avatar/Picture/Well/Icon"));
    Frames(1);
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace Velmora
