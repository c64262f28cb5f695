/*
 * Gives development builds named values and named commands that reach into the running game. Two
 * static tables drive it: Fields ties a name to a getter and a parsing setter, Commands ties a
 * name to a method, and Get, Set and Run find their entry there by exact name. Some values live in
 * the single DebugOptions object and are picked up by a later command, such as ItemIdToAdd by Add;
 * others pass straight through to the game's own state. Set and Run check IsAllowed first, while a
 * direct call of a method does not. FPSDisplay, at the end, separately smooths frame times into a
 * text.
 */
#include "client/devtools/DebugOptions.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "client/services/AdsManager.hpp"
#include "client/services/NotificationsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "engine/core/HarrowbyApplication.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/HellMineModel.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/progression/SingleDialog.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/SpecialOfferType.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Leaderboards.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/KeyValueStore.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

void Warn(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

void Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

// Accepts the text only when the number uses all of it: "12" passes, while "12x" gives false
// because end stops at the x. std::from_chars takes a minus sign but no plus sign and no leading
// space, and it reports an error for an empty text or a number too large for T.
template <class T> bool ParseInt(std::string_view text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The comparison is exact and minds the case, so "True" is refused. On a refusal value keeps what
// it held.
bool ParseBool(std::string_view text, bool& value)
{
    if (text == "true" || text == "1" || text == "on") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0" || text == "off") {
        value = false;
        return true;
    }
    return false;
}

// Makes the table entry of a plain int member. The member is a template argument and not a
// parameter, so the two lambdas capture nothing and the entry needs no state of its own. Any int
// is accepted here; a value with a narrower range needs an entry written out by hand, as AgeType
// has.
template <int DebugOptions::*Member> DebugOptions::Field IntField(std::string_view name)
{
    return {name, [](const DebugOptions& o) { return std::to_string(o.*Member); },
        [](DebugOptions& o, std::string_view text) { return ParseInt(text, o.*Member); }};
}

// The first inventory item of that type, none when there is none.
std::shared_ptr<QuorlinLogic::Item> FirstOfType(QuorlinLogic::ItemType type)
{
    // There may be no player yet, which reads the same to the callers as an inventory without such
    // an item: they do nothing.
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return nullptr;
    // Entries can be null, so each is tested before its type is read. The first match in inventory
    // order wins, and later items of the same type are not looked at.
    for (const std::shared_ptr<QuorlinLogic::Item>& item : player->GetInventory().GetItems())
        if (item && item->Type() == type)
            return item;
    return nullptr;
}

// The fixed-amount jules commands share this call, so they pass the same two flags to AddSingle.
void AddJules(double amount)
{
    GameManager::Pocket().Jules().AddSingle(amount, true, false);
}

// Counts from the server's clock, not the device's. With the server at 10000, an argument of 20
// sets FinishTs to 10020 and a negative one puts the finish in the past. Without hell mine data
// nothing happens.
void SetHellMineFinish(double secondsFromNow)
{
    if (const auto& mine = GameManager::Backend().HellMine().Data())
        mine->FinishTs = QuorlinLogic::Timer::ServerTimestamp() + secondsFromNow;
}

} // namespace

// The texts run from a single word to several sentences, some with a line break inside, so one
// test dialog shows short, long and broken lines. The list is built on the first call and kept, so
// the reference stays valid.
const std::vector<std::string>& DebugOptions::TestDialogTexts()
{
    static const std::vector<std::string> TEXTS = {"Hello!",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\r\n Ut enim ad minim veniam, quis nostrud "
        "exercitation "
        "ullamco laboris nisi ut aliquip ex ea commodo consequat.",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit.",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore "
        "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea "
        "commodo "
        "consequat. ",
        "Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, totam rem "
        "aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta sunt explicabo.",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\r\n Ut enim ad minim veniam, quis nostrud "
        "exercitation "
        "ullamco laboris nisi ut aliquip ex ea commodo consequat."};
    return TEXTS;
}

// One object serves the whole process, which is what lets a value set by one script line be used
// by a command on a later line. It is created on the first call.
DebugOptions& DebugOptions::Instance()
{
    static DebugOptions options;
    return options;
}

// Asked anew at each Set and Run, so nothing is cached from before the device was known. A missing
// device counts as not allowed.
bool DebugOptions::IsAllowed()
{
    const Harrowby::IDevice* device = GameManager::Device();
    return device && device->IsDevelopment();
}

// --- Values ---------------------------------------------------------------------------------

bool DebugOptions::IsLoggingEnabled() const
{
    const Velmora::Settings* settings = GameMaster::Settings();
    return settings && settings->IsLoggingEnabled();
}

// The value is kept by the client settings and not here. While there are no settings the getter
// answers false and this setter drops the value.
void DebugOptions::SetIsLoggingEnabled(bool value)
{
    if (Velmora::Settings* settings = GameMaster::Settings())
        settings->SetIsLoggingEnabled(value);
}

// Without iteration data the answer is Unknown, so "debug list" can still print a number for the
// age before a game is loaded.
QuorlinLogic::AgeType DebugOptions::GetAgeType() const
{
    const QuorlinLogic::IterationData* data = GameManager::IterationData();
    return data ? data->CurrentAgeType : QuorlinLogic::AgeType::Unknown;
}

// Setting the age ends the session: the new age is written to the iteration data, a save is asked
// for, and the application quits. The save has to come after the assignment, or it would store the
// old age. Without iteration data the method returns early and does not quit.
void DebugOptions::SetAgeType(QuorlinLogic::AgeType value)
{
    QuorlinLogic::IterationData* data = GameManager::IterationData();
    if (!data)
        return;
    data->CurrentAgeType = value;
    GameManager::TrySaveGame(true);
    Harrowby::HarrowbyApplication::Quit();
}

bool DebugOptions::CalendarNoDayTimestamp() const
{
    return GameManager::DailyLoginCalendar().NoDayTimestampTestingCalendar;
}

// The flag belongs to the calendar itself, so both accessors go straight to it and there is no
// second copy to keep in step.
void DebugOptions::SetCalendarNoDayTimestamp(bool value)
{
    GameManager::DailyLoginCalendar().NoDayTimestampTestingCalendar = value;
}

// The one list behind "debug list", Get and Set, in the order in which the values are printed. A
// getter returns text; a setter returns false when the text is not a value of its field, and Set
// turns that into an answer. A new field needs a line here to be reachable by name.
std::span<const DebugOptions::Field> DebugOptions::Fields()
{
    static const Field FIELDS[] = {
        IntField<&DebugOptions::ItemIdToAdd>("ItemIdToAdd"),
        IntField<&DebugOptions::ItemAmountToAdd>("ItemAmountToAdd"),
        IntField<&DebugOptions::UserExperience>("UserExperience"),
        IntField<&DebugOptions::CalendarDayToSet>("CalendarDayToSet"),
        IntField<&DebugOptions::SpecialOffer>("SpecialOffer"),
        IntField<&DebugOptions::ScoresToSet>("ScoresToSet"),
        {"PopupToShow", [](const DebugOptions& o) { return ToString(o.PopupToShow); },
            [](DebugOptions& o, std::string_view text) {
                // A name that matches no popup leaves PopupToShow as it was. The Show command
                // later opens whatever is stored here.
                std::optional<PopAbleType> kind = PopAbleTypeFromName(text);
                if (kind)
                    o.PopupToShow = *kind;
                return kind.has_value();
            }},
        {"IsLoggingEnabled", [](const DebugOptions& o) { return std::string(o.IsLoggingEnabled() ? "true" : "false"); },
            [](DebugOptions& o, std::string_view text) {
                bool value = false;
                if (!ParseBool(text, value))
                    return false;
                o.SetIsLoggingEnabled(value);
                return true;
            }},
        {"AgeType", [](const DebugOptions& o) { return std::to_string(static_cast<int>(o.GetAgeType())); },
            [](DebugOptions& o, std::string_view text) {
                // A range test on the enum's numbers: each int from Archean to QuaternaryHolocene
                // is accepted and cast, so it relies on the ages being numbered without gaps
                // between those two.
                int value = 0;
                if (!ParseInt(text, value) || value < static_cast<int>(QuorlinLogic::AgeType::Archean)
                    || value > static_cast<int>(QuorlinLogic::AgeType::QuaternaryHolocene))
                    return false;
                // Accepting a value here also saves and quits the application, as SetAgeType does
                // both.
                o.SetAgeType(static_cast<QuorlinLogic::AgeType>(value));
                return true;
            }},
        {"CalendarNoDayTimestamp",
            [](const DebugOptions& o) { return std::string(o.CalendarNoDayTimestamp() ? "true" : "false"); },
            [](DebugOptions& o, std::string_view text) {
                bool value = false;
                if (!ParseBool(text, value))
                    return false;
                o.SetCalendarNoDayTimestamp(value);
                return true;
            }},
    };
    return FIELDS;
}

// Ties each script name to the method that carries it out. The names need not be in any order,
// since Run walks the list. A command called "list" or "panel" could not be reached from a script,
// because DebugCommands::Debug handles those two words before it comes to Run.
std::span<const DebugOptions::Command> DebugOptions::Commands()
{
    static const Command COMMANDS[] = {
        {"SetHellMineFinishTsTo20Sec", &DebugOptions::SetHellMineFinishTsTo20Sec},
        {"SetHellMineFinishTsToMinus90Sec", &DebugOptions::SetHellMineFinishTsToMinus90Sec},
        {"SetHellMineFinishTsToMinusHourSec", &DebugOptions::SetHellMineFinishTsToMinusHourSec},
        {"ClearStoredData", &DebugOptions::ClearStoredData},
        {"DeleteInventory", &DebugOptions::DeleteInventory},
        {"SetUserExperience", &DebugOptions::SetUserExperience},
        {"Add", &DebugOptions::Add},
        {"Spend", &DebugOptions::Spend},
        {"Add1GJules", &DebugOptions::Add1GJules},
        {"Add1000GJules", &DebugOptions::Add1000GJules},
        {"AddAlmostInfiniteJules", &DebugOptions::AddAlmostInfiniteJules},
        {"Add100Premium", &DebugOptions::Add100Premium},
        {"AddAutoresearchBot", &DebugOptions::AddAutoresearchBot},
        {"AddAutoclickBot", &DebugOptions::AddAutoclickBot},
        {"RemoveAutoResearchBot", &DebugOptions::RemoveAutoResearchBot},
        {"RemoveAutoClicker", &DebugOptions::RemoveAutoClicker},
        {"ShowRandomOffer", &DebugOptions::ShowRandomOffer},
        {"Display", &DebugOptions::Display},
        {"Shorten", &DebugOptions::Shorten},
        {"TestNatural", &DebugOptions::TestNatural},
        {"LogOut", &DebugOptions::LogOut},
        {"ClearAllBasicModifiers", &DebugOptions::ClearAllBasicModifiers},
        {"TestNpcDialog", &DebugOptions::TestNpcDialog},
        {"TestSaveCurrentStats", &DebugOptions::TestSaveCurrentStats},
        {"ShowHeavenSceneForTests", &DebugOptions::ShowHeavenSceneForTests},
        {"GetExperienceRankingRequest", &DebugOptions::GetExperienceRankingRequest},
        {"ResetDailyTasks", &DebugOptions::ResetDailyTasks},
        {"ResetAppReviewSeen", &DebugOptions::ResetAppReviewSeen},
        {"ShowRewardedVideoAd", &DebugOptions::ShowRewardedVideoAd},
        {"ShowMediationTestSuit", &DebugOptions::ShowMediationTestSuit},
        {"RemoveExpBoosterCooldown", &DebugOptions::RemoveExpBoosterCooldown},
        {"SetCalendarDay", &DebugOptions::SetCalendarDay},
        {"ShowDailyCalendar", &DebugOptions::ShowDailyCalendar},
        {"ResetDailyCalendar", &DebugOptions::ResetDailyCalendar},
        {"BoostGuildParty", &DebugOptions::BoostGuildParty},
        {"RemoveGuildPartyBooster", &DebugOptions::RemoveGuildPartyBooster},
        {"SetGuildPartyDayTsToYesterday", &DebugOptions::SetGuildPartyDayTsToYesterday},
        {"SetGuildPartyPoints", &DebugOptions::SetGuildPartyPoints},
        {"ScheduleNotifications", &DebugOptions::ScheduleNotifications},
        {"CancelFewNotifications", &DebugOptions::CancelFewNotifications},
        {"CancelAll", &DebugOptions::CancelAll},
        {"ClearAll", &DebugOptions::ClearAll},
        {"Show", &DebugOptions::Show},
    };
    return COMMANDS;
}

// Returns an empty string once the method has been called, otherwise the reason it was not. Empty
// does not promise an effect: many commands return quietly when the player, the settings or a
// manager they need is missing.
std::string DebugOptions::Run(std::string_view name)
{
    for (const Command& command : Commands()) {
        if (command.Name != name)
            continue;
        // The check stands between finding the command and calling it, so a refusal is logged with
        // a name known to exist, and a misspelt name gets the unknown-command answer on any
        // device.
        if (!IsAllowed()) {
            Warn(std::string(REFUSED) + "; " + std::string(name) + " was not run");
            return REFUSED;
        }
        (this->*command.Run)();
        return {};
    }
    return "there is no debug command " + std::string(name);
}

// Follows the same steps as Run: find the name, check the permission, then act. An empty string
// means that the setter took the text.
std::string DebugOptions::Set(std::string_view field, std::string_view text)
{
    for (const Field& entry : Fields()) {
        if (entry.Name != field)
            continue;
        // Must come before the entry's setter, because some setters act at once on the game,
        // AgeType even by saving and quitting.
        if (!IsAllowed()) {
            Warn(std::string(REFUSED) + "; " + std::string(field) + " was not changed");
            return REFUSED;
        }
        if (!entry.Set(*this, text))
            return "not a value of " + std::string(field);
        return {};
    }
    return "there is no debug value " + std::string(field);
}

// Reading asks for no permission, unlike Set. An unknown name gives no value, which a caller can
// tell apart from a field whose text is empty.
std::optional<std::string> DebugOptions::Get(std::string_view field) const
{
    for (const Field& entry : Fields())
        if (entry.Name == field)
            return entry.Get(*this);
    return std::nullopt;
}

// --- Commands -------------------------------------------------------------------------------

void DebugOptions::SetHellMineFinishTsTo20Sec()
{
    SetHellMineFinish(20);
}

// The finish lands 55 seconds before the current server time.
void DebugOptions::SetHellMineFinishTsToMinus90Sec()
{
    SetHellMineFinish(-55);
}

// The finish lands 3600 + 20 = 3620 seconds after the current server time.
void DebugOptions::SetHellMineFinishTsToMinusHourSec()
{
    SetHellMineFinish(3600 + 20);
}

void DebugOptions::ClearStoredData()
{
    Info("Clearing every stored value of the device; nothing is saved on the way out");
    // Has to be set before the quit: a save on the way out would write values back into the store
    // that has just been emptied.
    GameMaster::DontSaveOnAppExit = true;
    // The shared pointer is held for the whole loop, so the store cannot go away between two
    // removals. Without a store there is nothing to remove, but the application still quits.
    if (std::shared_ptr<Platform::KeyValueStore> store = Platform::DeviceStore::Current())
        for (const std::string& key : store->Keys())
            store->Remove(key);
    Harrowby::HarrowbyApplication::Quit();
}

void DebugOptions::DeleteInventory()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->DeleteInventory();
}

// Does more than store a number: it replaces the experience with UserExperience, adds 10 watts and
// then makes a big bang. Both figures are in place before MakeBigBang runs, so it works on the new
// ones and not on the old.
void DebugOptions::SetUserExperience()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    player->Experience = UserExperience;
    GameManager::Pocket().Watts().AddSingle(10, true, false);
    player->MakeBigBang();
}

// The item is built from the amount first and the id second, and goes through a Reward that is
// claimed, not straight into the inventory. When Create returns no item for that id and amount,
// nothing is claimed.
void DebugOptions::Add()
{
    QuorlinLogic::Reward reward;
    if (std::shared_ptr<QuorlinLogic::Item> item = QuorlinLogic::Item::Create(ItemAmountToAdd, ItemIdToAdd)) {
        reward.AddItem(item);
        reward.Claim(false, 1, false);
    }
}

// Builds a fresh item from the same two values that Add uses and spends that one; it does not look
// for the owned item first, as the two bot removals do.
void DebugOptions::Spend()
{
    if (std::shared_ptr<QuorlinLogic::Item> item = QuorlinLogic::Item::Create(ItemAmountToAdd, ItemIdToAdd))
        item->Spend();
}

void DebugOptions::Add1GJules()
{
    AddJules(1e9);
}

void DebugOptions::Add1000GJules()
{
    AddJules(1e27);
}

void DebugOptions::AddAlmostInfiniteJules()
{
    AddJules(1e54);
}

void DebugOptions::Add100Premium()
{
    Info("Adding one time 100 of Premium");
    GameManager::Pocket().Premium().AddSingle(100, true, false);
}

// The item id comes from the game's config, so the command needs both a player and a loaded config
// and does nothing when either is missing. AddAutoclickBot differs only in the id.
void DebugOptions::AddAutoresearchBot()
{
    QuorlinLogic::Player* player = GameManager::Player();
    const QuorlinLogic::Config* config = GameManager::Config();
    if (player && config)
        player->GetInventory().AddItem(config->AutoresearchItemId, 1, 60);
}

void DebugOptions::AddAutoclickBot()
{
    QuorlinLogic::Player* player = GameManager::Player();
    const QuorlinLogic::Config* config = GameManager::Config();
    if (player && config)
        player->GetInventory().AddItem(config->AutobotItemId, 1, 60);
}

// Finds the bot by its item type, not by the config id that the add command uses, and spends one
// of the first match. Further items of that type stay untouched.
void DebugOptions::RemoveAutoResearchBot()
{
    if (std::shared_ptr<QuorlinLogic::Item> item = FirstOfType(QuorlinLogic::ItemType::AutoResearchBot))
        item->Spend(1);
}

void DebugOptions::RemoveAutoClicker()
{
    if (std::shared_ptr<QuorlinLogic::Item> item = FirstOfType(QuorlinLogic::ItemType::AutoClickBot))
        item->Spend(1);
}

void DebugOptions::ShowRandomOffer()
{
    Info("Showing random offer");
    // A draw that finds no offer shows nothing: the listeners are never handed a missing offer.
    if (std::shared_ptr<QuorlinLogic::NpcOffer> offer
        = GameManager::SpecialOffers().DrawSpecialOfferOfType(QuorlinLogic::SpecialOfferType::UnableToResearch))
        GameManager::EventManager().OnDisplayNpcOffer.Invoke(offer.get());
}

// Uses the number last stored by "debug set SpecialOffer".
void DebugOptions::Display()
{
    GameManager::SpecialOffersManager().DisplaySpecialOffer(SpecialOffer);
}

// Pretends that the last special offer was shown 1770 seconds ago: at server time 10000 the field
// becomes 10000 - 1800 + 30 = 8230. A wait of 1800 seconds counted from there has 30 seconds left.
void DebugOptions::Shorten()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->LastSpecialOfferDisplay = QuorlinLogic::Timer::ServerTimestamp() - 1800 + 30;
}

void DebugOptions::TestNatural()
{
    GameManager::SpecialOffersManager().TestSpecialOffer();
}

// Logging out is done by making the logged-in user null.
void DebugOptions::LogOut()
{
    GameManager::Backend().SetLoggedInUser(nullptr);
}

void DebugOptions::ClearAllBasicModifiers()
{
    GameManager::IncomeModyfiers().ClearAllBasicModifiers();
    // The event goes out after the modifiers are cleared, so a listener that reads them again sees
    // the cleared state.
    auto& changed = GameManager::EventManager().OnIncomeModifiersChanged;
    if (changed.HasSubscribers())
        changed.Invoke();
}

// With no listener for dialogs the method stops before building one. Otherwise it sends a dialog
// whose tags are the test texts themselves, marked as untranslated. The dialog is a local that
// ends with this method, so a listener that keeps it needs its own copy.
void DebugOptions::TestNpcDialog()
{
    auto& received = GameManager::EventManager().OnDialogReceived;
    if (!received.HasSubscribers())
        return;
    QuorlinLogic::SingleDialog dialog;
    dialog.NpcId = 1;
    dialog.Untranslated = true;
    dialog.DialogTags = TestDialogTexts();
    received.Invoke(dialog);
}

void DebugOptions::TestSaveCurrentStats()
{
    GameManager::Statistics().SaveCurrentStatsAsLastStats();
}

void DebugOptions::ShowHeavenSceneForTests()
{
    if (SceneManager* scenes = SceneManager::Instance())
        scenes->ShowGameScene(GameSceneType::Heaven);
}

// The answer arrives in a callback that captures nothing, so it depends on no local of this
// method. A received leaderboard is only noted in the log, at warning level; a null one leaves no
// trace.
void DebugOptions::GetExperienceRankingRequest()
{
    GameManager::Backend().Leaderboards().GetLeaderboard(
        QuorlinLogic::LeaderboardType::Experience, [](std::shared_ptr<QuorlinLogic::Leaderboard> leaderboard) {
            if (leaderboard)
                Warn("Successs");
        });
}

void DebugOptions::ResetDailyTasks()
{
    GameManager::DailyTasks().Reset();
}

void DebugOptions::ResetAppReviewSeen()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->IsAppReviewAlreadySeen = false;
}

// The reward is created and claimed inside the callback, and only when the video was watched;
// otherwise a warning is logged. Without an ads manager no video is asked for.
void DebugOptions::ShowRewardedVideoAd()
{
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads)
        return;
    ads->ShowRewardedVideo(
        [](bool watched) {
            if (!watched) {
                Warn("test failed");
                return;
            }
            QuorlinLogic::Reward reward;
            reward.AddJules(2);
            reward.Claim(false, 1, false);
        },
        "test");
}

void DebugOptions::ShowMediationTestSuit()
{
    if (AdsManager* ads = GameMaster::AdsManager())
        ads->ShowMediationTestSuit();
}

void DebugOptions::RemoveExpBoosterCooldown()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->LastExpBoosterCollectTs = 0;
}

// Moves only the current day, to CalendarDayToSet; the claimed days and the time of the last day
// stay as they are. ResetDailyCalendar is the command that clears all three.
void DebugOptions::SetCalendarDay()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->CurrentDailyLoginCalendarDay = CalendarDayToSet;
}

void DebugOptions::ShowDailyCalendar()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::DailyCalendar);
}

void DebugOptions::ResetDailyCalendar()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    // The claimed days may not exist yet. An existing list is emptied in place, and a missing one
    // is not created.
    if (player->ClaimedDailyLoginCalendar)
        player->ClaimedDailyLoginCalendar->clear();
    player->CurrentDailyLoginCalendarDay = 0;
    player->LastDailyLoginCalendarDayTimeTs = 0;
}

void DebugOptions::BoostGuildParty()
{
    GameManager::Backend().GuildParty().BoostParty();
}

// Drops the whole record of boosted parties, so no earlier boost is left in it.
void DebugOptions::RemoveGuildPartyBooster()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->BoostedParties.reset();
}

// Moves the stored time back by 86400 seconds, one day, from its present value and not from now:
// 1000000 becomes 913600, and a second run takes off another day.
void DebugOptions::SetGuildPartyDayTsToYesterday()
{
    if (const auto& party = GameManager::Backend().GuildParty().Data())
        party->CreatedTs -= 86400;
}

// Needs three things in turn: a guild of the player's own, a party save and the data inside it. If
// one is missing the score stays as it is. ScoresToSet replaces the score and is not added to it.
void DebugOptions::SetGuildPartyPoints()
{
    if (!GameManager::Backend().Guilds().MyGuild())
        return;
    if (QuorlinLogic::GuildPartySave* save = GameManager::Backend().GuildParty().Save())
        if (const auto& record = save->Data())
            record->Score = ScoresToSet;
}

void DebugOptions::ScheduleNotifications()
{
    if (NotificationsManager* notifications = GameMaster::NotificationsManager())
        notifications->TestNotifications();
}

void DebugOptions::CancelFewNotifications()
{
    if (NotificationsManager* notifications = GameMaster::NotificationsManager())
        notifications->TestCancelNotification();
}

void DebugOptions::CancelAll()
{
    if (NotificationsManager* notifications = GameMaster::NotificationsManager())
        notifications->TestCancelAllNotifications();
}

void DebugOptions::ClearAll()
{
    if (NotificationsManager* notifications = GameMaster::NotificationsManager())
        notifications->TestClearNotifications();
}

// Opens the popup last chosen with "debug set PopupToShow", so the two are used as a pair: first
// the set, then "debug Show".
void DebugOptions::Show()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopupToShow);
}

// --- Frame time -----------------------------------------------------------------------------

void FPSDisplay::Update(double deltaTime)
{
    // Moves the kept frame time a fixed share of the way towards the newest one, so a single slow
    // frame only nudges the display. With a share of 0.1, for example, a kept 0.016 s followed by
    // a frame of 0.026 s becomes 0.017 s. The time is in seconds, which Text relies on.
    _deltaTime += (deltaTime - _deltaTime) * SMOOTHING;
}

std::string FPSDisplay::Text() const
{
    // A kept time of zero shows 0 fps, which avoids a division by zero. At 0.02 s the text reads
    // "20.0 ms (50 fps)".
    const double fps = _deltaTime > 0 ? 1.0 / _deltaTime : 0.0;
    char text[64];
    // snprintf is given the buffer's size, so an unusually long number is cut off and cannot write
    // past the 64 characters.
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", _deltaTime * 1000.0, fps);
    return text;
}

} // namespace Velmora
