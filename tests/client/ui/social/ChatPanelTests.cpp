// The chat panel over the realtime database stand-in: the tabs, typed markup shown as typed, emoji
// from the picker shown as emoji, the validation that alerts and never sends on submit, the
// tabs with the guild chat's states, and the sender menu's report flow.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "client/services/ServicesFixture.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/social/ChatPanel.hpp"
#include "engine/popups/PopupManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/IChatInterface.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/RealtimeDatabasePeers.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;

// Popup root, used to look up the panel's component and its active state; it has no trailing slash
// because nothing is appended to it.
constexpr const char* PANEL = "Shell/Popups/CloudChat";
// Ends in a slash, so a child's path is appended to it directly.
constexpr const char* CONTENT = "Shell/Popups/CloudChat/Window/Content/";
// Messages are stamped by the database's own clock, the wall clock: the peers' messages are
// written on the same clock.
const double NOW
    = std::floor(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());

// Logs a player in as "me", builds the shell and works the chat popup through its scene paths. A
// test pushes messages as other players or opens the panel, then runs Frames so that database
// events and popup transitions have passed before it reads the scene.
class ChatPanelTest : public ServicesTest {
protected:
    // Registered as the last step of SetUp, so alerts raised while the shell is being built are
    // not in Shown when a test begins.
    std::shared_ptr<RecordingAlerts> Alerts = std::make_shared<RecordingAlerts>();
    std::unique_ptr<Platform::UiSystem> Ui;
    // Built over *Ui, so it is declared after it and released before it in TearDown.
    std::unique_ptr<Platform::UiDriver> Driver;

    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::SetSafeArea({0, 0, 1080, 1920});
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        VelmoraButton::RegisterStandardTemplate();
        VelmoraButton::ResetClickFilter();
        Resources::RegisterTemplates();
        // The chat channels live as long as the process: each test starts well after the previous
        // one's sends, so the rate limit of one never refuses the next.
        static double later = 0;
        // The variable is static and keeps growing over the tests of one process: the first runs
        // at NOW + 600, the second at NOW + 1200. A plain local would give each test the same time
        // and bring the rate limit back.
        later += 600;
        QuorlinLogic::Timer::UpdateServerTimestamp(NOW + later);
        Settle();
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "me";
        model->NickName = "Zed";
        // The same id goes into the settings and the user model. Messages pushed under "me" then
        // count as the player's own and take the "Mine" layout.
        GameManager::Settings().SetUserId("me");
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
        ShellScreen::Build();
        Frames(2);
        QuorlinLogic::AlertManager::Register(Alerts);
    }
    void TearDown() override
    {
        // Popups are hidden and given 30 frames while the user, the UI and the database are still
        // there, because closing runs over frames. Logging out or dropping Ui first would pull
        // these away from panels that are still closing.
        GameMaster::PopupManager()->HideAll(nullptr);
        Frames(30);
        GameManager::Backend().SetLoggedInUser(nullptr);
        QuorlinLogic::AlertManager::Register(nullptr);
        ButtonLoader::ForgetCachedButton();
        VelmoraButton::ResetClickFilter();
        Driver.reset();
        Ui.reset();
        ServicesTest::TearDown();
    }

    // Each round flushes the database and then runs one frame of 0.01, so what the database had
    // pending is delivered before that frame. Frames(40) therefore covers 0.4 of game time.
    // Without a database the loop still runs plain frames.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (auto* database = GameMaster::CloudDatabase(); database && database->Database())
                database->Database()->Flush();
            RunFrames(1, 0.01);
        }
    }
    // Writes into the same database the client listens to, so a pushed message takes the client's
    // own receiving path. Unlike Frames, it needs the database to exist.
    static ::Testing::RealtimeDatabasePeers Peers()
    {
        return ::Testing::RealtimeDatabasePeers(*GameMaster::CloudDatabase()->Database());
    }
    // Dereferences the lookup without a check, so the panel has to be in the scene; the tests call
    // it after Open.
    CloudChatPanelBehaviour& Panel() { return *Driver->Find(PANEL)->GetComponent<CloudChatPanelBehaviour>(); }
    void Open()
    {
        GameMaster::PopupManager()->Show(PopAbleType::CloudChat);
        Frames(40);
    }
    // Rows count from 0: Cell(0, "Others/Avatar") ends in
    // "Messages/List/Content/Cell[0]/Others/Avatar".
    static std::string Cell(int row, const char* part)
    {
        return std::string(CONTENT) + "Messages/List/Content/Cell[" + std::to_string(row) + "]/" + part;
    }
    Platform::InputField& Input()
    {
        return *Driver->Find(std::string(CONTENT) + "Input/Field")->GetComponent<Platform::InputField>();
    }
};

TEST_F(ChatPanelTest, MarkupTypedIntoMessagesAndNicknamesShowsAsTypedAndShortcutsAsEmoji)
{
    // Pushed before the panel opens, so this also covers messages that are already there at
    // opening. Times are in milliseconds, and the second message is one millisecond later, which
    // fixes it in row 1.
    Peers().PushChatMessage(
        "Global", "u2", "<b>Bold</b> <color=red>Nick</color>", "<size=300%>big</size> :smile:", NOW * 1000);
    Peers().PushChatMessage("Global", "me", "Zed", "my own", NOW * 1000 + 1);
    Open();
    ASSERT_TRUE(Driver->IsActive(PANEL));
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Others"))) << "another player's layout";
    EXPECT_EQ(Driver->PlainText(Cell(0, "Others/Bubble/Head/Nick")), "<b>Bold</b> <color=red>Nick</color>");
    // The plain text leaves sprites out, so the shortcut is gone and the space before it stays at
    // the end. The raw text below shows how this is done: each "<" typed by the sender is escaped,
    // while the sprite tag added by the client is left as a real tag.
    EXPECT_EQ(Driver->PlainText(Cell(0, "Others/Bubble/Text")), "<size=300%>big</size> ");
    auto* text = Driver->Find(Cell(0, "Others/Bubble/Text"))->GetComponent<Platform::Text>();
    EXPECT_EQ(text->GetText(), "&lt;size=300%>big&lt;/size> <sprite index=0>") << "the shortcut became the sprite";
    EXPECT_TRUE(Driver->IsActive(Cell(1, "Mine"))) << "the player's own layout";
    EXPECT_FALSE(Driver->IsActive(Cell(1, "Others")));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable"));

    // The picker appends the shortcut; the sent text shows the emoji.
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Input/Emojis"));
    Frames(40);
    ASSERT_TRUE(Driver->IsActive(std::string(CONTENT) + "Picker/Grid/Emoji[11]"));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Picker/Grid/Emoji[15]")) << "a locked emoji has no button";
    // Text typed beforehand shows that the picker appends instead of replacing: "hot" becomes
    // "hot:fire:" in the field, and emoji 11 becomes sprite index 11 once sent.
    Input().SetText("hot");
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Picker/Grid/Emoji[11]"));
    Frames(40);
    EXPECT_EQ(Input().GetText(), "hot:fire:");
    // Channels outlive a test, so the list may already hold messages; the tests compare against a
    // count taken beforehand and not against a fixed number.
    const std::size_t before = GameManager::GlobalChat().Messages().size();
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Input/Send"));
    Frames(10);
    EXPECT_EQ(Input().GetText(), "") << "cleared once the database took it";
    ASSERT_EQ(GameManager::GlobalChat().Messages().size(), before + 1);
    EXPECT_EQ(GameManager::GlobalChat().Messages().back().Message(), "hot<sprite index=11>");
}

TEST_F(ChatPanelTest, SubmitOnlyChecksTheTextAndTheSendButtonRefusesEmptyAndTooLongTexts)
{
    Open();
    const std::size_t before = GameManager::GlobalChat().Messages().size();
    Input().SetText("submitted");
    // Raises the field's submit event directly, with the text the field holds, and the message
    // count has to stay the same.
    Input().OnSubmit().Invoke(Input().GetText());
    Frames(10);
    EXPECT_EQ(GameManager::GlobalChat().Messages().size(), before) << "submit never sends";
    EXPECT_TRUE(Alerts->Shown.empty());
    // 513 characters is one over the limit. Too long and empty share one alert key, which carries
    // the limit 512, so the same entry is expected twice.
    Panel().ValidateAndSend(std::string(513, 'x'));
    Panel().ValidateAndSend("");
    Frames(10);
    EXPECT_EQ(Alerts->Shown,
        (std::vector<std::string>{"ALERT_MESSAGE_CANNOT_BE_EMPTY:512", "ALERT_MESSAGE_CANNOT_BE_EMPTY:512"}));
    EXPECT_EQ(GameManager::GlobalChat().Messages().size(), before);
    // Cleared so that the last check sees just the alerts of the 512 character message, the
    // longest one accepted.
    Alerts->Shown.clear();
    Panel().ValidateAndSend(std::string(512, 'x'));
    Frames(10);
    EXPECT_EQ(GameManager::GlobalChat().Messages().size(), before + 1);
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(ChatPanelTest, TheGuildTabShowsWhetherTheGuildChatIsAvailableAndEmpty)
{
    Open();
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Tabs/Tab[1]"));
    Frames(40);
    EXPECT_EQ(Panel().SelectedChatName(), GameManager::GuildChat().DisplayName());
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable")) << "no guild";
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/List/Empty"));
    // Going back to the first tab makes the later click on Tab[1] a change of tab again, which
    // shows the state of the user set in between.
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Tabs/Tab[0]"));
    Frames(40);
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable"));
    // In a guild of its own the guild chat is available, and empty.
    auto model = std::make_shared<QuorlinLogic::UserModel>();
    model->UserId = "me";
    model->GuildId = "g-panel";
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Tabs/Tab[1]"));
    Frames(40);
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable"));
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "Messages/List/Empty"));
}

TEST_F(ChatPanelTest, ReportingAsksFirstAndAnAlreadyReportedPlayerIsNotAskedAgain)
{
    Peers().PushChatMessage("Global", "u2", "Ann", "hello", NOW * 1000);
    Open();
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    Frames(40);
    ASSERT_TRUE(Driver->IsActive(std::string(CONTENT) + "Menu"));
    // The catcher is what receives a tap beside the menu; clicking it has to close the menu
    // without choosing an entry.
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "MenuCatcher"));
    Frames(40);
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Menu")) << "a tap outside closes the menu";
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    Frames(40);
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Menu/Report"));
    Frames(30);
    EXPECT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::ConfirmPopup));
    // Closes the confirmation without answering it, so no report is made. HideAll takes the chat
    // down too, which is why Open is called again below.
    GameMaster::PopupManager()->HideAll(nullptr);
    Frames(60);
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::ConfirmPopup));
    Open();
    // Marks the player as reported straight in the user's list, so the second attempt meets that
    // state without a report having gone through the backend.
    GameManager::Backend().LoggedInUser()->ReportedUsers().push_back("u2");
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    Frames(40);
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Menu/Report"));
    Frames(2);
    // Compares the whole list, so a second alert next to the expected one would fail the test as
    // well.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_ALREADY_REPORTED"});
}

} // namespace
} // namespace Velmora::Testing
