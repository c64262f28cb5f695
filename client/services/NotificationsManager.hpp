#pragma once
// Local notifications: what reminds the player while the game is in the background. The client's
// root schedules them all when the game goes to the background during play and when it quits, and
// cancels and clears them when the game comes back (NotificationsManager). The kinds the player
// switched off (the client setting "enabled_notifiactions") are skipped, and so is a kind whose
// time left, cut to whole seconds, is not above 0 (it would fire at once). Nothing is scheduled
// before a save is loaded.
//
// On this machine the device's notification service is LocalNotificationService: it keeps what is
// scheduled (by kind: a new one replaces the older) and records every call as a JSON line
// ("notifications.jsonl" in the data folder).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Velmora {

class INotificationService;
class JsonLinesRecorder;
class Settings;

class NotificationsManager {
public:
    // The number also identifies the notification on the device.
    enum class NotificationType : std::int32_t {
        Unknown = 1,
        ResearchFinished = 2,
        StorageLimit = 3,
        RemindAboutGame = 4,
        EonProcessingFinished = 5,
        DailyTasks = 6,
        ExpBooster = 7,
        Donate = 8,
        VipExtend = 9,
        VipFinish = 10,
        StaminaFull = 11,
    };
    static constexpr int FIRST_KIND = 2;
    static constexpr int LAST_KIND = 11;
    static constexpr double REMIND_ABOUT_GAME_SECONDS = 172800;

    // Where the seconds of the guild, hell mine and VIP kinds come from: each answers the seconds
    // until its notification, or none when it does not apply (the player is in no guild or can
    // donate now; the hell mine is locked, closed or full; there is no VIP configuration). A source
    // left empty reads the game: GuildDonateSecondsLeft, HellMineFullStaminaSeconds and
    // VipDiscountPossibility.
    struct Sources {
        std::function<std::optional<double>()> DonateSecondsLeft;
        std::function<std::optional<double>()> StaminaSecondsLeft;
        std::function<std::optional<double>()> VipDiscountPossibility;
    };

    NotificationsManager(Settings& settings, std::shared_ptr<INotificationService> service);

    void SetSources(Sources sources) { _sources = std::move(sources); }
    // The seconds until the hell mine's stamina is full, while its level is met, it is open and the
    // stamina is below the maximum; else none.
    static std::optional<double> HellMineFullStaminaSeconds();
    // The seconds until the player may donate to the guild again, while logged in, in a guild
    // whose record is loaded and not able to donate now; else none.
    static std::optional<double> GuildDonateSecondsLeft();
    // The VIP configuration's DiscountPossibility, none without the configuration.
    static std::optional<double> VipDiscountPossibility();
    INotificationService* Service() const { return _notificationService.get(); }

    void Initialize();
    // Schedules every kind that applies now, in the fixed order of the kinds' rules.
    void SheduleAll();
    void SendNotification(NotificationType type, std::int64_t seconds);
    bool IsNotificationEnabled(NotificationType type);
    void CancelNotification(NotificationType type);
    void CancelAllNotifications();
    void ClearAllReceivedNotifications();

    // The localisation keys of a kind (none for Unknown or a number outside the kinds).
    static std::optional<std::string> GetNotificationTitleTag(int kind);
    static std::optional<std::string> GetNotificationMessageTag(int kind);
    static std::optional<std::string> GetNotificationTextName(int kind);
    static const char* KindName(NotificationType type);

    // The debug options' operations.
    void TestNotifications();
    void TestCancelNotification();
    void TestCancelAllNotifications() { CancelAllNotifications(); }
    void TestClearNotifications() { ClearAllReceivedNotifications(); }

private:
    // Cuts the seconds toward zero and skips a kind that would fire at once.
    void Schedule(NotificationType type, double seconds);

    Settings& _settings;
    std::shared_ptr<INotificationService> _notificationService;
    Sources _sources;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void Initialize() = 0;
    virtual void SendNotification(NotificationsManager::NotificationType type, std::int64_t seconds,
        const std::string& title, const std::string& message)
        = 0;
    virtual void CancelNotification(NotificationsManager::NotificationType type) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ClearAllReceivedNotifications() = 0;
    virtual void SetupAplicationStatus(bool isActive) = 0;
};

class LocalNotificationService : public INotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.jsonl";

    struct Scheduled {
        NotificationsManager::NotificationType Type = NotificationsManager::NotificationType::Unknown;
        std::int64_t Seconds = 0;
        // Seconds since the Unix epoch (device clock) when it fires.
        double FireAt = 0;
        std::string Title;
        std::string Message;
    };

    // `now` answers the device clock.
    LocalNotificationService(JsonLinesRecorder& recorder, std::function<double()> now);

    void Initialize() override;
    void SendNotification(NotificationsManager::NotificationType type, std::int64_t seconds, const std::string& title,
        const std::string& message) override;
    void CancelNotification(NotificationsManager::NotificationType type) override;
    void CancelAllNotifications() override;
    void ClearAllReceivedNotifications() override;
    void SetupAplicationStatus(bool isActive) override;

    // By kind number.
    const std::map<int, Scheduled>& ScheduledNotifications() const { return _scheduled; }
    // {"Scheduled":[{"Kind":3,"Name":"StorageLimit","Seconds":..,"FireAt":..,"Title":..,"Message":..}, ...]}
    std::string DescribeJson() const;

private:
    void Record(const char* operation, const Scheduled* notification, std::optional<int> kind = std::nullopt,
        std::optional<bool> active = std::nullopt);

    JsonLinesRecorder& _recorder;
    std::function<double()> _now;
    std::map<int, Scheduled> _scheduled;
};

} // namespace Velmora
