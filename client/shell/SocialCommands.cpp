/*
 * Runs the script commands for the player's profile, other players' profiles and the guild, and
 * copies the player's own guild into the state. A command checks its words, starts a request on
 * the backend's users or guilds and returns at once: an empty text means the request was started,
 * not that it worked. The outcome is printed later by the request's callback. Nick differs, as its
 * answer is known on return. Nothing is kept here between commands, so callbacks hold copies of
 * what they need and read the result from the backend when they run.
 */
#include "client/shell/SocialCommands.hpp"

#include <algorithm>
#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Velmora::SocialCommands {
namespace {

using QuorlinLogic::GameManager;

// True only when the whole text is one decimal int. Trailing characters ("12x"), a leading plus or
// space, an empty text and a number too large for int all fail. After a failure the value is not
// to be relied on.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Accepts a skill as its number or its exact, case-sensitive name.
std::optional<QuorlinLogic::GuildSkillType> SkillTypeOf(const std::string& text)
{
    int number = 0;
    // Text that reads as a number is settled here and never tried as a name, so "3" gives type 3
    // while "0" and "7" give none.
    if (ParseId(text, number))
        return number >= 1 && number <= 6 ? std::optional(static_cast<QuorlinLogic::GuildSkillType>(number))
                                          : std::nullopt;
    for (int type = 1; type <= 6; ++type)
        if (QuorlinLogic::GuildSkillTypeName(static_cast<QuorlinLogic::GuildSkillType>(type)) == text)
            return static_cast<QuorlinLogic::GuildSkillType>(type);
    return std::nullopt;
}

// Writes the guilds as one JSON array in the order given; an empty list gives an empty array. Each
// pointer is dereferenced unchecked, so the list must hold no null.
std::string GuildListJson(const std::vector<std::shared_ptr<QuorlinLogic::MiniGuild>>& guilds)
{
    Platform::JsonWriter writer;
    writer.StartArray();
    for (const auto& guild : guilds) {
        writer.StartObject();
        writer.Key("id");
        writer.String(guild->GuildId());
        writer.Key("name");
        writer.String(guild->Name());
        writer.Key("tag");
        writer.String(guild->Tag());
        writer.Key("level");
        writer.Int(guild->GetCurrentLevel());
        writer.Key("members");
        writer.Int(guild->MembersCount());
        writer.Key("freeToJoin");
        writer.Bool(guild->Settings().IsFreeToJoin());
        writer.EndObject();
    }
    writer.EndArray();
    return writer.TakeText();
}

} // namespace

// Runs one of the guild commands (the words after "guild").
std::optional<std::string> ExecuteGuild(const std::vector<std::string>& words, const Print& print)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    QuorlinLogic::Guilds& guilds = backend.Guilds();
    const std::string action = words.size() > 1 ? words[1] : std::string();
    // Prints "guild ACTION true" or "guild ACTION false". It holds copies of the printer and the
    // action because it may run after this function has returned and its locals are gone.
    auto result = [print, action](bool done) { print("guild " + action + (done ? " true" : " false")); };
    // The name filter is optional: "guild list" passes an empty name, "guild list Wolves" passes
    // "Wolves". A request that brings no list prints "none", which differs from an empty array.
    if (action == "list" && words.size() <= 3) {
        guilds.ListGuilds(true, true, false, words.size() == 3 ? words[2] : std::string(),
            [print](std::optional<std::vector<std::shared_ptr<QuorlinLogic::MiniGuild>>> list) {
                print(list ? "guild list " + GuildListJson(*list) : std::string("guild list none"));
            });
        return std::string();
    }
    if (action == "create" && words.size() == 4) {
        QuorlinLogic::GuildSettingsModel settings;
        settings.IsFreeToJoin = true;
        // The description is made up from the name, and the guild is open to everyone. The
        // callback carries no outcome, so success is read from whether the player is in a guild
        // afterwards.
        guilds.CreateGuild(words[2], "The guild " + words[2], words[3], 0, 0, settings,
            [result] { result(QuorlinLogic::Guilds::IsInGuild()); });
        return std::string();
    }
    if ((action == "join" || action == "apply") && words.size() == 3) {
        // Checked before the request so that the script gets a plain reason instead of a later
        // "false".
        if (!backend.IsLoggedIn())
            return "not logged in (log in first with \"login\")";
        const std::string id = words[2];
        // Joining and applying take a guild object, not an id, so the guild is fetched first and
        // the real request is sent from its callback. An id that yields no guild ends in "false"
        // without a second request.
        guilds.GetGuild(
            id,
            [action, id, result](std::shared_ptr<QuorlinLogic::Guild> guild) {
                QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
                if (!guild) {
                    result(false);
                    return;
                }
                if (action == "join") {
                    guilds.JoinGuild(guild->GetAsMini(), [result] { result(QuorlinLogic::Guilds::IsInGuild()); });
                    return;
                }
                // Applying does not make the player a member, so success is judged by the guild's
                // id standing among the user's applications. No logged-in user, or no application
                // list, counts as false.
                guilds.ApplyToGuild(guild->GetAsMini(), [result, id] {
                    const auto& user = GameManager::Backend().LoggedInUser();
                    const auto& applied = user ? user->GuildApplications() : std::nullopt;
                    result(applied && std::find(applied->begin(), applied->end(), id) != applied->end());
                });
            },
            true);
        return std::string();
    }
    if (action == "leave" && words.size() == 2) {
        // The test is turned round here: leaving has worked when the player is no longer in a
        // guild.
        guilds.LeaveGuild([result] { result(!QuorlinLogic::Guilds::IsInGuild()); });
        return std::string();
    }
    // The word count doubles as the flag: "guild donate" passes false and "guild donate extra"
    // passes true. Another third word fails this condition and ends at the usage text.
    if (action == "donate" && (words.size() == 2 || (words.size() == 3 && words[2] == "extra"))) {
        guilds.DonateGuild(words.size() == 3, result);
        return std::string();
    }
    if (action == "rename" && words.size() == 3) {
        const std::string name = words[2];
        // The callback brings no outcome, so the guild's name is compared with the one asked for;
        // without a guild the answer is false.
        guilds.ChangeGuildName(name, [result, name] {
            const auto& mine = GameManager::Backend().Guilds().MyGuild();
            result(mine && mine->Name() == name);
        });
        return std::string();
    }
    if (action == "accept" && words.size() == 3) {
        const std::string id = words[2];
        // Success is read from the guild's member list: the answer is true only if the accepted
        // user's id is found there once the request has ended.
        guilds.AcceptMember(id, [result, id] {
            const auto& mine = GameManager::Backend().Guilds().MyGuild();
            bool member = false;
            if (mine)
                for (const auto& user : mine->Members())
                    member = member || user->UserId() == id;
            result(member);
        });
        return std::string();
    }
    if (action == "officer" && words.size() == 3) {
        // This request reports its own outcome as a bool, so the printer is handed over as the
        // callback itself.
        guilds.AssignOfficerRole(words[2], result);
        return std::string();
    }
    if (action == "skill" && words.size() == 3) {
        // The type is resolved before a request is made, so a bad one gets a message naming the
        // valid choices rather than the general usage.
        std::optional<QuorlinLogic::GuildSkillType> type = SkillTypeOf(words[2]);
        if (!type)
            return "there is no guild skill " + words[2]
                + " (1 to 6 or MoreMembers, EnergyIncome, PowderIncome, "
                  "DonateModifier, DonateCooldownModifier, "
                  "GiftsCooldownModifier)";
        guilds.UpgradeSkill(*type, result);
        return std::string();
    }
    // Reached by an unknown action and by a known one with the wrong number of words, since each
    // condition above tests both.
    return "usage: guild list [NAME] | create NAME TAG | join ID | apply ID | leave | donate [extra] | rename NAME "
           "| accept USERID | officer USERID | skill TYPE";
}

std::optional<std::string> Nick(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        return "usage: nick NAME";
    // The change answers directly, so a refusal becomes the command's own error and no line is
    // printed later.
    if (!GameManager::Backend().Users().ChangeNickName(words[1]))
        return "the nickname " + words[1] + " is refused (see the alert)";
    return std::string();
}

// Serves two commands, told apart by the first word, so the list must not be empty. A first word
// other than "avatar" is handled as the frame command.
std::optional<std::string> AvatarOrFrame(const std::vector<std::string>& words, const Print& print)
{
    const std::string& command = words.front();
    QuorlinLogic::Users& users = GameManager::Backend().Users();
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: " + command + " ID";
    // The avatar's callback carries no outcome, so the id now in the settings is printed: after
    // "avatar 5", a line other than "avatar 5" shows that the change did not take. The frame's
    // callback says itself whether it changed.
    if (command == "avatar")
        users.ChangeCurrentAvatar(
            id, [print] { print("avatar " + std::to_string(GameManager::Settings().CurrentAvatarId())); }, false);
    else
        users.ChangeCurrentFrame(
            id, [print](bool changed) { print(changed ? "frame true" : "frame false"); }, false);
    return std::string();
}

std::optional<std::string> Profile(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 2)
        return "usage: profile USERID";
    const std::string id = words[1];
    GameManager::Backend().Users().GetProfile(
        id,
        [print, id](std::shared_ptr<QuorlinLogic::SafeUser> user) {
            // The serializer is looked up when the answer comes. Without it, or without a user or
            // the user's data, the line ends in "none", so an answered request still prints one
            // line.
            const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
            if (!user || !user->Data() || !serializer)
                print("profile " + id + " none");
            else
                print("profile " + id + " " + serializer->Serialize(*user->Data()));
        },
        true);
    return std::string();
}

void Capture(GameState& state)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    QuorlinLogic::Guilds& guilds = backend.Guilds();
    const std::shared_ptr<QuorlinLogic::Guild>& guild = guilds.MyGuild();
    // Leaves the state's guild as it was when the player is logged out or has no guild, so the
    // caller must pass a state whose guild is still unset.
    if (!backend.IsLoggedIn() || !guild)
        return;
    // Assigned rather than emplaced: clang 14 takes the nested state for one that cannot be made
    // without arguments (its members' initialisers are not yet seen where the optional is declared).
    state.Online.Guild = GameState::GuildState();
    GameState::GuildState& shown = *state.Online.Guild;
    shown.Id = guild->GuildId();
    shown.Name = guild->Name();
    shown.Level = guild->GetCurrentLevel();
    shown.Members = static_cast<int>(guild->Members().size());
    // Leader is tested first, so it wins if both roles hold; whoever has neither is shown as a
    // plain member.
    shown.Role = guilds.IsLeader() ? "leader" : guilds.IsOfficer() ? "officer" : "member";
    shown.SecondsToNextDonation = guilds.SecondsLeftToNextDonate();
    shown.SkillPoints = guild->PointsToDistributeBetweenGuildSkills();
}

} // namespace Velmora::SocialCommands
