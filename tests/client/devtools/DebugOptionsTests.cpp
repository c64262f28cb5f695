// The debug options: compiled into development builds only (a player build holds none of their
// symbols), refused unless the device says development, and each command doing what it names.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "client/shell/ClientFixture.hpp"

#ifdef VELMORA_DEV_TOOLS
#include "client/devtools/DebugOptions.hpp"
#include "client/devtools/DebugPanel.hpp"
#include "client/services/NotificationsManager.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/progression/SingleDialog.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"
#include "support/TestDevice.hpp"
#endif

namespace Velmora {
namespace {

// The symbols of the headless game's executable, demangled.
std::string Symbols()
{
    // Errors of nm are discarded and its exit status is not looked at, so a failure shows up as an
    // empty string, which the caller has to test for.
    std::string text;
    FILE* pipe = popen(("nm -C '" + std::string(VELMORA_HEADLESS_PATH) + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    // The buffer is not zero-terminated, so the count read sets how much is appended; a count of
    // 0, at the end or on an error, ends the loop.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, read);
    pclose(pipe);
    return text;
}

TEST(DevelopmentToolsBuild, TheDebugOptionsAreInTheGameExactlyWhenTheBuildHasTheTools)
{
    // Without the check for empty text, the searches of a player build would pass on no output at
    // all, since nothing can be found in an empty string.
    const std::string symbols = Symbols();
    ASSERT_FALSE(symbols.empty()) << "nm lists the game's symbols";
#ifdef VELMORA_DEV_TOOLS
    EXPECT_NE(symbols.find("Velmora::DebugOptions::"), std::string::npos);
    EXPECT_NE(symbols.find("Velmora::DebugPanel::"), std::string::npos);
#else
    // Searched without the trailing "::", so a symbol that merely mentions the class, as in a
    // parameter type, fails the test too.
    EXPECT_EQ(symbols.find("Velmora::DebugOptions"), std::string::npos) << "a player build holds no debug options";
    EXPECT_EQ(symbols.find("Velmora::DebugPanel"), std::string::npos);
    EXPECT_EQ(symbols.find("Velmora::FPSDisplay"), std::string::npos);
#endif
}

#ifdef VELMORA_DEV_TOOLS

using QuorlinLogic::GameManager;

// Each test starts from a loaded save, a device it can flip between development and not, and
// default option values. The device is shared with GameManager, so changing Device->Development in
// a test takes effect without registering it again.
class DebugOptionsTest : public Testing::ClientLoadTest {
protected:
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::RegisterDevice(Device);
        // Options is a reference to the single instance, so this overwrites its values with
        // defaults and keeps one test's settings out of the next.
        Options = DebugOptions();
    }
    void TearDown() override
    {
        // These are static and would outlast the test. The handler matters most: tests install
        // lambdas that capture their locals by reference, which are gone by now.
        GameMaster::DontSaveOnAppExit = false;
        Platform::Application::SetMoveToBackHandler({});
        GameManager::RegisterDevice(nullptr);
        ClientLoadTest::TearDown();
    }

    double Jules() const { return GameManager::Pocket().Jules().Amount(); }

    DebugOptions& Options = DebugOptions::Instance();
};

// Loops over the command and field tables themselves, so an entry added later is covered without
// touching the test.
TEST_F(DebugOptionsTest, EveryCommandAndValueIsRefusedOffADevelopmentDevice)
{
    Device->Development = false;
    ::Testing::LogCapture log;
    const double jules = Jules();
    for (const DebugOptions::Command& command : DebugOptions::Commands()) {
        SCOPED_TRACE(std::string(command.Name));
        EXPECT_EQ(Options.Run(command.Name), DebugOptions::REFUSED);
    }
    for (const DebugOptions::Field& field : DebugOptions::Fields()) {
        SCOPED_TRACE(std::string(field.Name));
        EXPECT_EQ(Options.Set(field.Name, "1"), DebugOptions::REFUSED);
    }
    // The returned text alone would not prove that nothing ran, so the state that some of the
    // commands change is checked as well.
    EXPECT_EQ(Jules(), jules);
    EXPECT_EQ(Options.ItemIdToAdd, 0);
    EXPECT_FALSE(Store->Read("player_game_save").Value.empty()) << "ClearStoredData cleared nothing";
    EXPECT_FALSE(GameMaster::DontSaveOnAppExit);
    // One log line for each refusal: 20 commands and 10 fields, say, would need exactly 30.
    EXPECT_EQ(log.CountContaining(DebugOptions::REFUSED),
        static_cast<int>(DebugOptions::Commands().size() + DebugOptions::Fields().size()));
}

TEST_F(DebugOptionsTest, OnADevelopmentDeviceTheCurrencyAndItemCommandsGrantWhatTheyName)
{
    Device->Development = true;
    struct Case {
        const char* Command;
        double Jules;
    };
    // The amounts must grow. A double holds about 16 digits, so 1e9 added after 1e54 would vanish
    // and the measured difference would be 0.
    for (const Case& c : {Case{"Add1GJules", 1e9}, Case{"Add1000GJules", 1e27}, Case{"AddAlmostInfiniteJules", 1e54}}) {
        SCOPED_TRACE(c.Command);
        const double before = Jules();
        EXPECT_EQ(Options.Run(c.Command), "");
        EXPECT_DOUBLE_EQ(Jules() - before, c.Jules);
    }
    const double premium = GameManager::Pocket().Premium().Amount();
    ::Testing::LogCapture log;
    EXPECT_EQ(Options.Run("Add100Premium"), "");
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), premium + 100);
    EXPECT_TRUE(log.Contains("Adding one time 100 of Premium"));

    // The item cheats by id and amount; removing a bot that is not there does nothing.
    QuorlinLogic::Inventory& inventory = GameManager::Player()->GetInventory();
    const int autoresearch = GameManager::Config()->AutoresearchItemId;
    EXPECT_EQ(Options.Run("RemoveAutoResearchBot"), "");
    EXPECT_EQ(Options.Run("AddAutoresearchBot"), "");
    bool found = false;
    // An entry may be null, so it is tested before its id is read.
    for (const auto& item : inventory.GetItems())
        found = found || (item && item->Id() == autoresearch);
    EXPECT_TRUE(found);
    EXPECT_EQ(Options.Set("ItemIdToAdd", "3"), "");
    EXPECT_EQ(Options.Set("ItemAmountToAdd", "25"), "");
    // The rejected text must leave the 25 in place; the sums below depend on it.
    EXPECT_EQ(Options.Set("ItemAmountToAdd", "lots"), "not a value of ItemAmountToAdd");
    EXPECT_EQ(Options.Run("Add"), "");
    // 100 from Add100Premium and 25 from Add make 125 over the start; Spend then takes the same 25
    // back, leaving 100.
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), premium + 125) << "item 3 is the gems";
    EXPECT_EQ(Options.Run("Spend"), "");
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), premium + 100);
    EXPECT_EQ(Options.Run("Fly"), "there is no debug command Fly");
}

TEST_F(DebugOptionsTest, TheLoggingValueStoresWhatItIsGivenAndTheAgeIsSavedBeforeTheGameLeaves)
{
    Device->Development = true;
    struct Case {
        const char* Given;
        const char* Stored;
    };
    // Each value is given twice in a row, so a setter that flipped the stored value instead of
    // writing the given one would fail on the second.
    for (const Case& c : {Case{"true", "true"}, Case{"true", "true"}, Case{"false", "false"}, Case{"false", "false"}}) {
        SCOPED_TRACE(c.Given);
        EXPECT_EQ(Options.Set("IsLoggingEnabled", c.Given), "");
        EXPECT_EQ(Store->Read("is_IsLoggingEnabled").Value, c.Stored);
    }

    // The handler copies the save at the moment the game leaves. A save written only afterwards
    // would not be in the copy, which is how the order is proved.
    std::string savedWhenLeaving;
    Platform::Application::SetMoveToBackHandler([&] { savedWhenLeaving = Store->Read("player_game_save").Value; });
    EXPECT_EQ(Options.Set("AgeType", "5"), "");
    EXPECT_EQ(GameManager::IterationData()->CurrentAgeType, QuorlinLogic::AgeType::Sylur);
    EXPECT_NE(savedWhenLeaving.find("\"CurrentAgeType\":5"), std::string::npos) << "saved before the game left";
    EXPECT_EQ(Options.Set("AgeType", "99"), "not a value of AgeType");
}

TEST_F(DebugOptionsTest, ClearingTheStoredDataKeepsNothingAndSavesNothingOnTheWayOut)
{
    Device->Development = true;
    int left = 0;
    Platform::Application::SetMoveToBackHandler([&] { ++left; });
    // A setting is stored beside the save, so the empty key list shows that more than the save was
    // cleared.
    Store->Set("is_sound_enabled", "false");
    EXPECT_EQ(Options.Run("ClearStoredData"), "");
    EXPECT_TRUE(Store->Keys().empty());
    EXPECT_TRUE(GameMaster::DontSaveOnAppExit);
    // The command itself leaves the game, once; with DontSaveOnAppExit set, the exit does not
    // write the cleared save back.
    EXPECT_EQ(left, 1);
}

TEST_F(DebugOptionsTest, TheCalendarDialogAndNotificationCommands)
{
    Device->Development = true;
    QuorlinLogic::Player* player = GameManager::Player();
    // Two steps: Set keeps the day in the options, and the command then copies it to the player.
    EXPECT_EQ(Options.Set("CalendarDayToSet", "4"), "");
    EXPECT_EQ(Options.Run("SetCalendarDay"), "");
    EXPECT_EQ(player->CurrentDailyLoginCalendarDay, 4);
    // Given a value other than 0 so that the reset is visible.
    player->LastDailyLoginCalendarDayTimeTs = 100;
    EXPECT_EQ(Options.Run("ResetDailyCalendar"), "");
    EXPECT_EQ(player->CurrentDailyLoginCalendarDay, 0);
    EXPECT_EQ(player->LastDailyLoginCalendarDayTimeTs, 0);

    std::vector<QuorlinLogic::SingleDialog> dialogs;
    // `this` is the key by which the handler is removed. Removal has to come before the end of the
    // test because the lambda writes to the local `dialogs`.
    GameManager::EventManager().OnDialogReceived.Add(
        this, [&](const QuorlinLogic::SingleDialog& dialog) { dialogs.push_back(dialog); });
    EXPECT_EQ(Options.Run("TestNpcDialog"), "");
    GameManager::EventManager().OnDialogReceived.Remove(this);
    // ASSERT rather than EXPECT, as the lines below index into the list.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].NpcId, 1);
    EXPECT_TRUE(dialogs[0].Untranslated);
    ASSERT_EQ(dialogs[0].DialogTags.size(), 6u);
    EXPECT_EQ(dialogs[0].DialogTags[0], "Hello!");
    EXPECT_EQ(dialogs[0].DialogTags[5], dialogs[0].DialogTags[1]);
    EXPECT_NE(dialogs[0].DialogTags[1].find(".\r\n Ut enim"), std::string::npos);

    // The test notifications follow the switches: nine kinds from 10 to 90 seconds, one off.
    GameMaster::Settings()->SetDisabledNotifications(
        {static_cast<int>(NotificationsManager::NotificationType::Donate)});
    // Starts from no notifications, so the count below comes from ScheduleNotifications alone:
    // nine kinds less the disabled Donate are 8.
    EXPECT_EQ(Options.Run("CancelAll"), "");
    EXPECT_EQ(Options.Run("ScheduleNotifications"), "");
    // A reference, not a copy: the count after CancelFewNotifications is read through it, and 8
    // less 3 cancelled is 5.
    const auto& scheduled = GameMaster::LocalNotifications()->ScheduledNotifications();
    EXPECT_EQ(scheduled.size(), 8u);
    EXPECT_EQ(scheduled.at(static_cast<int>(NotificationsManager::NotificationType::StorageLimit)).Seconds, 10);
    EXPECT_FALSE(scheduled.contains(static_cast<int>(NotificationsManager::NotificationType::Donate)));
    EXPECT_EQ(Options.Run("CancelFewNotifications"), "");
    EXPECT_EQ(scheduled.size(), 5u) << "daily tasks and both VIP kinds cancelled";
}

// Each update moves the smoothed time a tenth of the way to the new one. From 0, a frame of 0.1 s
// gives 0.01 s, shown as 10.0 ms and 100 fps.
TEST(FPSDisplayTest, TheFrameTimeIsSmoothedByATenthAndShownInMillisecondsAndFrames)
{
    FPSDisplay display;
    EXPECT_EQ(display.Text(), "0.0 ms (0 fps)");
    display.Update(0.1);
    EXPECT_DOUBLE_EQ(display.SmoothedSeconds(), 0.01);
    EXPECT_EQ(display.Text(), "10.0 ms (100 fps)");
    // The remaining gap shrinks by 0.9 per update, so after 400 of them the start no longer shows
    // and the text is that of 1/60 s.
    for (int i = 0; i < 400; ++i)
        display.Update(1.0 / 60.0);
    EXPECT_EQ(display.Text(), "16.7 ms (60 fps)");
    // Both sizes fit the whole part of two hundredths of the argument: 38.4 gives 38, and 1000
    // gives 20.
    EXPECT_EQ(FPSDisplay::FontSize(1920), 38);
    EXPECT_EQ(FPSDisplay::FontSize(1000), 20);
}

TEST_F(DebugOptionsTest, ThePanelListsEveryValueAndCommandAndSaysWhenItsCommandsAreRefused)
{
    // The size is set before the first layout, because root canvases take theirs from the screen.
    Platform::Screen::SetSize(1080, 1920);
    Platform::UiSystem ui(*Host);
    Platform::UiDriver driver(ui);
    Device->Development = false;
    ASSERT_NE(DebugPanel::Show(), nullptr);
    // Paths and texts can be read once frames have run: the layout phase is what places the list's
    // cells.
    RunFrames(5, 0.02);
    EXPECT_EQ(driver.PlainText("Debug/Panel/Top/Status"), "Not a development device: commands are refused");
    EXPECT_EQ(driver.PlainText("Debug/Panel/Area/List/Content/Cell[0]/Name"), "ItemIdToAdd");
    const double jules = Jules();
    // The command's row, scrolled into sight.
    auto* list = driver.Find("Debug/Panel/Area/List")->GetComponent<Platform::RecyclingListView>();
    // The rows of commands come after those of the values. The offset 8 depends on the order of
    // the commands, so the check of the row's Name below guards it.
    const int index = static_cast<int>(DebugOptions::Fields().size()) + 8;
    // The list recycles its cells, so a row out of sight has none; refilling from this index gives
    // it one.
    list->RefillCells(index);
    RunFrames(2, 0.02);
    ASSERT_NE(list->CellForRow(index), nullptr);
    // The name is taken from the cell itself, because recycling decides which cell shows the row.
    const std::string row = "Debug/Panel/Area/List/Content/" + list->CellForRow(index)->Name() + "/";
    EXPECT_EQ(driver.PlainText(row + "Name"), "Add1GJules");
    // Click only schedules the press and release for the next frame, so frames must run before the
    // result is checked.
    driver.Click(row + "Run");
    RunFrames(3, 0.02);
    EXPECT_EQ(Jules(), jules);
    EXPECT_EQ(driver.PlainText("Debug/Panel/Top/Status"), DebugOptions::REFUSED);
    // The panel stays open and the same button is clicked again, which shows that the device is
    // asked at each run and not once when the panel opens.
    Device->Development = true;
    driver.Click(row + "Run");
    RunFrames(3, 0.02);
    EXPECT_DOUBLE_EQ(Jules() - jules, 1e9);
    EXPECT_NE(driver.PlainText("Debug/Panel/Top/Fps")->find(" fps)"), std::string::npos);
    // Hidden while `ui` still lives, and so that the panel does not stay shown for later tests.
    DebugPanel::Hide();
    EXPECT_FALSE(DebugPanel::IsShown());
}

#endif

} // namespace
} // namespace Velmora
