// The settings panel played through its UI paths: each setting's key, default and event, the
// coupon entry's gate, the top bar slider, stored values that cannot be read, the cloud save and
// load rules, the log-in and support buttons, and the links' schemes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/settings/SettingsFixture.hpp"
#include "client/ui/settings/SettingsPanel.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Links.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Screen.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The prefix ends in a slash, so a row's name is appended to it directly. It is a plain character
// pointer, which is why the tests wrap it in std::string before adding a literal: two pointers
// cannot be added.
constexpr const char* CONTENT = "Shell/Popups/Settings/Window/Content/";

class SettingsPanelTest : public Testing::SettingsFixture {
protected:
    // The base fixture goes first. The blocker is registered after it, so that the plain blocking
    // requests made during a test reach the object whose flag the tests read.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        QuorlinLogic::InputBlocker::Register(Blocker);
    }
    // The link service and the logged-in user are set through static calls, so they would outlast
    // this fixture object and reach the next test. Both are cleared before the base fixture takes
    // down the state they belong to.
    void TearDown() override
    {
        QuorlinLogic::Links::Register(nullptr);
        GameManager::Backend().SetLoggedInUser(nullptr);
        SettingsFixture::TearDown();
    }

    // Gives the popup 0.3 seconds to open before checking it. The ASSERT leaves this helper and
    // not the calling test, so after a failed opening the test still runs on and reports its own
    // failures too.
    void OpenPanel()
    {
        SettingsPanelBehaviour::Open();
        Run(0.3);
        ASSERT_TRUE(Driver->IsActive("Shell/Popups/Settings/Window"));
    }

    // Reads the value the widget shows, not the store, so that a test can compare the two
    // separately. The panel must have been built and the row must have a Switch child.
    bool SwitchShows(const std::string& row) const
    {
        auto* view = Driver->Find(std::string(CONTENT) + row + "/Switch")->GetComponent<Harrowby::SwitchBehaviour>();
        return view->Value();
    }

    class PlainBlocker : public QuorlinLogic::IInputBlocker {
    public:
        // Holds the last plain request; counted requests leave it alone. It starts as false, so
        // the tests' final checks prove that input was not left blocked, not that it was blocked
        // in between.
        bool Blocked = false;
        void SetPlainBlocking(bool blocking) override { Blocked = blocking; }
        void SetCountedBlocking(bool) override { }
    };
    std::shared_ptr<PlainBlocker> Blocker = std::make_shared<PlainBlocker>();

    // The root's transport plays offline: every request fails at the next frame, with this line.
    ::Testing::LogCapture Log;
    // Counts log lines rather than calls, so the number covers everything since the last
    // Log.Clear(), or since the start of the test if the log was not cleared.
    int Sent() const { return Log.CountContaining("Offline: request"); }

    // Logs a user in whose server save has that experience (none: no save).
    void LogInWithServerExperience(std::optional<double> experience)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "player-1";
        // Without an experience the model's Save stays as it was constructed, which stands for an
        // account that has no save on the server.
        if (experience) {
            // A copy of the local player, so the server's save differs from the local one in
            // experience alone and the local player is not touched.
            QuorlinLogic::Player save = *GameManager::Player();
            save.Experience = *experience;
            model->Save = GameManager::Serializer()->Serialize(save, false);
        }
        // The user is put in place directly, without a log-in request, so this helper adds nothing
        // to Sent().
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
};

// Two taps take a switch away from its default and back again. AutoCollect starts at false, so the
// first tap must store "true" and the second "false"; Sound starts at true and goes the other way
// round.
TEST_F(SettingsPanelTest, EachSwitchStoresItsKeyFromItsDefault)
{
    struct Case {
        const char* Row;
        const char* Key;
        bool Default;
    };
    const Case cases[] = {
        {"EventLog", "are_event_log_notifications_enabled", true},
        {"Sound", "is_sound_enabled", true},
        {"Music", "is_music_enabled", true},
        {"AutoCollect", "gs_is_autocollect_enabled", false},
        {"AutoInvite", "gs_is_autoguildinvite_enabled", true},
        {"AutoresearchNotifications", "ingame_notifications", true},
        {"LowBattery", "are_low_battery_usage_enabled", false},
        {"Clouds", "are_clouds_active", true},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(SwitchShows(c.Row), c.Default);
        Tap(std::string(CONTENT) + c.Row);
        EXPECT_EQ(Stored(c.Key), c.Default ? "false" : "true");
        EXPECT_EQ(SwitchShows(c.Row), !c.Default);
        Tap(std::string(CONTENT) + c.Row);
        EXPECT_EQ(Stored(c.Key), c.Default ? "true" : "false");
    }
}

TEST_F(SettingsPanelTest, TheSwitchesSurviveAReopenAndTheirEventsAndEffectsFollowAtOnce)
{
    int clouds = 0;
    // The subscription is registered under this fixture's address and its lambda refers to a local
    // counter. It has to be removed under the same address before the test returns, or a later
    // event would write to a variable that is gone.
    GameManager::EventManager().OnCloudSettingsChanged.Add(this, [&clouds] { ++clouds; });
    OpenPanel();
    Tap(std::string(CONTENT) + "Clouds");
    EXPECT_EQ(clouds, 1);
    Tap(std::string(CONTENT) + "LowBattery");
    // Low battery use caps the frame rate at 30, and switching it off again further down brings
    // back 60.
    EXPECT_EQ(Platform::Screen::TargetFrameRate(), 30) << "applied at once, not at the next start";
    Tap("Shell/Popups/Settings/Window/Close");
    OpenPanel();
    EXPECT_FALSE(SwitchShows("Clouds"));
    EXPECT_TRUE(SwitchShows("LowBattery"));
    Tap(std::string(CONTENT) + "LowBattery");
    EXPECT_EQ(Platform::Screen::TargetFrameRate(), 60);
    GameManager::EventManager().OnCloudSettingsChanged.Remove(this);
}

TEST_F(SettingsPanelTest, StoredValuesThatDoNotReadShowTheirDefaultsAndAreReplacedByTheNextTap)
{
    // Four ways for a value to be unreadable: text that is not JSON, a string where a boolean
    // belongs, an array where a number belongs, and a string for the notation. They are written
    // before the panel opens, so its first reading meets them.
    Store->Set("are_clouds_active", "{not json");
    Store->Set("gs_is_autocollect_enabled", "\"yes\"");
    Store->Set("top_bar_position", "[1,2]");
    Store->Set("gs_currency_notation_v4", "\"x\"");
    OpenPanel();
    EXPECT_TRUE(SwitchShows("Clouds"));
    EXPECT_FALSE(SwitchShows("AutoCollect"));
    EXPECT_EQ(Driver->Find(std::string(CONTENT) + "TopBar/Slider")->GetComponent<Platform::Slider>()->Value(), 0.0f);
    EXPECT_EQ(Driver->PlainText(std::string(CONTENT) + "Notation/Button/Label"), "Metric");
    Tap(std::string(CONTENT) + "Clouds");
    // The unreadable value was shown as true, so the tap turns it to false, and the stored text is
    // valid again.
    EXPECT_EQ(Stored("are_clouds_active"), "false");
}

TEST_F(SettingsPanelTest, TheNotationTogglesMetricAndScientificAndAnnouncesEachChange)
{
    int changes = 0;
    GameManager::EventManager().OnNotationTypeChanged.Add(this, [&changes] { ++changes; });
    OpenPanel();
    const std::string label = std::string(CONTENT) + "Notation/Button/Label";
    EXPECT_EQ(Driver->PlainText(label), "Metric");
    Tap(std::string(CONTENT) + "Notation/Button");
    EXPECT_EQ(Driver->PlainText(label), "Scientific");
    // The notation is stored as a number, 1 for Scientific and 0 for Metric, while the label shows
    // the name.
    EXPECT_EQ(Stored("gs_currency_notation_v4"), "1");
    EXPECT_EQ(changes, 1);
    Tap(std::string(CONTENT) + "Notation/Button");
    EXPECT_EQ(Driver->PlainText(label), "Metric");
    EXPECT_EQ(Stored("gs_currency_notation_v4"), "0");
    EXPECT_EQ(changes, 2);
    GameManager::EventManager().OnNotationTypeChanged.Remove(this);
}

TEST_F(SettingsPanelTest, TheTopBarSliderAnnouncesItsOffsetBeforeStoringItAndResetGoesBackToTheBase)
{
    std::vector<std::pair<float, std::string>> seen; // the offset and what was stored at that moment
    // The handler reads the store while the event is still running. Each pair therefore holds the
    // new offset beside the value that stood in the store at that moment, which is what makes the
    // order of announcing and storing visible.
    GameManager::EventManager().OnNotchAdjusted.Add(
        this, [&](float offset) { seen.emplace_back(offset, Stored("top_bar_position")); });
    OpenPanel();
    const std::string slider = std::string(CONTENT) + "TopBar/Slider";
    // A drag along the slider from one share of its length to another (the rectangle is read each
    // time: the popups follow the top bar's offset).
    auto drag = [&](float from, float to) {
        const Platform::Rect rect = *Driver->ScreenRect(slider);
        const float y = rect.Y + rect.Height * 0.5f;
        Driver->Drag({rect.X + rect.Width * from, y}, {rect.X + rect.Width * to, y}, 4);
        Run(0.1);
    };
    // The offset runs from 0 at the left end to -100 at the right end. Dragging on to 1.5 times
    // the length must stop at -100, and dragging to half a length before the start must stop at 0.
    drag(0.99f, 1.5f); // past the right end
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back().first, -100.0f);
    EXPECT_EQ(Stored("top_bar_position"), "-100.0");
    EXPECT_NE(seen.front().second, "-100.0") << "announced first, then stored";
    drag(0.01f, -0.5f); // past the left end
    EXPECT_FLOAT_EQ(seen.back().first, 0.0f);
    drag(0.5f, 0.75f);
    // Three quarters of the length gives about -75. Away from the ends nothing clamps the value to
    // an exact number, hence the tolerance of 3.
    EXPECT_NEAR(seen.back().first, -75.0f, 3.0f);
    // Emptied so that the size checked next counts the reset's announcements alone and not those
    // of the drags.
    seen.clear();
    Tap(std::string(CONTENT) + "TopBar/Reset");
    ASSERT_EQ(seen.size(), 1u) << "one announcement for the reset";
    EXPECT_FLOAT_EQ(seen.back().first, 0.0f);
    EXPECT_EQ(Stored("top_bar_position"), "0.0");
    GameManager::EventManager().OnNotchAdjusted.Remove(this);
}

TEST_F(SettingsPanelTest, TheCouponEntryFollowsTheRemoteValueEachTimeThePanelOpens)
{
    const std::string coupon = std::string(CONTENT) + "Buttons/Coupon";
    OpenPanel();
    EXPECT_FALSE(Driver->IsActive(coupon)) << "off while the remote value is not true";
    Tap("Shell/Popups/Settings/Window/Close");
    // The flag changes while the panel is closed, and the entry appears at the next opening.
    Remote->Flags["redeem_codes_enabled"] = true;
    OpenPanel();
    EXPECT_TRUE(Driver->IsInteractable(coupon));
    Tap(coupon);
    EXPECT_TRUE(Driver->IsActive("Shell/Popups/RedeemCouponPopup/Window"));
    // A code of the wrong length is refused before anything is sent.
    Tap("Shell/Popups/RedeemCouponPopup/Window/Content/Input");
    Driver->Type("ABC");
    Run(0.1);
    Tap("Shell/Popups/RedeemCouponPopup/Window/Redeem");
    // An ASSERT, because calling back() on an empty list is undefined. The log is not cleared in
    // this test, so the zero requests checked below hold for the whole of it.
    ASSERT_FALSE(Alerts->Keys.empty());
    EXPECT_EQ(Alerts->Keys.back(), "WRONG_COUPON_CHARACTERS_COUNT");
    EXPECT_EQ(Sent(), 0);
}

TEST_F(SettingsPanelTest, CloudLoadTakesOnlyASaveAheadInExperience)
{
    QuorlinLogic::Player* local = GameManager::Player();
    ASSERT_NE(local, nullptr);
    local->Experience = 500;
    struct Case {
        const char* Name;
        std::optional<double> Server;
        bool Loaded;
    };
    // The order matters: the row that loads must come last. It raises the local experience from
    // 500 to 501, and a refused row after it would no longer find the 500 it expects.
    const Case cases[] = {
        {"no server save", std::nullopt, false},
        {"lower", 499, false},
        {"equal", 500, false},
        {"higher", 501, true},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Keys.clear();
        LogInWithServerExperience(c.Server);
        Tap(std::string(CONTENT) + "Buttons/CloudLoad");
        if (c.Loaded) {
            EXPECT_TRUE(Alerts->Keys.empty());
            // The player is fetched again instead of using the pointer taken at the start, so the
            // check holds whether a load changes the object or replaces it.
            EXPECT_EQ(GameManager::Player()->Experience, 501);
        } else {
            EXPECT_EQ(Alerts->Keys, std::vector<std::string>{"ALERT_CURRENT_CHARACTER_HIGHER_EXP"});
            EXPECT_EQ(GameManager::Player()->Experience, 500);
        }
        EXPECT_FALSE(Blocker->Blocked) << "input is free again";
    }
}

TEST_F(SettingsPanelTest, LoggedOutCloudOperationsTryOneLogInThenRunOnceMore)
{
    GameManager::Settings().SetUserId("player-1"); // the log-in needs no device connection
    OpenPanel();
    struct Case {
        const char* Button;
        int Taps;
    };
    // The last row taps twice to show that a failed attempt does not stop the next one: two taps
    // must give two requests and two alerts.
    for (const Case& c : {Case{"CloudLoad", 1}, Case{"CloudSave", 1}, Case{"CloudLoad", 2}}) {
        SCOPED_TRACE(c.Button);
        Alerts->Keys.clear();
        Log.Clear();
        for (int i = 0; i < c.Taps; ++i) {
            Tap(std::string(CONTENT) + "Buttons/" + c.Button);
            // A request fails at the next frame, so this wait lets the log-in, its failure and the
            // single retry finish before the next tap.
            Run(0.2);
        }
        EXPECT_EQ(Sent(), c.Taps) << "one log-in attempt per tap, no second one in the retry";
        EXPECT_EQ(Alerts->Keys, std::vector<std::string>(c.Taps, "CANT_LOGIN_TO_OUR_NETWORK_ALERT"));
        EXPECT_FALSE(Blocker->Blocked);
    }
}

TEST_F(SettingsPanelTest, CloudSaveLogInAndSupportAnswerWithTheirAlerts)
{
    struct Case {
        const char* Button;
        bool LoggedIn;
        std::vector<std::string> Alerts;
        int Sent;
    };
    const Case cases[] = {
        {"Login", true, {"YOU_ARE_LOGGED_IN_ALREADY"}, 0},
        {"Login", false, {"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}, 1},
        {"Support", false, {"YOU_HAVE_TO_BE_LOGGED_IN"}, 0},
        {"CloudSave", true, {"COULDNT_SAVE_TO_CLOUD"}, 1},
    };
    GameManager::Settings().SetUserId("player-1");
    OpenPanel();
    const std::string login = std::string(CONTENT) + "Buttons/Login/Label";
    EXPECT_EQ(Driver->PlainText(login), "Log in");
    LogInWithServerExperience(std::nullopt);
    Run(0.1);
    EXPECT_EQ(Driver->PlainText(login), "Logged in") << "the button says the player is logged in";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + (c.LoggedIn ? " logged in" : " logged out"));
        // The log-in state is set anew for every row, and the alerts and the log are cleared only
        // afterwards. What is counted then comes from the tap alone.
        if (c.LoggedIn)
            LogInWithServerExperience(std::nullopt);
        else
            GameManager::Backend().SetLoggedInUser(nullptr);
        Alerts->Keys.clear();
        Log.Clear();
        Tap(std::string(CONTENT) + "Buttons/" + c.Button);
        Run(0.2);
        EXPECT_EQ(Alerts->Keys, c.Alerts);
        EXPECT_EQ(Sent(), c.Sent);
        EXPECT_FALSE(Blocker->Blocked);
    }
}

// Stands in for the system's link opener: an accepted address is noted here and nothing is
// launched.
class RecordedLinks : public QuorlinLogic::ILinkService {
public:
    std::vector<std::string> Opened;
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
};

TEST_F(SettingsPanelTest, OnlyWebAndMailLinksAreOpened)
{
    auto links = std::make_shared<RecordedLinks>();
    QuorlinLogic::Links::Register(links);
    struct Case {
        const char* Url;
        bool Opened;
    };
    // The upper-case row shows that the scheme is compared without regard to case. A bare "https:"
    // is refused although its scheme is allowed, as nothing follows it. Five of the nine rows are
    // refusals, so five log lines are expected.
    const Case cases[] = {
        {"http://velmora.org", true},
        {"https://velmora.org/privacy", true},
        {"HTTPS://velmora.org", true},
        {"mailto:support@velmora.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"velmora://debug", false},
        {"https:", false},
        {"", false},
    };
    Log.Clear();
    int refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        links->Opened.clear();
        EXPECT_EQ(OpenHyperlinks::OpenLink(c.Url), c.Opened);
        EXPECT_EQ(links->Opened.size(), c.Opened ? 1u : 0u);
        refused += c.Opened ? 0 : 1;
    }
    EXPECT_EQ(Log.CountContaining("was refused"), refused) << "each refusal has its log line";

    // Tapped in the panel: the first link of the line opens.
    links->Opened.clear();
    OpenPanel();
    const Platform::Rect line = *Driver->ScreenRect(std::string(CONTENT) + "Links");
    Platform::Text* text = Driver->Find(std::string(CONTENT) + "Links")->GetComponent<Platform::Text>();
    std::optional<Platform::Vector2> onLink;
    // Walks along the middle of the text in steps of 8 until a point lies on a link. The point
    // kept is one step further right, so that the press lands inside the link and not on its edge.
    for (float x = line.X; x < line.X + line.Width && !onLink; x += 8.0f)
        if (text->FindLinkAt({x, line.Y + line.Height * 0.5f}))
            onLink = Platform::Vector2{x + 8.0f, line.Y + line.Height * 0.5f};
    ASSERT_TRUE(onLink);
    // Pressed at a screen position, because a link is a stretch of text inside one object and has
    // no path of its own to tap.
    Driver->PointerDown(*onLink);
    Driver->PointerUp(*onLink);
    Run(0.1);
    EXPECT_EQ(links->Opened, std::vector<std::string>{"https://velmora.org/privacy"});
}

} // namespace
} // namespace Velmora
