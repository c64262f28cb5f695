#pragma once
// Automatic guild invitations (a slot of the backend facade): a player without a guild is offered
// one suitable guild at a time. The candidates are the free-to-join guilds of the plain list,
// narrowed by SelectAvaiableGuilds; the declined list lives in memory for the process, the attended
// list (guilds joined through an invitation) in the device store.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuorlinLogic {

class Guild;
class MiniGuild;

class GuildAutoInvite {
public:
    // When logged in: fetches the free-to-join guilds that are not full and keeps the selected
    // ones as the candidates (warning "guild for autoinvite not found" without an answer).
    void GetMiniGuildsForAutoInvite();
    // The guilds the player may be offered, in list order: skipped when the player's level is below
    // the guild's minimum, the player applied to it, it does not take part, or it was declined or
    // attended; then only with a leader active within DayLenghtInSeconds of the server's now. The
    // first group (at least the mid member count and a leader above the high level) when it has
    // any, else the second (more members than the mid count), else the rest.
    std::vector<std::shared_ptr<MiniGuild>> SelectAvaiableGuilds(const std::vector<std::shared_ptr<MiniGuild>>& guilds);
    // Logged in, not banned, at least the guild unlock level, in no guild and with the switch on:
    // fetches the candidates when there are none, else fetches one picked at random (the loot
    // source) and raises OnShowGuildAutoInvite with it, taking it off the candidates.
    void TryShowAutoInvitation();
    // The guild is not offered again in this process.
    void AddToDeclined(const std::shared_ptr<Guild>& guild);
    // Stores the guild as joined through an invitation.
    void AddToAttendedGuilds(const std::string& guildId);
    // The leader or an officer switches the guild's participation (nothing at all for anyone else):
    // success patches the own guild, a failure shows "CONNECTION_PROBLEMS"; `onFinish` after the
    // answer in both cases.
    void SetNewAutoInviteSetting(bool switchBehaviourValue, std::function<void()> onFinish);

    // The candidates of the last selection; none before the first fetch.
    const std::optional<std::vector<std::shared_ptr<MiniGuild>>>& Candidates() const { return _candidates; }
    const std::vector<std::string>& Declined() const { return _declined; }
    // As in a new process.
    void ResetState();

private:
    std::vector<std::string> _declined;
    std::optional<std::vector<std::shared_ptr<MiniGuild>>> _candidates;
};

} // namespace QuorlinLogic
