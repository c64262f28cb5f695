/*
 * Wraps the backend's user record and derives from it decoded statistics, the decoded save, an
 * inventory, level information and a SafeUser copy. Statistics, inventory and level information
 * are built on first request and kept. Refresh drops the level information, points an existing
 * inventory at the current record and raises OnUserRefreshed last. The record may be missing, in
 * which case Record supplies an empty one.
 */
#include "logic/backend/User.hpp"

#include "engine/core/IAnalizer.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {

// Gives null alike for empty text, a missing serializer and text that does not read as statistics.
std::shared_ptr<PlayerStatistics::Stats> User::DecodeStats(const std::string& text)
{
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (text.empty() || !serializer)
        return nullptr;
    auto stats = std::make_shared<PlayerStatistics::Stats>();
    if (!serializer->TryDeserialize(text, *stats))
        return nullptr;
    return stats;
}

User::User(std::shared_ptr<UserModel> model)
    : DataObject(std::move(model))
{
    // A new user is announced once, by the backend's setter that takes it, not here as well.
    _isUpdateEventDisabled = true;
    // Only the event is held back here; the analytics property and the VIP validity are still
    // updated during construction.
    Refresh();
    _isUpdateEventDisabled = false;
}

User::~User() = default;

const UserModel& User::Record() const
{
    // Static, so the returned reference stays valid after the call.
    static const UserModel EMPTY;
    return Data() ? *Data() : EMPTY;
}

std::vector<std::string>& User::ReportedUsers()
{
    // Without a record the caller gets a scratch list, emptied on each call, so names added to it
    // are not kept. With a record the list is created inside it on demand, and additions land in
    // the record itself.
    if (!Data()) {
        _noReportedUsers.clear();
        return _noReportedUsers;
    }
    if (!Data()->ReportedUsers)
        Data()->ReportedUsers.emplace();
    return *Data()->ReportedUsers;
}

Harrowby::Inventory* User::Inventory()
{
    if (_inventory)
        return _inventory.get();
    if (!Data())
        return nullptr;
    // The record gets its inventory model before the wrapper is built, so the wrapper is not
    // handed a null model.
    if (!Data()->Inventory)
        Data()->Inventory = std::make_shared<Harrowby::InventoryModel>();
    _inventory = std::make_unique<Harrowby::Inventory>(
        "ServerInventory", Data()->Inventory, &User::GetItemTemplate, nullptr, std::nullopt, false);
    return _inventory.get();
}

std::shared_ptr<Harrowby::IItem> User::GetItemTemplate(int id, double amount, double /*validityTs*/)
{
    // Item::Create takes the amount first and the id second, the reverse of this function's own
    // parameters.
    auto item = Item::Create(amount, id);
    if (!item)
        return nullptr;
    return std::make_shared<ServerItem>(std::move(item));
}

// Decodes the save anew on each call, so every caller gets a separate Player; null when there is
// no save, no serializer or the text does not read.
std::shared_ptr<Player> User::GetSave() const
{
    const std::string& save = Save();
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (save.empty() || !serializer)
        return nullptr;
    auto player = std::make_shared<Player>();
    if (!serializer->TryDeserialize(save, *player))
        return nullptr;
    return player;
}

const PlayerStatistics::Stats* User::GetStats()
{
    // The outer optional tells whether decoding was tried, the inner pointer whether it worked. A
    // failure is thus remembered as null and the text is not decoded again.
    if (!_stats)
        _stats = DecodeStats(Stats());
    return _stats->get();
}

const PlayerStatistics::Stats* User::GetYesterdayStats()
{
    if (!_yesterdayStats)
        _yesterdayStats = DecodeStats(YesterdayStats());
    return _yesterdayStats->get();
}

bool User::IsInGuild() const
{
    return Guilds::IsInGuild();
}

int User::GetFrame() const
{
    const Player* player = GameManager::Player();
    // The record's frame counts only while the local player is VIP; otherwise, or with no player,
    // the result is 0.
    return player && player->IsVip() ? Frame() : 0;
}

const ExtraLevelInformation& User::GetExtraLevelInformation()
{
    if (!_extraLevelInformation)
        _extraLevelInformation.emplace(ExtraExperience());
    return *_extraLevelInformation;
}

std::shared_ptr<SafeUser> User::GetAsSafeUser() const
{
    const UserModel& record = Record();
    auto model = std::make_shared<SafeUserModel>();
    model->UserId = record.UserId;
    model->Stats = record.Stats;
    model->YesterdayStats = record.YesterdayStats;
    model->VipValidity = record.VipValidity;
    // A record without enhances gives an empty list, since the copy has no absent state for it.
    model->Enhances = record.Enhances ? *record.Enhances : std::vector<int>{};
    model->Avatar = record.Avatar;
    model->CreatedAt = record.CreatedAt;
    model->DonatedExp = record.DonatedExp;
    model->Frame = record.Frame;
    model->GuildId = record.GuildId;
    model->MineFloor = record.MineFloor;
    model->NickName = record.NickName;
    model->ExtraExperience = record.ExtraExperience;
    const Player* player = GameManager::Player();
    // Experience comes from the local player, not from the record, and is 0 when no player exists.
    model->Experience = player ? player->Experience : 0;
    return std::make_shared<SafeUser>(std::move(model));
}

void User::Refresh()
{
    // Computed from the record's extra experience, so it is dropped here and rebuilt by the next
    // GetExtraLevelInformation.
    _extraLevelInformation.reset();
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SetUserProperty("IsInGuild", Request::FormatBool(!GuildId().empty()));
    GameManager::Settings().ExtendVipValidity();
    // The inventory follows the record in place, so whoever holds it keeps a valid one.
    if (_inventory) {
        if (!Data()) {
            // With the record gone the wrapper goes too, and Inventory() returns null until there
            // is a record again.
            _inventory.reset();
        } else {
            if (!Data()->Inventory)
                Data()->Inventory = std::make_shared<Harrowby::InventoryModel>();
            _inventory->Refresh(Data()->Inventory);
        }
    }
    // Raised last, so listeners already see the updated inventory and level information.
    if (!_isUpdateEventDisabled)
        GameManager::EventManager().OnUserRefreshed.Invoke();
}

void User::OnDataRefreshed()
{
    Refresh();
}

} // namespace QuorlinLogic
