#pragma once
// The debug options of development builds: values a tester edits and commands a tester runs
// (currency and item cheats, timers moved, stored data cleared, test screens and notifications).
// This folder is compiled only into builds with the development tools (VELMORA_DEV_TOOLS); a
// player build holds none of it. Even there every command and every change of a value is refused,
// with a warning, unless the device says it is a development device: nothing here changes the game
// unless a tester on such a device asks for it.
//
// The fields and commands are listed once (Fields(), Commands()); the debug panel and the "debug"
// script command read those lists.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/shell/PopAbleType.hpp"
#include "logic/economy/AgeType.hpp"

namespace Velmora {

class DebugOptions {
public:
    static constexpr const char* REFUSED = "Debug options work only on a development device";

    // The texts of the test NPC dialog, in order.
    static const std::vector<std::string>& TestDialogTexts();

    // The one options object of the process.
    static DebugOptions& Instance();
    // Whether the device says development (a refusal is logged by the callers below).
    static bool IsAllowed();

    // Values held by the options object itself.
    int ItemIdToAdd = 0;
    int ItemAmountToAdd = 0;
    int UserExperience = 0;
    int CalendarDayToSet = 0;
    int SpecialOffer = 0;
    int ScoresToSet = 0;
    PopAbleType PopupToShow = PopAbleType::Unknown;

    // Values read from and written to the game.
    // The stored logging switch ("is_IsLoggingEnabled"); the setter stores the value it is given.
    bool IsLoggingEnabled() const;
    void SetIsLoggingEnabled(bool value);
    // The current age of the iteration data; the setter stores the new age, saves the game and
    // sends the app to the background.
    QuorlinLogic::AgeType GetAgeType() const;
    void SetAgeType(QuorlinLogic::AgeType value);
    bool CalendarNoDayTimestamp() const;
    void SetCalendarNoDayTimestamp(bool value);

    struct Field {
        std::string_view Name;
        std::string (*Get)(const DebugOptions&);
        // Answers false when the text is not a value of the field.
        bool (*Set)(DebugOptions&, std::string_view text);
    };
    struct Command {
        std::string_view Name;
        void (DebugOptions::*Run)();
    };
    static std::span<const Field> Fields();
    static std::span<const Command> Commands();

    // Runs the command of that name: empty when it ran, else why not (refused, unknown).
    std::string Run(std::string_view name);
    // Sets the field from its text: empty when it was set, else why not.
    std::string Set(std::string_view field, std::string_view text);
    // The field's value as text, none for a name that is no field.
    std::optional<std::string> Get(std::string_view field) const;

    // The commands.
    void SetHellMineFinishTsTo20Sec();
    void SetHellMineFinishTsToMinus90Sec();
    void SetHellMineFinishTsToMinusHourSec();
    void ClearStoredData();
    void DeleteInventory();
    void SetUserExperience();
    void Add();
    void Spend();
    void Add1GJules();
    void Add1000GJules();
    void AddAlmostInfiniteJules();
    void Add100Premium();
    void AddAutoresearchBot();
    void AddAutoclickBot();
    void RemoveAutoResearchBot();
    void RemoveAutoClicker();
    void ShowRandomOffer();
    void Display();
    void Shorten();
    void TestNatural();
    void LogOut();
    void ClearAllBasicModifiers();
    void TestNpcDialog();
    void TestSaveCurrentStats();
    void ShowHeavenSceneForTests();
    void GetExperienceRankingRequest();
    void ResetDailyTasks();
    void ResetAppReviewSeen();
    void ShowRewardedVideoAd();
    void ShowMediationTestSuit();
    void RemoveExpBoosterCooldown();
    void SetCalendarDay();
    void ShowDailyCalendar();
    void ResetDailyCalendar();
    void BoostGuildParty();
    void RemoveGuildPartyBooster();
    void SetGuildPartyDayTsToYesterday();
    void SetGuildPartyPoints();
    void ScheduleNotifications();
    void CancelFewNotifications();
    void CancelAll();
    void ClearAll();
    void Show();
};

// The frame-time overlay: the frame time smoothed by a tenth of each new frame's difference, shown
// as "16.7 ms (60 fps)" in the screen's upper left corner.
class FPSDisplay {
public:
    static constexpr double SMOOTHING = 0.1;

    // Takes one frame's delta.
    void Update(double deltaTime);
    double SmoothedSeconds() const { return _deltaTime; }
    // "{0:0.0} ms ({1:0.} fps)" with the smoothed time in milliseconds and its frames a second.
    std::string Text() const;
    // The label's height and font size for a screen height: 2 % of it (whole pixels).
    static int FontSize(int screenHeight) { return screenHeight * 2 / 100; }

private:
    double _deltaTime = 0;
};

} // namespace Velmora
