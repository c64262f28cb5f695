/*
 * Computes the parameters and headers of the requests that a plain catalogue row cannot express.
 * Modifiers, statistics and the player record are read from the shared game state when GetParams
 * runs, while gift items and receiver ids are fixed in the constructors. The two gift requests
 * write their receivers first and let AddPackage append the rest. The order of the emplace_back
 * calls is the order on the wire, so moving one changes the request.
 */
#include "logic/backend/RequestCatalogue.hpp"

#include <algorithm>

#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/BackendItem.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {
namespace {

// Compact JSON through the registered serializer; `fallback` without one.
template <class T> std::string ToJson(const T& value, const char* fallback)
{
    // Callers pass "{}" for a record and "[]" for a list, so the field stays well-formed JSON of
    // the expected kind even without a serializer.
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!serializer) {
        LogicLog::Error("No serializer registered; a request parameter goes as " + std::string(fallback));
        return fallback;
    }
    return serializer->Serialize(value, false);
}

double TrophiesModifier(double (Inventory::*modifier)())
{
    Player* player = GameManager::Player();
    // The inner parentheses are needed because a call binds tighter than .* does. Without a player
    // the trophies add 0, which leaves the other parts of the sum unchanged.
    return player ? (player->GetTrophies().*modifier)() : 0.0;
}

} // namespace

Request::Pairs ConnectDeviceRequest::GetHeaders() const
{
    // Built from nothing rather than from Request::GetHeaders, which would add "userId" before an
    // id exists.
    Pairs headers{{HEADER_CONTENT_TYPE, HEADER_VALUE_CONTENT_TYPE_JSON}, {HEADER_DEVICE_ID, DeviceId()}};
    if (ISocial* social = GameManager::Social(); social && social->IsLoggedIn())
        headers.emplace_back(HEADER_GAME_CENTER_ID, social->GetGameCenterId());
    return headers;
}

std::optional<Request::Pairs> SavePlayerRequest::GetParams() const
{
    Player* player = GameManager::Player();
    PlayerStatistics& statistics = GameManager::Statistics();
    Pairs parameters;
    // SaveAndGet runs in its own statement ahead of the statistics, so the player is saved before
    // they are read.
    parameters.emplace_back(HEADER_SAVE_REQURED, player ? player->SaveAndGet() : std::string());
    parameters.emplace_back("stats", player ? ToJson(statistics.GetCurrentStats(), "{}") : std::string("{}"));
    // The snapshot pointer may be null even with a player, and both cases end as "{}".
    const PlayerStatistics::Stats* old = player ? statistics.GetOldStats() : nullptr;
    parameters.emplace_back("yesStats", old ? ToJson(*old, "{}") : std::string("{}"));
    return parameters;
}

double DonateGuildRequest::GetCooldownModifier()
{
    return GameManager::Skills().GetModifier(SkillType::GuildDonateCooldownModifier)
        + TrophiesModifier(&Inventory::GetDonateCooldownModifier);
}

double DonateGuildRequest::GetExperienceModifier()
{
    // The parts are plain sums: a skill at 0.1, trophies at 0.05, a guild at 0.2 and a VIP boost
    // of 0.5 give 0.85.
    double modifier = GameManager::Skills().GetModifier(SkillType::GuildDonateXpModifier)
        + TrophiesModifier(&Inventory::GetDonateXpModifier);
    Backend& backend = GameManager::Backend();
    // The guild is looked up only while logged in, and the pointer is tested as well because a
    // user may have no guild.
    if (backend.IsLoggedIn())
        if (const std::shared_ptr<Guild>& guild = backend.Guilds().MyGuild())
            modifier += guild->Inventory().GetDonateXpModifier();
    const Player* player = GameManager::Player();
    if (player && player->IsVip())
        if (const VIPConfig* vip = ConfigAssets::VipConfig())
            modifier += vip->DonateBoost;
    return modifier;
}

std::optional<Request::Pairs> DonateGuildRequest::GetParams() const
{
    Pairs parameters{{"isBoosted", FormatBool(_isBoosted)}};
    // The modifier is computed once, so the value tested is the value sent. The comparison is
    // strict, which leaves out zero and negative sums too. A sum such as 0.1 + 0.05, held as
    // 0.15000000000000002, goes as "0.15".
    if (const double cooldown = GetCooldownModifier(); Wire::IsModifierSent(cooldown))
        parameters.emplace_back("cooldownMod", FormatReal(cooldown));
    if (const double experience = GetExperienceModifier(); Wire::IsModifierSent(experience))
        parameters.emplace_back("xpMod", FormatReal(experience));
    return parameters;
}

GiftRequest::GiftRequest(const std::shared_ptr<BackendReward>& package, Callback onFinish)
    : Request(std::move(onFinish))
{
    // A null package gives a gift without items, and both arrays then go as "[]".
    if (!package)
        return;
    for (const std::shared_ptr<BackendItem>& item : package->Items()) {
        if (!item)
            continue;
        const int id = item->TemplateId();
        // The first amount wins and the order is kept: items 5 x2, 7 x1, 5 x3 become 5 x2, 7 x1. A
        // map keyed by id would sort them instead.
        if (std::any_of(_items.begin(), _items.end(), [id](const auto& entry) { return entry.first == id; })) {
            LogicLog::Warning("A gift names the item " + std::to_string(id) + " twice; the later amount is left out");
            continue;
        }
        // The amount is read now, so later changes to the package do not reach this request.
        _items.emplace_back(id, item->Amount());
    }
}

double GiftRequest::GetCooldownModifier()
{
    return GameManager::Skills().GetModifier(SkillType::GiftsCooldownModifier)
        + TrophiesModifier(&Inventory::GetGiftsCooldownModifier);
}

void GiftRequest::AddPackage(Pairs& parameters) const
{
    std::vector<int> ids;
    std::vector<double> amounts;
    // One loop fills both lists, so equal positions describe the same item: 5 with 2 and 7 with
    // 0.5 go as "[5,7]" and "[2,0.5]".
    for (const auto& [id, amount] : _items) {
        ids.push_back(id);
        amounts.push_back(amount);
    }
    parameters.emplace_back("itemIDs", ToJson(ids, "[]"));
    parameters.emplace_back("itemAmounts", FormatRealList(amounts));
    if (const double cooldown = GetCooldownModifier(); Wire::IsModifierSent(cooldown))
        parameters.emplace_back("cooldownMod", FormatReal(cooldown));
}

SendGiftRequest::SendGiftRequest(
    std::string receiverId, const std::shared_ptr<BackendReward>& package, Callback onFinish)
    : GiftRequest(package, std::move(onFinish))
    , _receiverId(std::move(receiverId))
{ }

std::optional<Request::Pairs> SendGiftRequest::GetParams() const
{
    Pairs parameters{{"receiverId", _receiverId}};
    AddPackage(parameters);
    return parameters;
}

SendGiftToAllRequest::SendGiftToAllRequest(const std::vector<std::shared_ptr<SafeUser>>& receivers,
    const std::shared_ptr<BackendReward>& package, Callback onFinish)
    : GiftRequest(package, std::move(onFinish))
{
    // An upper bound, since null receivers are skipped below. A repeated receiver is kept, so its
    // id goes twice.
    _receiverIds.reserve(receivers.size());
    for (const std::shared_ptr<SafeUser>& receiver : receivers)
        if (receiver)
            _receiverIds.push_back(receiver->UserId());
}

std::optional<Request::Pairs> SendGiftToAllRequest::GetParams() const
{
    Pairs parameters{{"receivers", ToJson(_receiverIds, "[]")}};
    AddPackage(parameters);
    return parameters;
}

// The arguments are reordered here: the row declares the score first, and that is the order of the
// form fields. The ranking type is copied, not moved, because the body still logs it after the
// base is built.
ReportScoreRequest::ReportScoreRequest(
    std::string rankingType, double score, double extraExpModifier, Callback onFinish)
    : CatalogueRow(score, rankingType, extraExpModifier, std::move(onFinish))
{
    Harrowby::Log::Info("Reporting score: " + FormatReal(score) + " for rank type: $" + rankingType);
}

Request::Pairs EventsRequest::GetHeaders() const
{
    // The qualified name matters, since a plain GetHeaders() would call this override again
    // without end.
    Pairs headers = Request::GetHeaders();
    headers.emplace_back("eventId", std::to_string(_eventId));
    return headers;
}

} // namespace QuorlinLogic
