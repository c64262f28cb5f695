// The guild operations of Guilds: every request the player's guild screens send, each with its
// refusals in order, its request and the patches of its answer.
#include <algorithm>

#include "engine/core/IAnalizer.hpp"
#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"

namespace QuorlinLogic {
namespace {

// The operations below test this first, because LoggedInUser() is dereferenced without a check of
// its own further down. Answers that write to the user's data test it again where the session may
// have ended while the request was under way.
bool LoggedIn()
{
    return GameManager::Backend().IsLoggedIn();
}

// A null response counts as a failure, just like one that is not OK. After a true result the
// caller may dereference the response, which the answer handlers rely on.
bool Succeeded(const RequestResponse* response)
{
    return response && response->IsOk();
}

// The guild record an answer's data holds; none for other data (a plain "true" included).
std::shared_ptr<Guild> GuildOf(const RequestResponse& response)
{
    // Only text that starts with an opening brace goes on to the parser. The callers take a null
    // result as "nothing to patch", not as a failed request, so a successful answer without a
    // record leaves the held guild as it is.
    if (response.RawData.empty() || response.RawData.front() != '{')
        return nullptr;
    // A record that cannot be read also ends as null. Otherwise it is moved into a shared model,
    // which the new Guild then wraps.
    std::optional<GuildModel> record = response.GetData<GuildModel>();
    return record ? std::make_shared<Guild>(std::make_shared<GuildModel>(std::move(*record))) : nullptr;
}

void RaiseGuildRefreshed()
{
    Guilds::RaiseRefreshed();
}

void SendJoinAnalytics(const std::string& guildId)
{
    // The analytics service is optional; without one the event is dropped and the join itself goes
    // on unaffected.
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent("join_group", std::string("group_id"), guildId);
}

// Compares user ids over the pending applications, so an empty list gives false. AcceptMember and
// DismissMember use it to refuse a member who has not applied, before any request is sent.
bool HasApplication(Guild& guild, const std::string& memberId)
{
    const auto& applications = guild.PendingApplications();
    return std::any_of(applications.begin(), applications.end(),
        [&](const std::shared_ptr<SafeUser>& user) { return user->UserId() == memberId; });
}

bool CheckCharacters(const std::string& text, std::string_view forbidden, const char* alert)
{
    // The outer loop runs over the forbidden characters, so the alert names the first hit in their
    // order, not in the order of the text. With forbidden characters "<>" and the text "a>b<", the
    // alert shows "<". One alert is shown at most.
    for (const char c : forbidden)
        if (text.find(c) != std::string::npos) {
            AlertManager::Show(alert, {std::string(1, c)});
            return false;
        }
    return true;
}

} // namespace

bool Guilds::IsGuildAutoInviteEnabled()
{
    return GameManager::Settings().IsAutoGuildInviteEnabled();
}

// Checks the length before the characters and stops at the first problem, so the player sees one
// alert per attempt. Both limits are inclusive: a name of exactly NAME_MIN_LENGTH or
// NAME_MAX_LENGTH passes.
bool Guilds::ValidateName(const std::string& name)
{
    // The length comes from Users::Utf16Length and not from name.size(), which counts bytes and
    // would give a larger number for text outside ASCII.
    const std::size_t length = Users::Utf16Length(name);
    if (length < NAME_MIN_LENGTH) {
        AlertManager::Show("ALERT_GUILD_TOO_SHORT", {std::to_string(NAME_MIN_LENGTH)});
        return false;
    }
    if (length > NAME_MAX_LENGTH) {
        AlertManager::Show("ALERT_GUILD_TOO_LONG", {std::to_string(NAME_MAX_LENGTH)});
        return false;
    }
    return CheckCharacters(name, FORBIDDEN_NAME_CHARACTERS, "ALERT_GUILD_NAME_CONTAINS_NONALPHANUMERIC_CHAR");
}

bool Guilds::ValidateDescription(const std::string& description)
{
    const std::size_t length = Users::Utf16Length(description);
    // Both limits are exclusive here, in contrast to ValidateName: with a minimum of 3, a
    // description of length 3 is refused and one of 4 passes. The upper limit works the same way,
    // so a length equal to DESCRIPTION_MAX_LENGTH is refused.
    if (length <= DESCRIPTION_MIN_LENGTH) {
        AlertManager::Show("ALERT_GUILD_DESC_TOO_SHORT", {std::to_string(DESCRIPTION_MIN_LENGTH)});
        return false;
    }
    if (length >= DESCRIPTION_MAX_LENGTH) {
        AlertManager::Show("ALERT_GUILD_DESC_TOO_LONG", {std::to_string(DESCRIPTION_MAX_LENGTH)});
        return false;
    }
    return true;
}

// The tag limit can be set remotely and is read anew on each call. The built-in default applies
// only when there is no config manager at all.
int Guilds::MaxTagCharacters()
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    if (!remote)
        return DEFAULT_MAX_TAG_CHARS;
    const std::int64_t value = remote->GetLongValue(MAX_TAG_CHARS_KEY);
    // The clamp comes before the narrowing to int, so a huge remote value cannot wrap. A negative
    // value becomes 0, and with a limit of 0 ChangeGuildTagRefusal turns down every tag.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 1000000));
}

// Answers only for membership and the cooldown. Bans and the price are the business of
// DonateRefusal, so a screen that wants the whole picture needs both.
bool Guilds::IsAbleToDonate() const
{
    if (!LoggedIn() || !IsInGuild())
        return false;
    // The user's guild id and the loaded guild are separate state: the player can be in a guild
    // whose record is not held. Without the record the last donation is unknown, so the answer is
    // no.
    if (!_myGuild) {
        LogicLog::Warning("MyGuild is null but Player is in guild");
        return false;
    }
    return SecondsLeftToNextDonate() <= 0;
}

// Takes the time of the player's last donation, adds the shortened cooldown and returns what is
// left of it. Without a loaded guild or an earlier donation it returns 0, meaning no wait;
// IsAbleToDonate therefore checks for the guild itself first.
int Guilds::SecondsLeftToNextDonate() const
{
    if (!_myGuild)
        return 0;
    const std::shared_ptr<GuildDonate> last = _myGuild->MyLastDonation();
    if (!last)
        return 0;
    const double base = GameManager::Backend().NetworkConfiguration()->GuildDonationCooldown;
    // The unmodified base is kept beside the running value because the trophy and guild skill
    // reductions are shares of the base and do not compound. With a base of 3600, a trophy
    // modifier of 0.1 and a guild skill value of 0.05, they take off 360 and 180. If the skill
    // tree changes nothing, 3060 seconds remain.
    double cooldown = base;
    GameManager::Skills().AddModifier(cooldown, SkillType::GuildDonateCooldownModifier);
    if (Player* player = GameManager::Player()) {
        const double trophies = player->GetTrophies().GetDonateCooldownModifier();
        if (trophies > 0)
            cooldown -= trophies * base;
    }
    if (IsInGuild())
        cooldown -= base * _myGuild->GetTotalSkillValue(GuildSkillType::DonateCooldownModifier);
    // The cooldown runs from the donation's server timestamp: a donation at 10000 with a cooldown
    // of 3060 ends at 13060.
    return Timer::GetSecondsLeft(last->DonationTimestamp() + cooldown, true);
}

// Fetches short guild records, either as a general list or by name. The includeFull and
// experiencedFirst choices go only into the general request; a search by name ignores them. The
// onlyFreeToJoin filter is applied here on the client to both kinds of answer.
void Guilds::ListGuilds(
    bool includeFull, bool experiencedFirst, bool onlyFreeToJoin, const std::string& name, ListCallback onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        return;
    }
    auto answer = [onlyFreeToJoin, onFinish = std::move(onFinish)](const RequestResponse* response) {
        // Two layers of optional: the outer one is empty when the request failed or its data could
        // not be read, the inner one when the answer held no list. Both end in the alert and a
        // nullopt for the caller, while an empty list is a valid result and is passed on as such.
        std::optional<RecordList<MiniGuildModel>> records;
        if (Succeeded(response))
            records = response->GetData<RecordList<MiniGuildModel>>();
        if (!records || !*records) {
            AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            if (onFinish)
                onFinish(std::nullopt);
            return;
        }
        if (onlyFreeToJoin)
            std::erase_if(**records, [](const std::shared_ptr<MiniGuildModel>& record) {
                // A missing record or missing settings cannot show that the guild is free to join,
                // so such rows are dropped along with the closed guilds. The null tests must stay
                // ahead of the dereferences.
                return !record || !record->Settings || !record->Settings->IsFreeToJoin;
            });
        if (onFinish)
            onFinish(MiniGuild::GetList(*records));
    };
    if (name.empty())
        std::make_shared<GetGuildsListRequest>(std::move(answer), includeFull, experiencedFirst)->Send();
    else
        std::make_shared<GetGuildsByNameRequest>(name, std::move(answer))->Send();
}

// Checks login, membership, the texts and the premium balance in that order, then sends the
// request. The price is taken only once the answer holds the new guild, so a failed creation costs
// nothing.
void Guilds::CreateGuild(const std::string& name, const std::string& description, const std::string& tag, int flagBg,
    int flagSymb, const GuildSettingsModel& settings, Done onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    if (IsInGuild()) {
        LogicLog::Error("User is already in guild, he can't create 2nd guild");
        Call(onFinish);
        return;
    }
    if (!ValidateName(name) || !ValidateDescription(description)) {
        Call(onFinish);
        return;
    }
    // The price is read once and captured by the answer, so the amount spent is the amount that
    // was checked, even if the configuration changes in between.
    const double price = GameManager::Backend().NetworkConfiguration()->GuildCreatePriceV2;
    if (!GameManager::Pocket().Premium().IsEnoughWithAlert(price))
        return;
    InputBlocker::Block();
    std::make_shared<CreateGuildRequest>(name, description, flagBg, flagSymb, tag, settings,
        [this, price, onFinish = std::move(onFinish)](const RequestResponse* response) {
            // Unblocking comes before any look at the result, so a failed request cannot leave the
            // screen blocked. It pairs with the Block just before the request; the other blocking
            // operations follow the same pattern.
            InputBlocker::Unblock();
            if (Succeeded(response))
                if (std::shared_ptr<Guild> guild = GuildOf(*response)) {
                    // The user's guild id first, so that the event's handlers see the player in it.
                    GameManager::Backend().LoggedInUser()->Data()->GuildId = guild->GuildId();
                    SetMyGuild(std::move(guild));
                    GameManager::Pocket().Premium().Spend(price);
                }
            Call(onFinish);
        })
        ->Send();
}

// Joins a guild that is open to everyone; closed ones go through ApplyToGuild, which makes the
// opposite test. The capacity check needs the network configuration, so the checks on the guild
// run inside its callback.
void Guilds::JoinGuild(const std::shared_ptr<MiniGuild>& guild, Done onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    if (!guild) {
        LogicLog::Warning("Given mini guild is null");
        Call(onFinish);
        return;
    }
    GameManager::Backend().GetConfiguration<BackendConfigType::NetworkConfig>(
        [this, guild, onFinish = std::move(onFinish)](std::shared_ptr<NetworkConfig> config) {
            if (!config) {
                AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
                Call(onFinish);
                return;
            }
            if (guild->IsFull(*config)) {
                AlertManager::Show("ALERT_GUILD_IS_FULL");
                Call(onFinish);
                return;
            }
            if (!guild->Settings().IsFreeToJoin()) {
                LogicLog::Error("guild is not free to join");
                Call(onFinish);
                return;
            }
            InputBlocker::Block();
            // The id is copied because the answer needs it even when it carries no guild record.
            const std::string id = guild->GuildId();
            std::make_shared<JoinGuildRequest>(id, [this, id, onFinish](const RequestResponse* response) {
                InputBlocker::Unblock();
                // Login is tested again because the player may have logged out while the request
                // was under way, and LoggedInUser() is dereferenced next.
                if (Succeeded(response) && GameManager::Backend().IsLoggedIn()) {
                    // The user's guild id is set on success alone, before the record is looked at.
                    // An answer without a record thus still makes the player a member, but sets no
                    // guild and sends no analytics. The id also has to be in place before
                    // SetMyGuild, as in CreateGuild.
                    GameManager::Backend().LoggedInUser()->Data()->GuildId = id;
                    if (std::shared_ptr<Guild> joined = GuildOf(*response)) {
                        SetMyGuild(std::move(joined));
                        SendJoinAnalytics(id);
                    }
                }
                Call(onFinish);
            })->Send();
        });
}

// Sends an application to a guild that is not free to join. Success does not change the player's
// own guild; it only adds the guild's id to the user's list of applications.
void Guilds::ApplyToGuild(const std::shared_ptr<MiniGuild>& guild, Done onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    if (!guild) {
        LogicLog::Warning("Given mini guild is null");
        Call(onFinish);
        return;
    }
    GameManager::Backend().GetConfiguration<BackendConfigType::NetworkConfig>(
        [guild, onFinish = std::move(onFinish)](std::shared_ptr<NetworkConfig> config) {
            if (!config) {
                AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
                Call(onFinish);
                return;
            }
            if (guild->IsFull(*config)) {
                AlertManager::Show("ALERT_GUILD_IS_FULL");
                Call(onFinish);
                return;
            }
            if (guild->Settings().IsFreeToJoin()) {
                LogicLog::Error("guild is free to join");
                Call(onFinish);
                return;
            }
            const Player* player = GameManager::Player();
            const int minLevel = guild->Settings().MinLevel();
            // The minimum level is inclusive: with a minimum of 10, level 10 may apply and level 9
            // may not. Without a player the level is unknown, which counts as too low.
            if (!player || player->GetCurrentLevel() < minLevel) {
                Call(onFinish);
                AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(minLevel)});
                return;
            }
            InputBlocker::Block();
            const std::string id = guild->GuildId();
            std::make_shared<ApplyGuildRequest>(id, [id, onFinish](const RequestResponse* response) {
                InputBlocker::Unblock();
                if (Succeeded(response) && GameManager::Backend().IsLoggedIn()) {
                    auto& applications = GameManager::Backend().LoggedInUser()->Data()->GuildApplications;
                    // The list is none when the server left it out, so it has to be created before
                    // the id can be added.
                    if (!applications)
                        applications.emplace();
                    applications->push_back(id);
                }
                Call(onFinish);
            })->Send();
        });
}

namespace {

// Logged out, then banned: who may donate at all.
Refused DonorRefusal()
{
    if (!LoggedIn())
        return Refusal::NotLoggedIn();
    // This must stay after the login test, since it dereferences the logged-in user.
    if (GameManager::Backend().LoggedInUser()->IsUserBanned())
        return Refusal::Alert("YOU_ARE_BANNED");
    return std::nullopt;
}

double DonationWatts(bool extraDonate, const NetworkConfig& config)
{
    return extraDonate ? config.GuildExtraPowderDonateCost : config.GuildPowderDonateCost;
}

// A normal donation costs no premium. Returning 0 lets the cost check and the later Spend run the
// same way for both kinds, without a branch of their own.
double DonationPremium(bool extraDonate, const NetworkConfig& config)
{
    return extraDonate ? config.GuildExtraGemsDonateCost : 0;
}

// The Watts, then the premium, of a donation.
Refused DonationCostRefusal(bool extraDonate, const NetworkConfig& config)
{
    const Pocket& pocket = GameManager::Pocket();
    // A player short of both currencies is told about the Watts only, because the premium is
    // looked at after the Watts suffice.
    if (Refused watts = pocket.Watts().ShortfallRefusal(DonationWatts(extraDonate, config)))
        return watts;
    return pocket.Premium().ShortfallRefusal(DonationPremium(extraDonate, config));
}

} // namespace

// Tells a screen beforehand whether a donation would be refused, without showing or sending
// anything. While no network configuration is loaded the cost is unknown and no refusal is given;
// DonateGuild fetches the configuration itself and checks the cost then.
Refused Guilds::DonateRefusal(bool extraDonate) const
{
    if (Refused donor = DonorRefusal())
        return donor;
    const std::shared_ptr<NetworkConfig>& config = GameManager::Backend().NetworkConfiguration();
    return config ? DonationCostRefusal(extraDonate, *config) : std::nullopt;
}

// Runs the donor check, fetches the configuration, checks the cost, sends the request and settles
// the payment in the answer. The callback gets true only after the server has accepted the
// donation and the local state has been patched.
void Guilds::DonateGuild(bool extraDonate, Result onFinishWithResult)
{
    if (Refused refusal = DonorRefusal()) {
        // Logged out, the callback comes before the alert; banned, after it.
        const bool callFirst = !LoggedIn();
        if (callFirst)
            Call(onFinishWithResult, false);
        refusal->Show();
        if (!callFirst)
            Call(onFinishWithResult, false);
        return;
    }
    GameManager::Backend().GetConfiguration<BackendConfigType::NetworkConfig>(
        [this, extraDonate, onFinish = std::move(onFinishWithResult)](std::shared_ptr<NetworkConfig> config) {
            if (!config) {
                LogicLog::Warning("Network configuration is null");
                Call(onFinish, false);
                return;
            }
            if (Refuse(DonationCostRefusal(extraDonate, *config))) {
                Call(onFinish, false);
                return;
            }
            // Costs and coin reward are worked out before sending and captured by value, so the
            // answer charges and grants what was valid when the donation was checked.
            const double watts = DonationWatts(extraDonate, *config);
            const double premium = DonationPremium(extraDonate, *config);
            const int coinTemplate = config->GuildCoinItemTemplateId;
            const int coins = extraDonate ? config->GuildCoinsForExtraDonate : config->GuildCoinsForNormalDonate;
            InputBlocker::Block();
            std::make_shared<DonateGuildRequest>(extraDonate,
                [this, watts, premium, coinTemplate, coins, onFinish](const RequestResponse* response) {
                    InputBlocker::Unblock();
                    if (!Succeeded(response)) {
                        AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
                        Call(onFinish, false);
                        return;
                    }
                    Pocket& pocket = GameManager::Pocket();
                    // Nothing is spent before the server confirms, so the failure path above needs
                    // no refund.
                    pocket.Premium().Spend(premium);
                    pocket.Watts().Spend(watts);
                    if (std::shared_ptr<Guild> guild = GuildOf(*response))
                        SetMyGuild(std::move(guild));
                    if (Player* player = GameManager::Player()) {
                        player->IncrementTaskProgress(TaskType::Donate, 1);
                        // The coins are granted only if this client knows the item template. The
                        // donation statistic is raised in the same branch, while the task progress
                        // above counts either way.
                        if (GameManager::Items().TryGetTemplateById(coinTemplate)) {
                            Reward reward;
                            reward.ItemIdsAmount[coinTemplate] = coins;
                            reward.Claim(false, 1, false);
                            player->IncrementGuildDonationStatisticsValue();
                        }
                    }
                    Call(onFinish, true);
                })
                ->Send();
        });
}

// Leaders and officers may invite. An invitation that the held guild already lists is not sent
// twice; if no guild record is held, that check is skipped and the server decides.
void Guilds::InviteUserToGuild(const std::string& reciverId, Result onFinish)
{
    if (!LoggedIn()) {
        Call(onFinish, false);
        NotLoggedInAlert();
        return;
    }
    if (!IsLeader() && !IsOfficer()) {
        LogicLog::Error("user is not a leader, only leaders can send invites");
        return;
    }
    if (_myGuild && _myGuild->IsUserAlreadyInvited(reciverId)) {
        LogicLog::Info("Invitation has already been send to this user");
        return;
    }
    InputBlocker::Block();
    std::make_shared<SendGuildInvitationRequest>(reciverId, [onFinish](const RequestResponse* response) {
        InputBlocker::Unblock();
        Call(onFinish, Succeeded(response));
    })->Send();
}

// Accepts an applicant on behalf of a leader or officer. The answer brings the whole guild, which
// replaces the held one, so neither the member list nor the applications are patched by hand.
void Guilds::AcceptMember(const std::string& memberId, Done onFinish)
{
    if (!LoggedIn()) {
        Call(onFinish);
        NotLoggedInAlert();
        return;
    }
    if (!IsLeader() && !IsOfficer()) {
        LogicLog::Error("user is not a leader and is not officer but could accept a member");
        return;
    }
    if (!_myGuild || !HasApplication(*_myGuild, memberId)) {
        Call(onFinish);
        LogicLog::Warning("User application do not exists");
        return;
    }
    GameManager::Backend().GetConfiguration<BackendConfigType::NetworkConfig>(
        [this, memberId, onFinish = std::move(onFinish)](std::shared_ptr<NetworkConfig> config) {
            if (!config) {
                LogicLog::Warning("Network configuration is null");
                Call(onFinish);
                return;
            }
            // The guild is read again here and not carried over from the checks above, because it
            // can have been replaced or dropped by the time the configuration arrives.
            if (_myGuild && _myGuild->IsFull(*config)) {
                AlertManager::Show("ALERT_GUILD_IS_FULL");
                Call(onFinish);
                return;
            }
            InputBlocker::Block();
            std::make_shared<AcceptMemberGuildRequest>(memberId, [this, onFinish](const RequestResponse* response) {
                InputBlocker::Unblock();
                if (Succeeded(response))
                    if (std::shared_ptr<Guild> guild = GuildOf(*response)) {
                        // The id is copied first because the next line moves the guild away.
                        const std::string id = guild->GuildId();
                        SetMyGuild(std::move(guild));
                        SendJoinAnalytics(id);
                    }
                Call(onFinish);
            })->Send();
        });
}

void Guilds::DismissMember(const std::string& memberId, Done onFinish)
{
    if (!LoggedIn()) {
        Call(onFinish);
        NotLoggedInAlert();
        return;
    }
    if (!IsLeader() && !IsOfficer()) {
        LogicLog::Error("user is not a leader and is not officer but could dismiss a member");
        return;
    }
    if (!_myGuild || !HasApplication(*_myGuild, memberId)) {
        Call(onFinish);
        LogicLog::Warning("User application do not exists");
        return;
    }
    InputBlocker::Block();
    std::make_shared<DismissMemberGuildRequest>(memberId,
        [this, memberId, onFinish = std::move(onFinish)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (Succeeded(response)) {
                // No guild is read from this answer, so the application is removed from the held
                // record by hand. The refresh event follows the removal so that its handlers see
                // the shortened list.
                RemoveApplication(memberId);
                RaiseGuildRefreshed();
            }
            Call(onFinish);
        })
        ->Send();
}

// A leader may kick members and officers, an officer only ordinary members, and the leader cannot
// be kicked at all. The updated guild comes from the answer.
void Guilds::KickMember(const std::string& memberId, Done onFinish)
{
    if (!LoggedIn()) {
        Call(onFinish);
        NotLoggedInAlert();
        return;
    }
    if (!IsLeader() && !IsOfficer()) {
        LogicLog::Error("user is not a leader and is not officer but could kick a member");
        Call(onFinish);
        return;
    }
    if (_myGuild->IsUserAnLeader(memberId)) {
        LogicLog::Error("Can't kick leader");
        Call(onFinish);
        return;
    }
    if (_myGuild->IsUserAnOfficer(memberId) && !IsLeader()) {
        LogicLog::Error("user is not a leader but could kick a officer");
        Call(onFinish);
        return;
    }
    InputBlocker::Block();
    std::make_shared<KickMemberGuildRequest>(memberId,
        [this, onFinish = std::move(onFinish)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (Succeeded(response))
                if (std::shared_ptr<Guild> guild = GuildOf(*response))
                    SetMyGuild(std::move(guild));
            Call(onFinish);
        })
        ->Send();
}

void Guilds::LeaveGuild(Done onFinish)
{
    if (!LoggedIn()) {
        Call(onFinish);
        NotLoggedInAlert();
        return;
    }
    if (!IsInGuild()) {
        Call(onFinish);
        LogicLog::Warning("User is not in guild so he cannot leave");
        return;
    }
    InputBlocker::Block();
    std::make_shared<LeaveGuildRequest>([this, onFinish = std::move(onFinish)](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (!Succeeded(response))
            return;
        // The guild id is cleared before the guild is dropped, so that handlers told by SetMyGuild
        // no longer see the player as a member. If the session ended meanwhile, there is no user
        // data to clear.
        if (GameManager::Backend().IsLoggedIn())
            GameManager::Backend().LoggedInUser()->Data()->GuildId.clear();
        SetMyGuild(nullptr);
        Call(onFinish);
    })->Send();
}

// Builds the shared answer handler for the leader's changes to name, description, settings, flag
// and tag. On success it applies the caller's change to the held guild model and raises the
// refresh; on failure it shows failureKey. The returned function keeps this and the failureKey
// pointer, so both must outlive the request; the callers pass string literals.
std::function<void(const RequestResponse*)> Guilds::LeaderChangeAnswer(
    bool blocked, const char* failureKey, std::function<void(GuildModel&)> apply, Done onFinish)
{
    return [this, blocked, failureKey, apply = std::move(apply), onFinish = std::move(onFinish)](
               const RequestResponse* response) {
        // The flag must match what the caller did: true only if it called InputBlocker::Block()
        // before sending, otherwise Unblock would run without its partner.
        if (blocked)
            InputBlocker::Unblock();
        // The guild is looked up when the answer arrives, not when the request is sent. If the
        // request succeeded but no guild is held any more, there is nothing to patch, and neither
        // the refresh nor the alert follows.
        if (Succeeded(response) && _myGuild && _myGuild->Data()) {
            apply(*_myGuild->Data());
            RaiseGuildRefreshed();
        } else if (!Succeeded(response)) {
            AlertManager::Show(failureKey);
        }
        Call(onFinish);
    };
}

void Guilds::ChangeGuildName(const std::string& name, Done onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    if (!IsInGuild()) {
        LogicLog::Error("User is not in guild, he can't change name");
        Call(onFinish);
        return;
    }
    if (!IsLeader()) {
        LogicLog::Error("user is not a leader but could change the name");
        Call(onFinish);
        return;
    }
    if (!ValidateName(name)) {
        Call(onFinish);
        return;
    }
    InputBlocker::Block();
    // The new name is captured by value and written into the model only after success, so the
    // screens keep the old name if the server refuses it.
    std::make_shared<ChangeGuildNameRequest>(name,
        LeaderChangeAnswer(
            true, "ALERT_PROBLEM_WITH_CHANGING_GUILD_NAME", [name](GuildModel& guild) { guild.Name = name; },
            std::move(onFinish)))
        ->Send();
}

void Guilds::ChangeGuildDescription(const std::string& description, Done onFinish)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    if (!IsInGuild()) {
        LogicLog::Error("User is not in guild, he can't change description");
        Call(onFinish);
        return;
    }
    if (!IsLeader()) {
        LogicLog::Error("user is not a leader but could change a desc");
        Call(onFinish);
        return;
    }
    if (!ValidateDescription(description)) {
        Call(onFinish);
        return;
    }
    InputBlocker::Block();
    std::make_shared<ChangeGuildDescriptionRequest>(description,
        LeaderChangeAnswer(
            true, "ALERT_PROBLEM_WITH_CHANGING_GUILD_DESC",
            [description](GuildModel& guild) { guild.Description = description; }, std::move(onFinish)))
        ->Send();
}

// The common check for settings, flag and tag changes; the what argument only completes the
// warning text. A result of nullopt guarantees that _myGuild is set, which
// ChangeGuildSettingsRefusal relies on when it dereferences it.
Refused Guilds::OwnGuildChangeRefusal(bool alertWhenLoggedOut, const char* what) const
{
    if (!LoggedIn())
        return alertWhenLoggedOut ? Refusal::NotLoggedIn() : Refusal::Silent();
    if (!IsInGuild() || !IsLeader())
        return Refusal::Warning("User is not a leader or is not in guild and wanted to change settings of the guild");
    if (!_myGuild)
        return Refusal::Warning(std::string("Can't change guild ") + what + " myGuild is null");
    return std::nullopt;
}

Refused Guilds::ChangeGuildSettingsRefusal(const GuildSettingsModel& settings) const
{
    if (Refused own = OwnGuildChangeRefusal(true, "settings"))
        return own;
    // Settings equal to the current ones are refused with an info message, which saves a request
    // that would change nothing.
    if (!_myGuild->AreSettingsChanged(settings))
        return Refusal::Info("Settings are not changed");
    return std::nullopt;
}

void Guilds::ChangeGuildSettings(const GuildSettingsModel& settings, Done onFinish)
{
    if (Refuse(ChangeGuildSettingsRefusal(settings))) {
        Call(onFinish);
        return;
    }
    std::make_shared<ChangeGuildSettingsRequest>(settings,
        LeaderChangeAnswer(
            false, "ALERT_PROBLEM_WITH_CHANGING_GUILD_SETTINGS",
            [settings](GuildModel& guild) { guild.Settings = std::make_shared<GuildSettingsModel>(settings); },
            std::move(onFinish)))
        ->Send();
}

// The symbol comes before the background both here and in the request, while the model declares
// them the other way round; both are plain ints, so a swap would compile unnoticed.
void Guilds::ChangeGuildFlag(int symbIndex, int bgIndex, Done updateGuildData)
{
    if (Refuse(OwnGuildChangeRefusal(false, "flag"))) {
        Call(updateGuildData);
        return;
    }
    std::make_shared<ChangeGuildFlagRequest>(symbIndex, bgIndex,
        LeaderChangeAnswer(
            false, "ALERT_PROBLEM_WITH_CHANGING_GUILD_FLAG",
            [symbIndex, bgIndex](GuildModel& guild) {
                guild.FlagBg = bgIndex;
                guild.FlagSymb = symbIndex;
            },
            std::move(updateGuildData)))
        ->Send();
}

Refused Guilds::ChangeGuildTagRefusal(const std::string& tag) const
{
    if (Refused own = OwnGuildChangeRefusal(false, "tag"))
        return own;
    const int maximum = MaxTagCharacters();
    // An empty tag gets the same alert as one that is too long. The limit itself is allowed: with
    // a maximum of 4, a length of 4 passes and 5 is refused. The cast follows the clamp to at
    // least 0 in MaxTagCharacters.
    if (tag.empty() || Users::Utf16Length(tag) > static_cast<std::size_t>(maximum))
        return Refusal::Alert("ALERT_MAX_GUILD_TAG_CHAR", {std::to_string(maximum)});
    return std::nullopt;
}

void Guilds::ChangeGuildTag(const std::string& tag, Done updateGuildData)
{
    if (Refuse(ChangeGuildTagRefusal(tag))) {
        Call(updateGuildData);
        return;
    }
    std::make_shared<SetGuildTagRequest>(tag,
        LeaderChangeAnswer(
            false, "ALERT_PROBLEM_WITH_CHANGING_GUILD_TAG", [tag](GuildModel& guild) { guild.Tag = tag; },
            std::move(updateGuildData)))
        ->Send();
}

void Guilds::AssignNewLeader(const std::shared_ptr<SafeUser>& user, Result onResult)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onResult, false);
        return;
    }
    // The chain keeps the first reason that applies, and its order matters: the null tests on user
    // and _myGuild come before what depends on them. Choosing oneself is harmless, so it is logged
    // as info and not as a warning.
    const char* refusal = nullptr;
    bool info = false;
    if (!user)
        refusal = "Can't assign new leader, given user is null";
    else if (user->UserId() == GameManager::Settings().UserId()) {
        refusal = "Skipping request current user want to change guild leader for himself";
        info = true;
    } else if (!_myGuild)
        refusal = "Can't change guild leader myGuild is null";
    else if (!IsInGuild() || !IsLeader())
        refusal = "User is not a leader or is not in guild and wanted to change leader of the guild";
    if (refusal) {
        info ? LogicLog::Info(refusal) : LogicLog::Warning(refusal);
        Call(onResult, false);
        return;
    }
    std::make_shared<AssignNewGuildLeaderRequest>(user->UserId(),
        [this, user, onResult = std::move(onResult)](const RequestResponse* response) {
            if (!Succeeded(response) || !_myGuild || !_myGuild->Data()) {
                AlertManager::Show("ALERT_PROBLEM_WITH_CHANGING_GUILD_LEADER");
                Call(onResult, false);
                return;
            }
            // The new leader must not stay in the officer list as well, so the id is taken out
            // before the leader is replaced. The former leader is not added to the officers here.
            if (auto& officers = _myGuild->Data()->GuildOfficerIds)
                std::erase(*officers, user->UserId());
            _myGuild->SetLeader(user->Data());
            RaiseGuildRefreshed();
            Call(onResult, true);
        })
        ->Send();
}

// Lets the leader make a member an officer. The answer is used only for its success; the id is
// then added to the held guild by hand.
void Guilds::AssignOfficerRole(const std::string& userId, Result onResult)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onResult, false);
        return;
    }
    const char* refusal = nullptr;
    if (userId.empty())
        refusal = "Can't assign new officer, given user is null";
    else if (!_myGuild)
        refusal = "Can't assign new officer myGuild is null";
    else if (!IsInGuild() || !IsLeader())
        refusal = "User is not a leader or is not in guild";
    else if (_myGuild->GuildOfficerIds() && _myGuild->IsUserAnOfficer(userId))
        refusal = "User is already an officer";
    else if (_myGuild->GuildOfficerIds()
        && static_cast<int>(_myGuild->GuildOfficerIds()->size())
            >= GameManager::Backend().NetworkConfiguration()->GuildMaximumOfficersCount)
        refusal = "Can't assign new officer, the officer limit has been reached";
    if (refusal) {
        LogicLog::Warning(refusal);
        Call(onResult, false);
        return;
    }
    InputBlocker::Block();
    std::make_shared<AssignOfficerRoleRequest>(userId,
        [this, userId, onResult = std::move(onResult)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (!Succeeded(response) || !_myGuild || !_myGuild->Data()) {
                AlertManager::Show("ALERT_PROBLEM_WITH_CHANGING_GUILD_OFFICER");
                Call(onResult, false);
                return;
            }
            auto& officers = _myGuild->Data()->GuildOfficerIds;
            // The first officer of a guild without a list needs the list created; the refresh
            // comes after the id is in it.
            if (!officers)
                officers.emplace();
            officers->push_back(userId);
            RaiseGuildRefreshed();
            Call(onResult, true);
        })
        ->Send();
}

void Guilds::RemoveOfficerRole(const std::string& userId, Result onResult)
{
    if (!LoggedIn()) {
        NotLoggedInAlert();
        Call(onResult, false);
        return;
    }
    const char* refusal = nullptr;
    if (userId.empty())
        refusal = "Can't remove new officer, given user is null";
    else if (!_myGuild)
        refusal = "Can't remove officer myGuild is null";
    else if (!IsInGuild() || !IsLeader())
        refusal = "User is not a leader or is not in guild";
    else if (!_myGuild->GuildOfficerIds() || !_myGuild->IsUserAnOfficer(userId))
        refusal = "User is not an officer";
    if (refusal) {
        LogicLog::Warning(refusal);
        Call(onResult, false);
        return;
    }
    InputBlocker::Block();
    std::make_shared<RemoveOfficerRoleRequest>(userId,
        [this, userId, onResult = std::move(onResult)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (!Succeeded(response) || !_myGuild || !_myGuild->Data()) {
                AlertManager::Show("ALERT_PROBLEM_WITH_CHANGING_GUILD_OFFICER");
                Call(onResult, false);
                return;
            }
            if (auto& officers = _myGuild->Data()->GuildOfficerIds)
                std::erase(*officers, userId);
            RaiseGuildRefreshed();
            Call(onResult, true);
        })
        ->Send();
}

// Lets the leader raise a guild skill by one request. A skill at its highest level gets an alert
// for the player, while the other refusals are silent or only logged.
void Guilds::UpgradeSkill(GuildSkillType type, Result onFinish)
{
    if (!LoggedIn() || !_myGuild) {
        Call(onFinish, false);
        return;
    }
    if (!IsInGuild() || !IsLeader()) {
        LogicLog::Warning("User is not a leader or is not in guild and wanted to upgrade guild skill");
        Call(onFinish, false);
        return;
    }
    if (_myGuild->IsSkillOnMaxLevel(type)) {
        AlertManager::Show("ALERT_MAX_GUILD_SKILL_LEVEL");
        Call(onFinish, false);
        return;
    }
    if (!_myGuild->IsAbleToUpgradeGuildSkill()) {
        LogicLog::Warning("Guild skill cannot be upgraded right now");
        Call(onFinish, false);
        return;
    }
    InputBlocker::Block();
    // The skill travels as the number of its enum value, so renumbering GuildSkillType would
    // change what is sent.
    std::make_shared<UpgradeGuildSkillRequest>(static_cast<int>(type),
        [this, type, onFinish = std::move(onFinish)](const RequestResponse* response) {
            InputBlocker::Unblock();
            // The guild can have been dropped while the request was under way. In that case there
            // is no level to raise, and the caller gets false even though the server accepted the
            // upgrade.
            const bool done = Succeeded(response) && _myGuild;
            if (done)
                _myGuild->UpgradeSkill(type);
            Call(onFinish, done);
        })
        ->Send();
}

// Does nothing without a held guild, so the answer of DismissMember may call it even if the guild
// has gone in the meantime.
void Guilds::RemoveApplication(const std::string& memberId)
{
    if (_myGuild)
        _myGuild->RemoveLastPendingApplication(memberId);
}

} // namespace QuorlinLogic
