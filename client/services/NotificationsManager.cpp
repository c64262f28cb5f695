/*
 * Turns the game's countdowns into local notifications and hands them to a notification service.
 * SheduleAll asks the game, or a replacement source, how long each kind has left; Schedule makes
 * whole seconds of it; SendNotification drops switched-off kinds and times not above 0, looks up
 * the texts and calls the service. In the editor, sending, cancelling and clearing end in a log
 * line instead. LocalNotificationService keeps one entry per kind and writes each call to the
 * recorder.
 */
#include "client/services/NotificationsManager.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "client/services/JsonLinesRecorder.hpp"
#include "client/shell/ClientSettings.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

using Type = NotificationsManager::NotificationType;

// One row per kind: its name for logs and JSON, then its localisation keys. SendNotification uses
// Title and Message; Text is only handed out by GetNotificationTextName.
struct KindTags {
    Type Kind;
    const char* Name;
    const char* Title;
    const char* Message;
    const char* Text;
};

// The titles of kinds 7 to 11 have no "_TITLE" ending.
constexpr KindTags KINDS[] = {
    {Type::ResearchFinished, "ResearchFinished", "RESEARCH_FINISHED_NOTIFICATION_TITLE",
        "RESEARCH_FINISHED_NOTIFICATION_MESSAGE", "RESEARCH_FINISHED_NOTIFICATION_TEXT"},
    {Type::StorageLimit, "StorageLimit", "STORAGE_LIMIT_REACHED_NOTIFICATION_TITLE",
        "STORAGE_LIMIT_REACHED_NOTIFICATION_MESSAGE", "STORAGE_LIMIT_REACHED_NOTIFICATION_TEXT"},
    {Type::RemindAboutGame, "RemindAboutGame", "REMIND_NOTIFICATION_TITLE", "REMIND_NOTIFICATION_MESSAGE",
        "REMIND_NOTIFICATION_TEXT"},
    {Type::EonProcessingFinished, "EonProcessingFinished", "EON_PROCESSING_NOTIFICATION_TITLE",
        "EON_PROCESSING_NOTIFICATION_MESSAGE", "EON_PROCESSING_NOTIFICATION_TEXT"},
    {Type::DailyTasks, "DailyTasks", "DAILY_TASKS_NOTIFICATION_TITLE", "DAILY_TASKS_NOTIFICATION_MESSAGE",
        "DAILY_TASKS_NOTIFICATION_TEXT"},
    {Type::ExpBooster, "ExpBooster", "EXP_BOOSTER_NOTIFICATION", "EXP_BOOSTER_NOTIFICATION_MESSAGE",
        "EXP_BOOSTER_NOTIFICATION_TEXT"},
    {Type::Donate, "Donate", "DONATE_NOTIFICATION", "DONATE_NOTIFICATION_MESSAGE", "DONATE_NOTIFICATION_TEXT"},
    {Type::VipExtend, "VipExtend", "VIP_EXTEND_NOTIFICATION", "VIP_EXTEND_NOTIFICATION_MESSAGE",
        "VIP_EXTEND_NOTIFICATION_TEXT"},
    {Type::VipFinish, "VipFinish", "VIP_FINISH_NOTIFICATION", "VIP_FINISH_NOTIFICATION_MESSAGE",
        "VIP_FINISH_NOTIFICATION_TEXT"},
    {Type::StaminaFull, "StaminaFull", "STAMINA_FULL_NOTIFICATION", "STAMINA_FULL_NOTIFICATION_MESSAGE",
        "STAMINA_FULL_NOTIFICATION_TEXT"},
};

// Scans the table for the kind's number. The pointer leads into constant data and stays valid;
// Unknown (1) and numbers outside 2 to 11 have no row and give null, so callers check it.
const KindTags* Find(int kind)
{
    for (const KindTags& tags : KINDS)
        if (static_cast<int>(tags.Kind) == kind)
            return &tags;
    return nullptr;
}

bool IsEditor()
{
    return Harrowby::GameMaster::Device().IsEditor();
}

void Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

} // namespace

NotificationsManager::NotificationsManager(Settings& settings, std::shared_ptr<INotificationService> service)
    : _settings(settings)
    , _notificationService(std::move(service))
{ }

// Takes a plain number, so a value that is no enumerator is fine: 7 gives
// "EXP_BOOSTER_NOTIFICATION", 1 or 12 gives none.
std::optional<std::string> NotificationsManager::GetNotificationTitleTag(int kind)
{
    const KindTags* tags = Find(kind);
    return tags ? std::optional<std::string>(tags->Title) : std::nullopt;
}

std::optional<std::string> NotificationsManager::GetNotificationMessageTag(int kind)
{
    const KindTags* tags = Find(kind);
    return tags ? std::optional<std::string>(tags->Message) : std::nullopt;
}

std::optional<std::string> NotificationsManager::GetNotificationTextName(int kind)
{
    const KindTags* tags = Find(kind);
    return tags ? std::optional<std::string>(tags->Text) : std::nullopt;
}

// Falls back to "Unknown" instead of null, so callers can append the result to a string unchecked.
const char* NotificationsManager::KindName(NotificationType type)
{
    const KindTags* tags = Find(static_cast<int>(type));
    return tags ? tags->Name : "Unknown";
}

void NotificationsManager::Initialize()
{
    if (_notificationService)
        _notificationService->Initialize();
}

void NotificationsManager::Schedule(NotificationType type, double seconds)
{
    // NaN and infinity have no whole-number value, and converting them would be undefined
    // behaviour, so such a time schedules nothing.
    if (!std::isfinite(seconds))
        return;
    const double whole = std::trunc(seconds);
    // Both bounds keep the conversion defined. 9.2e18 lies just under the 64-bit limit (about
    // 9.223e18), and anything from there up becomes the maximum; everything below -1 becomes -1,
    // which SendNotification refuses. So 59.9 is sent as 59, while 0.9 becomes 0 and is dropped.
    const std::int64_t clamped
        = whole >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(std::max(whole, -1.0));
    SendNotification(type, clamped);
}

std::optional<double> NotificationsManager::GuildDonateSecondsLeft()
{
    using QuorlinLogic::GameManager;
    QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    // The tests run from left to right and stop at the first that decides, so the donation state
    // is only asked for once a login, a guild and its record are there.
    if (!GameManager::Backend().IsLoggedIn() || !QuorlinLogic::Guilds::IsInGuild() || !guilds.MyGuild()
        || guilds.IsAbleToDonate())
        return std::nullopt;
    return static_cast<double>(guilds.SecondsLeftToNextDonate());
}

std::optional<double> NotificationsManager::VipDiscountPossibility()
{
    const QuorlinLogic::VIPConfig* config = QuorlinLogic::ConfigAssets::VipConfig();
    return config ? std::optional<double>(config->DiscountPossibility) : std::nullopt;
}

// Only adds: a kind that no longer applies keeps an earlier schedule, because nothing is cancelled
// here. Each block tests its own condition, so one kind that does not apply never holds back the
// next.
void NotificationsManager::SheduleAll()
{
    using QuorlinLogic::GameManager;
    const QuorlinLogic::Player* player = GameManager::Player();
    // Without a loaded save there is no player to remind of anything.
    if (!player)
        return;
    Schedule(Type::StorageLimit, QuorlinLogic::PassiveIncomeInformation::MaxSecondsOfPassiveIncome());
    Schedule(Type::RemindAboutGame, REMIND_ABOUT_GAME_SECONDS);
    Schedule(Type::DailyTasks, QuorlinLogic::Timer::DailyResetSecondsLeft(false));
    if (player->IsVip()) {
        const double left = player->GetVipValiditySecondsLeft();
        Schedule(Type::VipFinish, left);
        // The chosen function is a temporary std::function, either a copy of the source or a
        // wrapper around the static method; binding it to a const reference keeps it alive to the
        // end of the block.
        const auto& discountOf
            = _sources.VipDiscountPossibility ? _sources.VipDiscountPossibility : VipDiscountPossibility;
        // The reminder falls due when the time left has shrunk to the discount value. With 100000
        // s left and a discount value of 86400 it is scheduled in 13600 s; with 50000 s left that
        // moment has passed and only VipFinish is scheduled.
        if (std::optional<double> discount = discountOf(); discount && *discount < left)
            Schedule(Type::VipExtend, left - *discount);
    }
    // A booster that can be claimed now has no cooldown to wait for, so there is nothing to
    // announce.
    if (!player->IsAbleToClaimExpBooster())
        Schedule(Type::ExpBooster, player->GetSecondsLeftOfExpBoostCooldown());
    const bool loggedIn = GameManager::Backend().IsLoggedIn();
    if (loggedIn) {
        // The built-in source checks the login itself, but a replacement may not, so the guard
        // around this block holds for both.
        const auto& donate = _sources.DonateSecondsLeft ? _sources.DonateSecondsLeft : GuildDonateSecondsLeft;
        if (std::optional<double> left = donate())
            Schedule(Type::Donate, *left);
    }
    if (loggedIn) {
        const auto& stamina = _sources.StaminaSecondsLeft ? _sources.StaminaSecondsLeft : HellMineFullStaminaSeconds;
        if (std::optional<double> left = stamina())
            Schedule(Type::StaminaFull, *left);
    }
    // Scheduled only while a research is under way; the age below follows the same pattern.
    if (auto research = GameManager::Researches().GetCurrentlyInvented())
        Schedule(Type::ResearchFinished, research->SecondsLeft());
    if (auto age = GameManager::Ages().GetAgeInProgress())
        Schedule(Type::EonProcessingFinished, age->SecondsLeft());
}

std::optional<double> NotificationsManager::HellMineFullStaminaSeconds()
{
    const QuorlinLogic::HellMine& mine = QuorlinLogic::GameManager::Backend().HellMine();
    // Full stamina gives none rather than 0: at 100 of 100 there is no moment left to wait for, at
    // 80 of 100 the mine's own estimate is returned.
    if (!mine.IsMinLevelMet() || !mine.IsOpened() || mine.Stamina() >= mine.MaxStamina())
        return std::nullopt;
    return mine.SecondsForFullStamina();
}

bool NotificationsManager::IsNotificationEnabled(NotificationType type)
{
    // The setting lists what is switched off, so a kind missing from it counts as enabled, and an
    // empty set enables them all.
    return !_settings.DisabledNotifications().contains(static_cast<int>(type));
}

void NotificationsManager::SendNotification(NotificationType type, std::int64_t seconds)
{
    // Test sends pass through here as well, so the player's choice and the lower limit of 1 second
    // hold for every caller.
    if (!IsNotificationEnabled(type) || seconds <= 0)
        return;
    const KindTags* tags = Find(static_cast<int>(type));
    if (!tags)
        return;
    // The texts are resolved here, so the service receives finished strings and needs no knowledge
    // of the localisation keys.
    const std::string title = Harrowby::LanguageDictionary::Get(tags->Title, {});
    const std::string message = Harrowby::LanguageDictionary::Get(tags->Message, {});
    // The editor branch comes after the filters, so its log shows just the notifications that a
    // device would have been given.
    if (IsEditor()) {
        Info("Notification was send: " + title + ", message: " + message + ", seconds: " + std::to_string(seconds));
        return;
    }
    if (_notificationService)
        _notificationService->SendNotification(type, seconds, title, message);
}

// Neither the player's setting nor the table is consulted, so a kind switched off after it was
// scheduled can still be cancelled.
void NotificationsManager::CancelNotification(NotificationType type)
{
    if (IsEditor()) {
        Info(std::string("Notification was canceled: ") + KindName(type));
        return;
    }
    if (_notificationService)
        _notificationService->CancelNotification(type);
}

void NotificationsManager::CancelAllNotifications()
{
    if (IsEditor()) {
        Info("Cancelling all notifications");
        return;
    }
    if (_notificationService)
        _notificationService->CancelAllNotifications();
}

void NotificationsManager::ClearAllReceivedNotifications()
{
    if (IsEditor()) {
        Info("All notifications were cleared");
        return;
    }
    if (_notificationService)
        _notificationService->ClearAllReceivedNotifications();
}

// Spaces the kinds ten seconds apart, from 10 to 90, so that they arrive one by one. A kind the
// player switched off is left out.
void NotificationsManager::TestNotifications()
{
    const std::pair<Type, std::int64_t> tests[] = {{Type::StorageLimit, 10}, {Type::RemindAboutGame, 20},
        {Type::DailyTasks, 30}, {Type::VipFinish, 40}, {Type::VipExtend, 50}, {Type::ExpBooster, 60},
        {Type::Donate, 70}, {Type::ResearchFinished, 80}, {Type::EonProcessingFinished, 90}};
    for (const auto& [type, seconds] : tests)
        SendNotification(type, seconds);
}

void NotificationsManager::TestCancelNotification()
{
    for (Type type : {Type::DailyTasks, Type::VipFinish, Type::VipExtend})
        CancelNotification(type);
}

// Holds the recorder by reference, so the recorder must outlive this service. An empty clock is
// allowed and counts as time 0.
LocalNotificationService::LocalNotificationService(JsonLinesRecorder& recorder, std::function<double()> now)
    : _recorder(recorder)
    , _now(std::move(now))
{ }

// Writes one JSON object with the operation and the time, then just the parts that were passed.
// Give either a notification or a kind, not both: each writes the "Kind" key, and the object would
// hold it twice.
void LocalNotificationService::Record(
    const char* operation, const Scheduled* notification, std::optional<int> kind, std::optional<bool> active)
{
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("Operation");
    line.String(operation);
    line.Key("Ts");
    line.Double(_now ? _now() : 0.0);
    if (notification) {
        line.Key("Kind");
        line.Int(static_cast<int>(notification->Type));
        line.Key("Seconds");
        line.Int(notification->Seconds);
        line.Key("Title");
        line.String(notification->Title);
        line.Key("Message");
        line.String(notification->Message);
    }
    if (kind) {
        line.Key("Kind");
        line.Int(*kind);
    }
    if (active) {
        line.Key("Active");
        line.Bool(*active);
    }
    line.EndObject();
    _recorder.Record(line.TakeText());
}

void LocalNotificationService::Initialize()
{
    Record("initialize", nullptr);
}

void LocalNotificationService::SendNotification(NotificationsManager::NotificationType type, std::int64_t seconds,
    const std::string& title, const std::string& message)
{
    // The firing time is absolute: at clock 1000 a delay of 60 gives FireAt 1060.
    Scheduled notification{type, seconds, (_now ? _now() : 0.0) + static_cast<double>(seconds), title, message};
    // Recording has to come before the move below, which may leave the title and message empty.
    Record("send", &notification);
    _scheduled[static_cast<int>(type)] = std::move(notification);
}

void LocalNotificationService::CancelNotification(NotificationsManager::NotificationType type)
{
    // The line is written even when nothing of this kind is scheduled; the erase then does
    // nothing.
    Record("cancel", nullptr, static_cast<int>(type));
    _scheduled.erase(static_cast<int>(type));
}

void LocalNotificationService::CancelAllNotifications()
{
    // Goes through CancelNotification for each kind, so the recorder gets ten "cancel" lines, one
    // for each number from 2 to 11, and no line for the operation as a whole.
    for (int kind = NotificationsManager::FIRST_KIND; kind <= NotificationsManager::LAST_KIND; ++kind)
        CancelNotification(static_cast<NotificationsManager::NotificationType>(kind));
}

// Leaves the scheduled entries alone, since it concerns notifications already received.
void LocalNotificationService::ClearAllReceivedNotifications()
{
    Record("clear", nullptr);
}

void LocalNotificationService::SetupAplicationStatus(bool isActive)
{
    Record("status", nullptr, std::nullopt, isActive);
}

std::string LocalNotificationService::DescribeJson() const
{
    Platform::JsonWriter out;
    out.StartObject();
    out.Key("Scheduled");
    out.StartArray();
    // The map is ordered by kind number, so the output order does not depend on when things were
    // scheduled. An entry stays listed until it is cancelled or replaced, even after its FireAt
    // has passed. With nothing scheduled the result is {"Scheduled":[]}.
    for (const auto& [kind, notification] : _scheduled) {
        out.StartObject();
        out.Key("Kind");
        out.Int(kind);
        out.Key("Name");
        out.String(NotificationsManager::KindName(notification.Type));
        out.Key("Seconds");
        out.Int(notification.Seconds);
        out.Key("FireAt");
        out.Double(notification.FireAt);
        out.Key("Title");
        out.String(notification.Title);
        out.Key("Message");
        out.String(notification.Message);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return out.TakeText();
}

} // namespace Velmora
