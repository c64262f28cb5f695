// The notification settings popup: ten rows with their switches, each change stored at once, and
// Apply scheduling every enabled kind again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/services/NotificationsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/settings/SettingsFixture.hpp"
#include "client/ui/settings/SettingsPanel.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"

namespace Velmora {
namespace {

using Kind = NotificationsManager::NotificationType;

// These tests open the notification list from the settings panel, flip its switches by tapping
// rows, and compare three things: the switch shown, the stored list and the kinds scheduled on the
// device. A tap changes the first two at once, while the schedule moves only on Apply. Row and
// kind numbers differ by two throughout.
constexpr const char* LIST = "Shell/Popups/NotificationSettings/Window/Content/List/Content/";

class NotificationSettingsTest : public Testing::SettingsFixture {
protected:
    void OpenList()
    {
        SettingsPanelBehaviour::Open();
        Run(0.3);
        Tap("Shell/Popups/Settings/Window/Content/Buttons/Notifications");
        ASSERT_TRUE(Driver->IsActive("Shell/Popups/NotificationSettings/Window"));
    }
    static std::string Row(int index) { return std::string(LIST) + "Cell[" + std::to_string(index) + "]/Row"; }
    bool SwitchOn(int index) const
    {
        return Driver->Find(Row(index) + "/Switch")->GetComponent<Harrowby::SwitchBehaviour>()->Value();
    }
    // Collects kinds into a set, so several notifications of one kind count once and two schedules
    // compare by kind alone, whatever their times.
    std::set<int> ScheduledKinds() const
    {
        std::set<int> kinds;
        for (const auto& [kind, notification] : GameMaster::LocalNotifications()->ScheduledNotifications())
            kinds.insert(kind);
        return kinds;
    }
};

TEST_F(NotificationSettingsTest, TheRowsNameTheTenKindsInOrderWithTheirStoredState)
{
    // Set before the list opens, so the rows have to take their first state from the settings.
    GameMaster::Settings()->SetDisabledNotifications({static_cast<int>(Kind::VipFinish)});
    OpenList();
    const char* names[] = {"Research finished", "Offline storage full", "Reminders", "Age finished", "Daily tasks",
        "Experience booster", "Guild donation", "VIP extension", "VIP end", "Hell mine stamina"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Driver->PlainText(Row(i) + "/Label"), names[i]);
        // Row 0 shows kind 2, so row i stands for kind i + 2. Every switch is on except the one
        // row whose kind was disabled above.
        EXPECT_EQ(SwitchOn(i), i + 2 != static_cast<int>(Kind::VipFinish));
    }
}

TEST_F(NotificationSettingsTest, ASwitchIsStoredAtOnceAndApplySchedulesEveryEnabledKindAgain)
{
    NotificationsManager* notifications = GameMaster::NotificationsManager();
    ASSERT_NE(notifications, nullptr);
    notifications->SheduleAll();
    const std::set<int> before = ScheduledKinds();
    // Without daily tasks in the first schedule, their absence after Apply would prove nothing.
    ASSERT_TRUE(before.contains(static_cast<int>(Kind::DailyTasks)));

    OpenList();
    // The kind's number is 6, as the stored text below shows, so this is row 4, "Daily tasks".
    const int dailyRow = static_cast<int>(Kind::DailyTasks) - 2;
    Tap(Row(dailyRow));
    EXPECT_FALSE(SwitchOn(dailyRow));
    // The key holds the kinds that are switched off: turning number 6 off writes "[6]", and
    // turning it on again leaves "[]".
    EXPECT_EQ(Stored("enabled_notifiactions"), "[6]") << "stored before Apply";
    EXPECT_EQ(ScheduledKinds(), before) << "nothing changes on the device before Apply";

    Tap("Shell/Popups/NotificationSettings/Window/Apply");
    // The expected set is the old one less a single kind, so Apply must also bring back all the
    // others.
    std::set<int> expected = before;
    expected.erase(static_cast<int>(Kind::DailyTasks));
    EXPECT_EQ(ScheduledKinds(), expected);
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/NotificationSettings/Window")) << "Apply closes the list";

    OpenList();
    Tap(Row(dailyRow));
    EXPECT_TRUE(SwitchOn(dailyRow));
    EXPECT_EQ(Stored("enabled_notifiactions"), "[]");
}

} // namespace
} // namespace Velmora
