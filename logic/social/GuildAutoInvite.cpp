/*
 * Offers a player without a guild one guild at a time and remembers which offers not to repeat.
 * TryShowAutoInvitation drives it: with no candidates it only starts a fetch, whose answer is
 * narrowed by SelectAvaiableGuilds and stored; with candidates it picks one, loads the full guild
 * and raises the event that shows it. Declined ids are kept in memory and attended ids in the
 * settings, and the selection skips both. Answers arrive in callbacks that capture this object, so
 * it must outlive its requests.
 */
#include "logic/social/GuildAutoInvite.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayersMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/LootRandom.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {

void GuildAutoInvite::GetMiniGuildsForAutoInvite()
{
    Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn())
        return;
    backend.Guilds().ListGuilds(
        false, false, true, {}, [this](std::optional<std::vector<std::shared_ptr<MiniGuild>>> guilds) {
            // A missing answer leaves the earlier candidates in place. An answer from which
            // nothing is selected stores an empty list, which TryShowAutoInvitation treats like no
            // list and fetches again.
            if (!guilds) {
                Harrowby::Log::Warning("guild for autoinvite not found");
                return;
            }
            _candidates = SelectAvaiableGuilds(*guilds);
            Harrowby::Log::Info(
                "list of miniguilds downloaded, number of selected guilds : " + std::to_string(_candidates->size()));
        });
}

std::vector<std::shared_ptr<MiniGuild>> GuildAutoInvite::SelectAvaiableGuilds(
    const std::vector<std::shared_ptr<MiniGuild>>& guilds)
{
    const std::shared_ptr<NetworkConfig> config = GameManager::Backend().NetworkConfiguration();
    const Player* player = GameManager::Player();
    // Without a player the level counts as 1, so only guilds with a minimum of 1 or less pass.
    const int level = player ? player->GetCurrentLevel() : 1;
    const std::vector<std::string> attended
        = GameManager::Settings().ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite();
    auto listed = [](const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const double now = Timer::ServerTimestamp();
    // The index is the priority, 0 being the best.
    std::vector<std::shared_ptr<MiniGuild>> groups[3];
    for (const std::shared_ptr<MiniGuild>& guild : guilds) {
        if (!guild || level < guild->Settings().MinLevel() || guild->IsAlreadyApplied()
            || !guild->IsAcceptingAutoInvite() || listed(_declined, guild->GuildId())
            || listed(attended, guild->GuildId()))
            continue;
        const std::shared_ptr<SafeUser> leader = guild->Leader();
        // The comparison is strict: a leader last active exactly DayLenghtInSeconds ago is already
        // too old. A guild without a leader is skipped as well.
        if (!leader || !(now < leader->LastActive() + Timer::DayLenghtInSeconds))
            continue;
        const int members = guild->MembersCount();
        const int leaderLevel = PlayersMath::GetCurrentLevel(leader->Experience());
        // The two member tests differ at the boundary. With a mid count of 10 and a high level of
        // 20, 10 members and a level 21 leader go to the first group, 11 members and level 20 to
        // the second, and 10 members and level 20 to the last.
        if (members >= config->GuildAutoInviteMidPriorityMemberCount
            && leaderLevel > config->GuildAutoInviteHighPriorityLeaderLevel)
            groups[0].push_back(guild);
        else if (members > config->GuildAutoInviteMidPriorityMemberCount)
            groups[1].push_back(guild);
        else
            groups[2].push_back(guild);
    }
    // Groups are not mixed: lower ones are used only when those before them are empty.
    for (auto& group : groups)
        if (!group.empty())
            return group;
    return {};
}

void GuildAutoInvite::TryShowAutoInvitation()
{
    Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn() || backend.LoggedInUser()->IsUserBanned())
        return;
    const Player* player = GameManager::Player();
    if (!player || player->GetCurrentLevel() < backend.NetworkConfiguration()->GuildsUnlockLevelV2
        || Guilds::IsInGuild() || !Guilds::IsGuildAutoInviteEnabled())
        return;
    // This call shows nothing then; an offer needs another call once the candidates are there.
    if (!_candidates || _candidates->empty()) {
        GetMiniGuildsForAutoInvite();
        return;
    }
    // The list is not empty here, so the last index is at least 0; three candidates give 2.
    const auto last = static_cast<std::int64_t>(_candidates->size()) - 1;
    // A shared pointer of its own, because the candidate list may be replaced or reset before the
    // answer comes.
    std::shared_ptr<MiniGuild> picked = (*_candidates)[static_cast<std::size_t>(LootRandom::Next(0, last))];
    backend.Guilds().GetGuild(
        picked->GuildId(),
        [this, picked](std::shared_ptr<Guild> guild) {
            if (!guild) {
                Harrowby::Log::Warning("Downloaded guild is null");
                return;
            }
            // Tested again because ResetState may have run meanwhile. The erase compares pointers,
            // so a list fetched anew is left untouched. It happens before the event, so a listener
            // asking for another offer does not draw this one; after a failed load the guild stays
            // a candidate.
            if (_candidates)
                std::erase(*_candidates, picked);
            GameManager::EventManager().OnShowGuildAutoInvite.Invoke(guild);
        },
        false);
}

void GuildAutoInvite::AddToDeclined(const std::shared_ptr<Guild>& guild)
{
    if (!guild)
        return;
    const std::string id = guild->GuildId();
    // Recorded even when there are no candidates, because later selections read this list.
    _declined.push_back(id);
    if (!_candidates)
        return;
    // Compared by id, since the declined guild and the candidate are objects of different types.
    auto first = std::find_if(_candidates->begin(), _candidates->end(),
        [&](const std::shared_ptr<MiniGuild>& candidate) { return candidate->GuildId() == id; });
    if (first != _candidates->end())
        _candidates->erase(first);
}

void GuildAutoInvite::AddToAttendedGuilds(const std::string& guildId)
{
    Settings& settings = GameManager::Settings();
    // This is a local copy, so the new id counts only once the list is written back below.
    std::vector<std::string> attended = settings.ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite();
    attended.push_back(guildId);
    settings.SetListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite(attended);
}

void GuildAutoInvite::SetNewAutoInviteSetting(bool switchBehaviourValue, std::function<void()> onFinish)
{
    Guilds& guilds = GameManager::Backend().Guilds();
    // Returns without calling onFinish, so a caller must not wait for it here.
    if (!Guilds::IsInGuild() || (!guilds.IsLeader() && !guilds.IsOfficer()))
        return;
    InputBlocker::Block();
    std::make_shared<GuildChangeAutoInviteSettingRequest>(switchBehaviourValue,
        [switchBehaviourValue, onFinish = std::move(onFinish)](const RequestResponse* response) {
            // Comes first so that input is released on success and on failure alike, before an
            // alert or onFinish runs.
            InputBlocker::Unblock();
            // Looked up when the answer arrives, not captured at sending, because the own guild
            // may have been replaced in between.
            const std::shared_ptr<Guild>& mine = GameManager::Backend().Guilds().MyGuild();
            if (response && response->IsOk()) {
                if (mine && mine->Data())
                    mine->Data()->IsAcceptingAutoInvite = switchBehaviourValue;
            } else {
                AlertManager::Show("CONNECTION_PROBLEMS");
            }
            // Runs last, so it sees the patched guild. The test is needed because calling an empty
            // std::function throws.
            if (onFinish)
                onFinish();
        })
        ->Send();
}

// Attended guilds live in the settings and are not cleared here.
void GuildAutoInvite::ResetState()
{
    _declined.clear();
    _candidates.reset();
}

} // namespace QuorlinLogic
