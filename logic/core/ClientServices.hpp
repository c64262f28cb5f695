#pragma once
// What the logic uses of the client's shell that is not a registered service of the facade: the
// short alerts and the yes/no question popup, which the client registers at start-up (until then
// every alert is dropped with the error line "Alert manager is null" and every question answers
// no), and the inline icon tags of rich texts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Multicast.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace QuorlinLogic {

// The client's alert display.
class IAlerts {
public:
    virtual ~IAlerts() = default;
    // Shows the localised text of the key formatted with the arguments; returns at once.
    virtual void Show(const std::string& key, const std::vector<std::string>& args) = 0;
    // Shows a literal text (server texts, countdowns).
    virtual void ShowUntranslated(const std::string& text) = 0;
};

class AlertManager {
public:
    // Replaces the registered implementation; none unregisters it.
    static void Register(std::shared_ptr<IAlerts> alerts);
    static IAlerts* Registered();

    static void Show(const std::string& key, const std::vector<std::string>& args = {});
    static void ShowUntranslated(const std::string& text);
};

} // namespace QuorlinLogic

namespace QuorlinLogic {

enum class TextIcon : std::int32_t;
enum class CurrencyType : std::int32_t;

// The client's yes/no question popup.
class IConfirmPopup {
public:
    virtual ~IConfirmPopup() = default;
    // Shows the question (a localisation key with its format arguments) through the popup manager;
    // yes calls `onResult(true)`, no calls `onResult(false)`, and either closes the popup.
    virtual void SetupConfig(
        std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters)
        = 0;
};

class ConfirmPopup {
public:
    // The popup kind of the yes/no question in the popup manager.
    static constexpr int POPUP_KIND = 19;

    // Replaces the registered implementation; none unregisters it.
    static void Register(std::shared_ptr<IConfirmPopup> popup);
    static IConfirmPopup* Registered();

    // Asks the question. Without a registered popup the error "Confirm popup is null" is logged and
    // the answer is no at once, so that a caller waiting for the answer is never left hanging.
    static void SetupConfig(
        std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters = {});
};

// The rich-text sprite tags of the inline icons; a fixed table, no client needed.
class IconStringGetter {
public:
    // "<sprite=\"text_icons\" index={n}>" for the icon's sprite index; empty for Unknown and for any
    // icon without a sprite.
    static std::string GetIcon(TextIcon icon);
    // The tags of Jule, Watt and Premium for Basic, Watts and Premium; empty for any other type.
    static std::string GetCurrencyIcon(CurrencyType type);
};

} // namespace QuorlinLogic

namespace QuorlinLogic {

// The client's full-screen input blockers: a plain one (on or off) and a counted one.
class IInputBlocker {
public:
    virtual ~IInputBlocker() = default;
    virtual void SetPlainBlocking(bool blocking) = 0;
    virtual void SetCountedBlocking(bool blocking) = 0;
};

class InputBlocker {
public:
    // Replaces the registered implementation; none unregisters it. The count is kept.
    static void Register(std::shared_ptr<IInputBlocker> blocker);
    static IInputBlocker* Registered();

    // The plain blocker, not counted: one Unblock ends any number of Blocks. Each writes the info
    // line "Input blocker: Started blocking" / "Input blocker: Ended blocking" first; without a
    // registered blocker nothing is shown.
    static void Block();
    static void Unblock();

    // The counted blocker: each start adds one and shows it; each unblock takes one off and hides
    // it when the count reaches 0 (a count below 0 is logged as the warning "Input Blockerv2: REF
    // COUNTER is smaller than 0 ( N" and set to 0). Each change logs "Input blockerv2: N". Calls
    // before a blocker is registered change the count, so a later unblock still balances it.
    static void StartBlocking();
    static void StartUnblocking();
    static int Count();
};

} // namespace QuorlinLogic

namespace QuorlinLogic {

// Whether the client shows any popup: the logic cannot see the client's popup manager, so the
// client registers a query here at start-up. Without one no popup counts as open.
class OpenPopups {
public:
    using Query = std::function<bool()>;

    // Replaces the registered query; none unregisters it.
    static void Register(Query query);
    static bool IsAnythingOpened();
};

} // namespace QuorlinLogic

namespace QuorlinLogic {

// The realtime cloud database as the logic sees it (the chats, the guild craft log): the client
// registers its database glue at start-up. Every answer of the database arrives on the main thread
// in a later frame (see platform/realtimedb/RealtimeDatabase.hpp).
class ICloudDatabase {
public:
    virtual ~ICloudDatabase() = default;
    // The database is reachable and the backend is logged in.
    virtual bool IsDatabaseAvailable() const = 0;
    // The reference of a slash path while available; none when not, or when the path is refused.
    virtual std::optional<Platform::DatabaseReference> GetReference(const std::string& path) = 0;
};

class CloudDatabase {
public:
    // Replaces the registered implementation; none unregisters it.
    static void Register(std::shared_ptr<ICloudDatabase> database);
    static ICloudDatabase* Registered();

    // False and none without a registered database.
    static bool IsDatabaseAvailable();
    static std::optional<Platform::DatabaseReference> GetReference(const std::string& path);
};

} // namespace QuorlinLogic

namespace QuorlinLogic {

// The client's rewarded videos (its ads manager), bound at start-up. Video slots of the game shops
// and video NPC offers are paid through it.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual bool IsRewardedVideoReady() = 0;
    // Shows a video for the placement; `result` hears once, on the main thread, whether the
    // reward was earned.
    virtual void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) = 0;
};

class RewardedVideo {
public:
    // Replaces the bound implementation; none unbinds it.
    static void Register(std::shared_ptr<IRewardedVideo> video);
    static IRewardedVideo* Registered();
    // False without a bound implementation.
    static bool IsRewardedVideoReady();
    // Shows a video; `result` is called exactly once. Unbound, the video counts as not watched:
    // `result(false)` at once. A second answer of the implementation is logged and ignored.
    static void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement);
};

// The client's own presentation events that the logic raises (the client's event hub subscribes to
// them). Invoking one without subscribers does nothing.
class ClientEvents {
public:
    // After every normal craft, so that an open crafts screen redraws.
    static Harrowby::Multicast<>& RefreshCraftsPanel();
};

} // namespace QuorlinLogic
