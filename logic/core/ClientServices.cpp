/*
 * Forwards calls from the logic to whatever implementation the client has registered, and supplies
 * the answer when there is none. Each service keeps its implementation in a function-local static
 * that Register replaces and the other static methods read. With an empty slot, alerts are logged
 * and dropped, a question is answered no, popups and the database report false or none, and a
 * video counts as not watched. The icon tags need no registration, since they come from a fixed
 * switch. The count of the input blocker lives apart from its slot, so registering another blocker
 * leaves it unchanged.
 */
#include "logic/core/ClientServices.hpp"

#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/items/TextIcon.hpp"

namespace QuorlinLogic {
namespace {

// Main thread only, like every caller of the alerts.
std::shared_ptr<IAlerts>& RegisteredAlerts()
{
    // Constructed on the first call, so a registration made during static initialisation of
    // another source file still finds a live slot. It is returned by reference so that Register
    // can assign to it.
    static std::shared_ptr<IAlerts> alerts;
    return alerts;
}

} // namespace

void AlertManager::Register(std::shared_ptr<IAlerts> alerts)
{
    RegisteredAlerts() = std::move(alerts);
}

IAlerts* AlertManager::Registered()
{
    // The raw pointer does not share ownership; it can dangle once Register replaces the
    // implementation, so callers should fetch it again instead of storing it.
    return RegisteredAlerts().get();
}

void AlertManager::Show(const std::string& key, const std::vector<std::string>& args)
{
    // Holding a reference keeps the implementation alive should it unregister itself while showing.
    std::shared_ptr<IAlerts> alerts = RegisteredAlerts();
    if (!alerts) {
        Harrowby::Log::Error("Alert manager is null");
        return;
    }
    alerts->Show(key, args);
}

void AlertManager::ShowUntranslated(const std::string& text)
{
    std::shared_ptr<IAlerts> alerts = RegisteredAlerts();
    if (!alerts) {
        Harrowby::Log::Error("Alert manager is null");
        return;
    }
    alerts->ShowUntranslated(text);
}

} // namespace QuorlinLogic

namespace QuorlinLogic {
namespace {

std::shared_ptr<IConfirmPopup>& RegisteredConfirmPopup()
{
    static std::shared_ptr<IConfirmPopup> popup;
    return popup;
}

// The sprite index of each icon in the "text_icons" sheet; -1 for none.
int SpriteIndex(TextIcon icon)
{
    // The numbers are positions in the sprite sheet and have to change together with it. There is
    // no default label, so a compiler can warn when a new icon is not listed; a value outside the
    // list also falls through to -1.
    switch (icon) {
    case TextIcon::Jule:
        return 0;
    case TextIcon::Watt:
        return 1;
    case TextIcon::Premium:
        return 2;
    case TextIcon::Video:
        return 3;
    case TextIcon::Experience:
        return 4;
    case TextIcon::Clock:
        return 5;
    case TextIcon::CheckEmpty:
        return 6;
    case TextIcon::CheckChecked:
        return 7;
    case TextIcon::GuildCoin:
        return 8;
    case TextIcon::SpeedTicket:
        return 9;
    case TextIcon::Bless:
        return 10;
    case TextIcon::ExpBoost:
        return 11;
    case TextIcon::VideoTicket:
        return 12;
    case TextIcon::EventSpinToken:
        return 13;
    case TextIcon::EventSpinFlower:
        return 14;
    case TextIcon::EventDarkCardToken:
        return 15;
    case TextIcon::EventDarkCardCollectableMaterial:
        return 16;
    case TextIcon::EventCraftBlacksmithToken:
        return 17;
    case TextIcon::EventCraftBlacksmithCollectableMineral:
        return 18;
    case TextIcon::EventCraftBlacksmithCollectableEssence:
        return 19;
    case TextIcon::EventCraftBlacksmithCollectableOre:
        return 20;
    case TextIcon::EventAlchemistToken:
        return 21;
    case TextIcon::EventAlchemistCollectableEssence:
        return 22;
    case TextIcon::EventFlappyCollectable:
        return 23;
    case TextIcon::EventFlappyToken:
        return 24;
    case TextIcon::EventAlchemistCollectableRoot:
        return 25;
    case TextIcon::EventAlchemistCollectableHerb:
        return 26;
    case TextIcon::EventAlchemistCollectableFlower:
        return 27;
    case TextIcon::EventEasterEggToken:
        return 28;
    case TextIcon::EventEasterEggCollectable:
        return 29;
    case TextIcon::Unknown:
        break;
    }
    return -1;
}

} // namespace

void ConfirmPopup::Register(std::shared_ptr<IConfirmPopup> popup)
{
    RegisteredConfirmPopup() = std::move(popup);
}

IConfirmPopup* ConfirmPopup::Registered()
{
    return RegisteredConfirmPopup().get();
}

void ConfirmPopup::SetupConfig(
    std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters)
{
    // The local reference keeps the popup alive for the whole call, even if a new one is
    // registered during it.
    std::shared_ptr<IConfirmPopup> popup = RegisteredConfirmPopup();
    if (!popup) {
        Harrowby::Log::Error("Confirm popup is null");
        // Calling an empty std::function throws, hence the check. On the registered path the
        // callback is handed over unchecked, so the implementation may receive an empty one.
        if (onResult)
            onResult(false);
        return;
    }
    popup->SetupConfig(std::move(onResult), tag, parameters);
}

std::string IconStringGetter::GetIcon(TextIcon icon)
{
    const int index = SpriteIndex(icon);
    // Index 0 is a real sprite, Jule, so only negative values mean that there is no tag.
    if (index < 0)
        return {};
    // Clock, for example, has sprite index 5, so its tag ends in index=5.
    return "<sprite=\"text_icons\" index=" + std::to_string(index) + ">";
}

std::string IconStringGetter::GetCurrencyIcon(CurrencyType type)
{
    // Goes through GetIcon so that the sprite numbers stay in one place: Premium becomes the
    // Premium icon, which has index 2.
    switch (type) {
    case CurrencyType::Basic:
        return GetIcon(TextIcon::Jule);
    case CurrencyType::Watts:
        return GetIcon(TextIcon::Watt);
    case CurrencyType::Premium:
        return GetIcon(TextIcon::Premium);
    case CurrencyType::Unknown:
        break;
    }
    return {};
}

} // namespace QuorlinLogic

namespace QuorlinLogic {
namespace {

std::shared_ptr<IInputBlocker>& RegisteredInputBlocker()
{
    static std::shared_ptr<IInputBlocker> blocker;
    return blocker;
}

// Shared by StartBlocking and StartUnblocking only; the plain Block and Unblock never touch it.
int& BlockingCount()
{
    static int count = 0;
    return count;
}

} // namespace

void InputBlocker::Register(std::shared_ptr<IInputBlocker> blocker)
{
    RegisteredInputBlocker() = std::move(blocker);
}

IInputBlocker* InputBlocker::Registered()
{
    return RegisteredInputBlocker().get();
}

void InputBlocker::Block()
{
    Harrowby::Log::Info("Input blocker: Started blocking");
    if (std::shared_ptr<IInputBlocker> blocker = RegisteredInputBlocker())
        blocker->SetPlainBlocking(true);
}

void InputBlocker::Unblock()
{
    Harrowby::Log::Info("Input blocker: Ended blocking");
    if (std::shared_ptr<IInputBlocker> blocker = RegisteredInputBlocker())
        blocker->SetPlainBlocking(false);
}

void InputBlocker::StartBlocking()
{
    // Every start sends true again, not just the step from 0 to 1, so an implementation must
    // accept repeated calls.
    const int count = ++BlockingCount();
    Harrowby::Log::Info("Input blockerv2: " + std::to_string(count));
    Harrowby::Log::Info("Input blockerv2: Started blocking");
    if (std::shared_ptr<IInputBlocker> blocker = RegisteredInputBlocker())
        blocker->SetCountedBlocking(true);
}

void InputBlocker::StartUnblocking()
{
    int& count = BlockingCount();
    // The reference writes straight to the shared count. From 2, the first unblock leaves 1 and
    // returns early, and the second reaches 0 and hides the blocker.
    --count;
    // An unblock without a start gives -1: the warning prints that value, the count returns to 0,
    // and the blocker is still told to hide. Without the reset, the next start would only bring
    // the count back to 0.
    if (count < 0) {
        Harrowby::Log::Warning("Input Blockerv2: REF COUNTER is smaller than 0 ( " + std::to_string(count));
        count = 0;
    }
    Harrowby::Log::Info("Input blockerv2: " + std::to_string(count));
    if (count > 0)
        return;
    Harrowby::Log::Info("Input blockerv2: Ended blocking");
    if (std::shared_ptr<IInputBlocker> blocker = RegisteredInputBlocker())
        blocker->SetCountedBlocking(false);
}

int InputBlocker::Count()
{
    return BlockingCount();
}

} // namespace QuorlinLogic

namespace QuorlinLogic {
namespace {

// Main thread only, like the popup manager it mirrors.
OpenPopups::Query& RegisteredPopupQuery()
{
    static OpenPopups::Query query;
    return query;
}

} // namespace

void OpenPopups::Register(Query query)
{
    RegisteredPopupQuery() = std::move(query);
}

bool OpenPopups::IsAnythingOpened()
{
    // The query runs afresh on each call and nothing is cached. Testing it first matters because
    // invoking an empty std::function throws.
    const Query& query = RegisteredPopupQuery();
    return query && query();
}

} // namespace QuorlinLogic

namespace QuorlinLogic {
namespace {

// Main thread only, like every caller of the database.
std::shared_ptr<ICloudDatabase>& RegisteredDatabase()
{
    static std::shared_ptr<ICloudDatabase> database;
    return database;
}

} // namespace

void CloudDatabase::Register(std::shared_ptr<ICloudDatabase> database)
{
    RegisteredDatabase() = std::move(database);
}

ICloudDatabase* CloudDatabase::Registered()
{
    return RegisteredDatabase().get();
}

bool CloudDatabase::IsDatabaseAvailable()
{
    std::shared_ptr<ICloudDatabase> database = RegisteredDatabase();
    return database && database->IsDatabaseAvailable();
}

std::optional<Platform::DatabaseReference> CloudDatabase::GetReference(const std::string& path)
{
    std::shared_ptr<ICloudDatabase> database = RegisteredDatabase();
    // None can also come from the database itself, so callers cannot tell the two cases apart by
    // the result.
    if (!database)
        return std::nullopt;
    return database->GetReference(path);
}

} // namespace QuorlinLogic

namespace QuorlinLogic {
namespace {

// Main thread only.
std::shared_ptr<IRewardedVideo>& RegisteredVideo()
{
    static std::shared_ptr<IRewardedVideo> video;
    return video;
}

} // namespace

void RewardedVideo::Register(std::shared_ptr<IRewardedVideo> video)
{
    RegisteredVideo() = std::move(video);
}

IRewardedVideo* RewardedVideo::Registered()
{
    return RegisteredVideo().get();
}

bool RewardedVideo::IsRewardedVideoReady()
{
    IRewardedVideo* video = Registered();
    return video && video->IsRewardedVideoReady();
}

void RewardedVideo::ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement)
{
    // Refused before any video is shown, because the wrapper below calls the callback without
    // checking it again.
    if (!result) {
        LogicLog::Error("Given result action for rewarded video is null");
        return;
    }
    // Held by the caller's copy too: an implementation going away mid-video changes nothing here.
    std::shared_ptr<IRewardedVideo> video = RegisteredVideo();
    if (!video) {
        LogicLog::Warning("No rewarded video is bound; the video of " + placement + " counts as not watched");
        result(false);
        return;
    }
    // std::function may copy the lambda, and a plain captured bool would then be separate in each
    // copy. The shared flag makes all copies agree on whether an answer has arrived.
    auto answered = std::make_shared<bool>(false);
    video->ShowRewardedVideo(
        [answered, placement, result = std::move(result)](bool watched) {
            // If the implementation answers true and later false, the caller hears only true and
            // the second answer is logged.
            if (*answered) {
                LogicLog::Error("The rewarded video of " + placement + " answered again; ignored");
                return;
            }
            *answered = true;
            // The flag is already set at this point, so another answer arriving while the callback
            // runs is ignored too.
            result(watched);
        },
        placement);
}

Harrowby::Multicast<>& ClientEvents::RefreshCraftsPanel()
{
    // Subscribers and the code that raises the event must reach the same object, so callers should
    // keep the result as a reference.
    static Harrowby::Multicast<> refresh;
    return refresh;
}

} // namespace QuorlinLogic
