// The chat panel over the realtime database stand-in: the tabs, typed markup shown as typed, emoji
// from the picker shown as emoji, the validation that alerts and never sends on submit, the
// refresh rule at the end of the list, and the sender menu's report flow.
#include <gtest/gtest.h>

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

constexpr const char* PANEL = "Shell/Popups/CloudChat";
constexpr const char* CONTENT = "Shell/Popups/CloudChat/Window/Content/";
constexpr double NOW = 1800000000;

class ChatPanelTest : public ServicesTest {
protected:
    std::shared_ptr<RecordingAlerts> Alerts = std::make_shared<RecordingAlerts>();
    std::unique_ptr<Platform::UiSystem> Ui;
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
        QuorlinLogic::AlertManager::Register(Alerts);
        QuorlinLogic::Timer::UpdateServerTimestamp(NOW);
        Settle();
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "me";
        model->NickName = "Zed";
        GameManager::Settings().SetUserId("me");
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
        ShellScreen::Build();
        Frames(2);
    }
    void TearDown() override
    {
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

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (auto* database = GameMaster::CloudDatabase(); database && database->Database())
                database->Database()->Flush();
            RunFrames(1, 0.01);
        }
    }
    static ::Testing::RealtimeDatabasePeers Peers()
    {
        return ::Testing::RealtimeDatabasePeers(*GameMaster::CloudDatabase()->Database());
    }
    CloudChatPanelBehaviour& Panel() { return *Driver->Find(PANEL)->GetComponent<CloudChatPanelBehaviour>(); }
    void Open()
    {
        GameMaster::PopupManager()->Show(PopAbleType::CloudChat);
        Frames(40);
    }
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
    Peers().PushChatMessage("Global", "u2", "<b>Bold</b> <color=red>Nick</color>", "<size=300%>big</size> :smile:", NOW * 1000);
    Peers().PushChatMessage("Global", "me", "Zed", "my own", NOW * 1000 + 1);
    Open();
    ASSERT_TRUE(Driver->IsActive(PANEL));
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Others"))) << "another player's layout";
    EXPECT_EQ(Driver->PlainText(Cell(0, "Others/Bubble/Head/Nick")), "<b>Bold</b> <color=red>Nick</color>");
    EXPECT_EQ(Driver->PlainText(Cell(0, "Others/Bubble/Text")), "<size=300%>big</size> ");
    auto* text = Driver->Find(Cell(0, "Others/Bubble/Text"))->GetComponent<Platform::Text>();
    EXPECT_EQ(text->GetText(), "&lt;size=300%>big&lt;/size> <sprite index=0>") << "the shortcut became the sprite";
    EXPECT_TRUE(Driver->IsActive(Cell(1, "Mine"))) << "the player's own layout";
    EXPECT_FALSE(Driver->IsActive(Cell(1, "Others")));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable"));

    // The picker appends the shortcut; the sent text shows the emoji.
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Input/Emojis"));
    Frames(5);
    ASSERT_TRUE(Driver->IsActive(std::string(CONTENT) + "Picker/Grid/Emoji[11]"));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Picker/Grid/Emoji[15]")) << "a locked emoji has no button";
    Input().SetText("hot");
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Picker/Grid/Emoji[11]"));
    EXPECT_EQ(Input().GetText(), "hot:fire:");
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Input/Send"));
    Frames(10);
    EXPECT_EQ(Input().GetText(), "") << "cleared once the database took it";
    ASSERT_EQ(GameManager::GlobalChat().Messages().size(), 3u);
    EXPECT_EQ(GameManager::GlobalChat().Messages().back().Message(), "hot<sprite index=11>");
}

TEST_F(ChatPanelTest, SubmitOnlyChecksTheTextAndTheSendButtonRefusesEmptyAndTooLongTexts)
{
    Open();
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "Messages/List/Empty")) << "an available channel without messages";
    Input().SetText("submitted");
    Input().OnSubmit().Invoke(Input().GetText());
    Frames(10);
    EXPECT_TRUE(GameManager::GlobalChat().Messages().empty()) << "submit never sends";
    EXPECT_TRUE(Alerts->Shown.empty());
    Panel().ValidateAndSend(std::string(513, 'x'));
    Panel().ValidateAndSend("");
    Frames(10);
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_MESSAGE_CANNOT_BE_EMPTY:512",
                                 "ALERT_MESSAGE_CANNOT_BE_EMPTY:512"}));
    EXPECT_TRUE(GameManager::GlobalChat().Messages().empty());
    Panel().ValidateAndSend(std::string(512, 'x'));
    Frames(10);
    EXPECT_EQ(GameManager::GlobalChat().Messages().size(), 1u);
}

TEST_F(ChatPanelTest, TheGuildTabShowsItsStateAndANewMessageRefreshesOnlyAtTheEnd)
{
    Open();
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Tabs/Tab[1]"));
    Frames(5);
    EXPECT_EQ(Panel().SelectedChatName(), GameManager::GuildChat().DisplayName());
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable")) << "no guild";
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Tabs/Tab[0]"));
    Frames(5);
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Messages/NotAvailable"));
    for (int i = 0; i < 12; ++i)
        Peers().PushChatMessage("Global", "u2", "Ann", "line " + std::to_string(i), NOW * 1000 + i);
    Frames(20);
    const int refills = Panel().Refills();
    // Scrolled up to the oldest messages, a new one waits until the list is back at its end.
    Panel()._scrollRect.Get()->RefillCells(0);
    Frames(2);
    Peers().PushChatMessage("Global", "u2", "Ann", "late", NOW * 1000 + 100);
    Frames(10);
    EXPECT_TRUE(Panel().WasUpdated());
    EXPECT_EQ(Panel().Refills(), refills);
    Panel()._scrollRect.Get()->RefillCellsFromEnd();
    Frames(2);
    EXPECT_FALSE(Panel().WasUpdated());
    EXPECT_GT(Panel().Refills(), refills);
}

TEST_F(ChatPanelTest, ReportingAsksFirstAndAnAlreadyReportedPlayerIsNotAskedAgain)
{
    Peers().PushChatMessage("Global", "u2", "Ann", "hello", NOW * 1000);
    Open();
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    Frames(2);
    ASSERT_TRUE(Driver->IsActive(std::string(CONTENT) + "Menu"));
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "MenuCatcher"));
    Frames(2);
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Menu")) << "a tap outside closes the menu";
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Menu/Report"));
    Frames(30);
    EXPECT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::ConfirmPopup));
    GameMaster::PopupManager()->Hide();
    Frames(30);
    GameManager::Backend().LoggedInUser()->ReportedUsers().push_back("u2");
    ASSERT_TRUE(Driver->Click(Cell(0, "Others/Avatar")));
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Menu/Report"));
    Frames(2);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_ALREADY_REPORTED"});
}

} // namespace
} // namespace Velmora::Testing
