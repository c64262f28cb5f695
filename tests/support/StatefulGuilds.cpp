/*
 * Plays the guild server for tests: it keeps guilds in memory and answers the guild routes of the
 * stateful backend. A request passes through a wrapper that takes the lock, for many routes
 * through a second one that finds the caller's guild and checks the role, and then reaches its
 * handler. Handlers change the stored guild and the users' records together, since membership is
 * held in both. Refusals are replies with an error text in the envelope, and the test-facing
 * methods take the same lock as the routes.
 */
#include "support/StatefulGuilds.hpp"

#include <algorithm>
#include <charconv>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Testing {
namespace {

// The first two constants are skill numbers, compared with the Type of a guild's skills; the third
// is the share of the base cooldown that one level takes off.
constexpr int MORE_MEMBERS = 1;
constexpr int DONATE_COOLDOWN_MODIFIER = 5;
constexpr double DONATE_COOLDOWN_PER_LEVEL = 0.02;

template <class T> std::string ToJson(const T& value)
{
    Platform::JsonWriter writer;
    Platform::Json::Write(writer, value);
    return writer.TakeText();
}

// Returns false both for text that is not JSON and for JSON that does not fit the type.
template <class T> bool FromJson(const std::string& text, T& value)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    return document.IsValid() && Platform::Json::Read(document.Root(), value);
}

// A missing parameter and an empty one look the same to the handlers: both give "".
std::string Text(const RecordedRequest& request, const char* name)
{
    return request.Param(name).value_or("");
}

// from_chars does not throw and leaves the value alone when it finds no number, so a missing,
// wordy or out-of-range parameter gives 0. Digits before other text still count: "12x" gives 12.
int Whole(const RecordedRequest& request, const char* name)
{
    const std::string text = Text(request, name);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The same rules as Whole, with a decimal point that does not depend on the locale.
double Real(const RecordedRequest& request, const char* name)
{
    const std::string text = Text(request, name);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The premium the player's save shows; 0 without a readable save.
double SavedPremium(const RecordedRequest& request)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(Text(request, "save"));
    if (!document.IsValid() || !document.Root().IsObject())
        return 0;
    double premium = 0;
    // A save without "Premium" leaves the 0 in place, so the caller then fails any check against a
    // positive price.
    if (std::optional<Platform::JsonNode> member = document.Root().Find("Premium"))
        Platform::Json::Read(*member, premium);
    return premium;
}

template <class List, class Pred> bool Contains(const List& list, Pred pred)
{
    return std::find_if(list.begin(), list.end(), pred) != list.end();
}

bool HasMember(const WireGuild& guild, const std::string& id)
{
    return Contains(guild.Members, [&](const WireMember& m) { return m.UserId == id; });
}

bool IsOfficer(const WireGuild& guild, const std::string& id)
{
    return std::find(guild.GuildOfficerIds.begin(), guild.GuildOfficerIds.end(), id) != guild.GuildOfficerIds.end();
}

// A skill that was never upgraded has no entry and counts as level 0, which lets callers multiply
// or add the result without a special case.
int SkillLevel(const WireGuild& guild, int type)
{
    for (const WireSkill& skill : guild.GuildSkills)
        if (skill.Type == type)
            return skill.CurrentLevel;
    return 0;
}

// The short form for guild lists: members shrink to a count, and officers, applications,
// invitations and donations are left out.
WireMiniGuild Mini(const WireGuild& guild)
{
    WireMiniGuild mini;
    mini.GuildId = guild.GuildId;
    mini.Tag = guild.Tag;
    mini.Leader = guild.Leader;
    mini.Name = guild.Name;
    mini.Description = guild.Description;
    mini.Experience = guild.Experience;
    mini.CreatedTimestamp = guild.CreatedTimestamp;
    mini.MembersCount = static_cast<int>(guild.Members.size());
    mini.FlagBg = guild.FlagBg;
    mini.FlagSymb = guild.FlagSymb;
    mini.Settings = guild.Settings;
    mini.GuildSkills = guild.GuildSkills;
    mini.IsAcceptingAutoInvite = guild.IsAcceptingAutoInvite;
    return mini;
}

} // namespace

// The backend is kept by reference and its routes capture this object, so neither may be used
// through the other once one of them is gone.
StatefulGuilds::StatefulGuilds(StatefulBackend& backend, Tunables tunables)
    : _backend(backend)
    , _tunables(tunables)
{
    AddRoutes();
}

// Pays for one level after another until the rest of the experience is too small. Steps 1 to 49
// cost 22000 up to 550000, rising by 11000, and later ones rise by 50000. With 60000, the steps of
// 22000 and 33000 are paid, the remaining 5000 is below 44000, and the level is 3. After all 119
// steps the level stays at 120, whatever is left over.
int StatefulGuilds::LevelOf(std::uint64_t experience)
{
    int level = 1;
    for (std::uint64_t n = 1; n <= 119; ++n) {
        const std::uint64_t threshold = n <= 49 ? 22000 + 11000 * (n - 1) : 550000 + 50000 * (n - 49);
        if (experience < threshold)
            break;
        experience -= threshold;
        ++level;
    }
    return level;
}

// Puts a ready guild in place, replacing one with the same id, and then points each listed
// member's user record at it. Without the second step GuildOf would not find the guild for them.
void StatefulGuilds::AddGuild(WireGuild guild)
{
    std::vector<std::string> members;
    for (const WireMember& member : guild.Members)
        members.push_back(member.UserId);
    {
        // The block ends the lock before the backend is called. The guild is copied into the map,
        // not moved, because its id is still needed for the users below.
        std::lock_guard lock(_mutex);
        _guilds[guild.GuildId] = guild;
    }
    for (const std::string& id : members)
        _backend.UpdateUser(id, [&](StatefulBackend::UserRecord& user) { user.GuildId = guild.GuildId; });
}

// Returns a copy, so the caller can read it after the lock is released; changes to it do not reach
// the stored guild.
std::optional<WireGuild> StatefulGuilds::FindGuild(const std::string& guildId) const
{
    std::lock_guard lock(_mutex);
    auto found = _guilds.find(guildId);
    return found == _guilds.end() ? std::nullopt : std::optional<WireGuild>(found->second);
}

// Runs the change on the stored guild itself while the lock is held, so no route sees it half
// done. For an unknown id the change is not called and the result is false.
bool StatefulGuilds::UpdateGuild(const std::string& guildId, const std::function<void(WireGuild&)>& change)
{
    std::lock_guard lock(_mutex);
    auto found = _guilds.find(guildId);
    if (found == _guilds.end())
        return false;
    change(found->second);
    return true;
}

// The users' records keep their old guild id, but GuildOf no longer finds a guild for it, so such
// users count as guildless. The id counter goes on, so new guilds do not reuse earlier ids.
void StatefulGuilds::Clear()
{
    std::lock_guard lock(_mutex);
    _guilds.clear();
}

std::size_t StatefulGuilds::GuildCount() const
{
    std::lock_guard lock(_mutex);
    return _guilds.size();
}

// An empty refusal means success. This lets a handler pass a computed text, as dismissMember does,
// instead of branching.
Reply StatefulGuilds::Answer(const StatefulBackend& backend, const std::string& refusal) const
{
    if (!refusal.empty())
        return Reply{200, backend.Envelope(500, "\"error\":" + StatefulBackend::Quote(refusal))};
    return Reply{200, backend.Envelope(200, R"("data":"true")")};
}

// The guild's JSON is quoted, so the data is a string that holds JSON and the client has to parse
// it a second time.
Reply StatefulGuilds::AnswerGuild(const StatefulBackend& backend, const WireGuild& guild) const
{
    return Reply{200, backend.Envelope(200, "\"data\":" + StatefulBackend::Quote(ToJson(guild)))};
}

// The user's record and the guild's member list must agree; a stale id in the record alone gives
// null. It takes no lock itself and returns a pointer into _guilds, so it may be used only under
// the lock and not after that guild is erased.
WireGuild* StatefulGuilds::GuildOf(const StatefulBackend::UserRecord& user)
{
    auto found = _guilds.find(user.GuildId);
    return found == _guilds.end() || !HasMember(found->second, user.UserId) ? nullptr : &found->second;
}

// Builds the member entry from the caller's record, including its current guild id. Create and
// join therefore set that id before calling this; an application carries whatever id the record
// has, and acceptMember puts in the right one.
WireMember StatefulGuilds::MemberOf(const Call& call) const
{
    WireMember member;
    member.UserId = call.User->UserId;
    member.NickName = call.User->NickName;
    member.GuildId = call.User->GuildId;
    // The experience comes from a request header; text that is no number leaves the member's
    // default value.
    const std::string experience = call.Request.Header("currentExp").value_or("0");
    std::from_chars(experience.data(), experience.data() + experience.size(), member.Experience);
    member.LastActive = _backend.Now();
    return member;
}

// One extra place for each level of the skill: a base of 20 with the skill at level 3 allows 23
// members.
int StatefulGuilds::MemberLimit(const WireGuild& guild) const
{
    return _tunables.MaximumPlayers + SkillLevel(guild, MORE_MEMBERS);
}

void StatefulGuilds::AddRoutes()
{
    using Handler = std::function<Reply(Call&, StatefulBackend&)>;
    // Each handler runs with the lock held from start to end, so it can use _guilds and the
    // pointers from GuildOf directly, and its checks still hold when it makes its changes.
    auto route = [this](const char* name, Handler handler) {
        _backend.AddRoute(name, [this, handler = std::move(handler)](Call& call, StatefulBackend& backend) {
            std::lock_guard lock(_mutex);
            return handler(call, backend);
        });
    };
    // The caller's guild and role, or why it cannot act: "member", "officer" (leader or officer) or
    // "leader".
    auto withRole = [this](const char* needs, auto action) {
        // The action is captured by value because the returned handler outlives this call. It gets
        // a guild that exists and has the caller as a member; "member" asks for nothing beyond
        // that, since neither role test below matches it.
        return [this, needs, action](Call& call, StatefulBackend& backend) -> Reply {
            WireGuild* guild = GuildOf(*call.User);
            if (!guild)
                return Answer(backend, "not in a guild");
            const std::string& me = call.User->UserId;
            const bool leader = guild->Leader.UserId == me;
            const std::string role = needs;
            if (role == "leader" && !leader)
                return Answer(backend, "only the leader may do this");
            if (role == "officer" && !leader && !IsOfficer(*guild, me))
                return Answer(backend, "only the leader or an officer may do this");
            return action(call, backend, *guild);
        };
    };

    route("users/guilds/create", [this](Call& call, StatefulBackend& backend) {
        if (GuildOf(*call.User))
            return Answer(backend, "already in a guild");
        // The price is only compared with the premium in the save sent along; the handler takes
        // nothing off.
        if (SavedPremium(call.Request) < _tunables.CreatePrice)
            return Answer(backend, "not enough premium to create a guild");
        const std::string name = Text(call.Request, "guildName");
        // The length is in bytes, so a letter outside ASCII counts as two or more towards the
        // three.
        if (name.size() < 3)
            return Answer(backend, "the name is too short");
        WireGuild guild;
        guild.GuildId = "guild-" + std::to_string(_nextGuild++);
        guild.Name = name;
        guild.Description = Text(call.Request, "description");
        guild.Tag = Text(call.Request, "tag");
        guild.FlagBg = Whole(call.Request, "flagBg");
        guild.FlagSymb = Whole(call.Request, "flagSymb");
        // The result is not looked at: settings that do not read do not stop the creation, unlike
        // in changeSettings.
        FromJson(Text(call.Request, "settings"), guild.Settings);
        guild.CreatedTimestamp = backend.Now();
        // Has to come before MemberOf, which copies the guild id from the user's record into the
        // leader's entry.
        call.User->GuildId = guild.GuildId;
        guild.Leader = MemberOf(call);
        guild.Members.push_back(guild.Leader);
        // std::move is only a cast here, so the index still reads the id before the assignment
        // moves the guild. The answer is built from the stored guild because the local one is then
        // moved from.
        const WireGuild& stored = _guilds[guild.GuildId] = std::move(guild);
        return AnswerGuild(backend, stored);
    });
    // Any logged-in user may read any guild in full; membership is not asked for.
    route("users/guilds/get", [this](Call& call, StatefulBackend& backend) {
        auto found = _guilds.find(Text(call.Request, "guildId"));
        if (found == _guilds.end())
            return Answer(backend, "no such guild");
        return AnswerGuild(backend, found->second);
    });
    auto list = [](StatefulBackend& backend, const std::vector<const WireGuild*>& guilds) {
        std::vector<WireMiniGuild> minis;
        for (const WireGuild* guild : guilds)
            minis.push_back(Mini(*guild));
        return Reply{200, backend.Envelope(200, "\"data\":" + StatefulBackend::Quote(ToJson(minis)))};
    };
    route("users/guilds/getGuilds", [this, list](Call& call, StatefulBackend& backend) {
        // Flags count as set only for the exact text "True"; "true", "1" or a missing parameter
        // leave them off.
        const bool withFull = Text(call.Request, "withFull") == "True";
        std::vector<const WireGuild*> guilds;
        for (const auto& [id, guild] : _guilds)
            if (withFull || static_cast<int>(guild.Members.size()) < MemberLimit(guild))
                guilds.push_back(&guild);
        // Stable, so guilds with equal experience keep the order they have in _guilds.
        if (Text(call.Request, "mostExperiencedFirst") == "True")
            std::stable_sort(guilds.begin(), guilds.end(),
                [](const WireGuild* a, const WireGuild* b) { return a->Experience > b->Experience; });
        return list(backend, guilds);
    });
    route("users/guilds/getGuildsByName", [this, list](Call& call, StatefulBackend& backend) {
        const std::string part = Text(call.Request, "guildName");
        std::vector<const WireGuild*> guilds;
        for (const auto& [id, guild] : _guilds)
            if (guild.Name.find(part) != std::string::npos)
                guilds.push_back(&guild);
        return list(backend, guilds);
    });
    route("users/guilds/join", [this](Call& call, StatefulBackend& backend) {
        if (GuildOf(*call.User))
            return Answer(backend, "already in a guild");
        auto found = _guilds.find(Text(call.Request, "guildId"));
        if (found == _guilds.end())
            return Answer(backend, "no such guild");
        WireGuild& guild = found->second;
        if (!guild.Settings.IsFreeToJoin)
            return Answer(backend, "the guild is not free to join");
        if (static_cast<int>(guild.Members.size()) >= MemberLimit(guild))
            return Answer(backend, "the guild is full");
        // Set before MemberOf for the same reason as in create: the new member entry takes its
        // guild id from the record.
        call.User->GuildId = guild.GuildId;
        guild.Members.push_back(MemberOf(call));
        return AnswerGuild(backend, guild);
    });
    route("users/guilds/apply", [this](Call& call, StatefulBackend& backend) {
        if (GuildOf(*call.User))
            return Answer(backend, "already in a guild");
        auto found = _guilds.find(Text(call.Request, "guildId"));
        if (found == _guilds.end())
            return Answer(backend, "no such guild");
        WireGuild& guild = found->second;
        // Join and apply exclude each other: a free guild is joined at once, and only the others
        // collect applications.
        if (guild.Settings.IsFreeToJoin)
            return Answer(backend, "the guild is free to join");
        if (static_cast<int>(guild.Members.size()) >= MemberLimit(guild))
            return Answer(backend, "the guild is full");
        const std::string& me = call.User->UserId;
        // Looks only at this guild's list, so a player may have applications open at several
        // guilds. The user's record is not changed until one is accepted.
        if (Contains(guild.PendingApplications, [&](const WireMember& m) { return m.UserId == me; }))
            return Answer(backend, "already applied");
        guild.PendingApplications.push_back(MemberOf(call));
        return Answer(backend, {});
    });
    route("users/guilds/leave", [this](Call& call, StatefulBackend& backend) {
        WireGuild* guild = GuildOf(*call.User);
        if (!guild)
            return Answer(backend, "not in a guild");
        const std::string me = call.User->UserId;
        // The member list, the officer list and the user's record are all cleaned here, so that no
        // trace of membership remains in one of them.
        std::erase_if(guild->Members, [&](const WireMember& m) { return m.UserId == me; });
        std::erase(guild->GuildOfficerIds, me);
        call.User->GuildId.clear();
        // A guild without members is removed, and its pointer is dead from then on, which is why
        // the change of leader is in the other branch.
        if (guild->Members.empty()) {
            _guilds.erase(guild->GuildId);
        } else if (guild->Leader.UserId == me) {
            // New members are added at the end, so the front is the first of those left: when A
            // leaves a guild of A, B and C, B leads. The new leader is taken off the officer list,
            // as in assignLeader, and no longer uses up an officer place.
            guild->Leader = guild->Members.front();
            std::erase(guild->GuildOfficerIds, guild->Leader.UserId);
        }
        return Answer(backend, {});
    });
    route("users/guilds/acceptMember",
        withRole("officer", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "userIdToAccept");
            auto application = std::find_if(guild.PendingApplications.begin(), guild.PendingApplications.end(),
                [&](const WireMember& m) { return m.UserId == id; });
            if (application == guild.PendingApplications.end())
                return Answer(backend, "no such application");
            // Apply tested the limit too, but the guild may have filled up since then.
            if (static_cast<int>(guild.Members.size()) >= MemberLimit(guild))
                return Answer(backend, "the guild is full");
            // The applicant may have joined a guild while the application was open. An id without
            // a user record is accepted all the same, from the data in the application.
            StatefulBackend::UserRecord* user = backend.UserById(id);
            if (user && GuildOf(*user))
                return Answer(backend, "the player is in another guild");
            // Copied first, because the erase below ends the life of the entry the iterator points
            // to.
            WireMember member = *application;
            member.GuildId = guild.GuildId;
            guild.PendingApplications.erase(application);
            guild.Members.push_back(member);
            if (user)
                user->GuildId = guild.GuildId;
            return AnswerGuild(backend, guild);
        }));
    route("users/guilds/dismissMember",
        withRole("officer", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "dismissId");
            const std::size_t before = guild.PendingApplications.size();
            std::erase_if(guild.PendingApplications, [&](const WireMember& m) { return m.UserId == id; });
            // Nothing is looked up beforehand: if the size is unchanged, no entry had that id and
            // the reply is the refusal.
            return Answer(backend, before == guild.PendingApplications.size() ? "no such application" : "");
        }));
    route("users/guilds/kick", withRole("officer", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
        const std::string id = Text(call.Request, "kickId");
        // The order of tests decides the reason given: a stranger, then the leader, then an
        // officer, whom only the leader may remove. Officers can thus kick plain members but not
        // each other or themselves.
        if (!HasMember(guild, id))
            return Answer(backend, "no such member");
        if (guild.Leader.UserId == id)
            return Answer(backend, "nobody kicks the leader");
        if (IsOfficer(guild, id) && guild.Leader.UserId != call.User->UserId)
            return Answer(backend, "only the leader kicks an officer");
        std::erase_if(guild.Members, [&](const WireMember& m) { return m.UserId == id; });
        std::erase(guild.GuildOfficerIds, id);
        // The record must be cleared too, since the chat's craft log check trusts the guild id
        // there and does not look at the member list.
        if (StatefulBackend::UserRecord* user = backend.UserById(id))
            user->GuildId.clear();
        return AnswerGuild(backend, guild);
    }));
    route(
        "users/guilds/assignLeader", withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "newLeaderId");
            if (id == call.User->UserId || !HasMember(guild, id))
                return Answer(backend, "no such member");
            // Leader is a copy of the member's entry, not a link to it. The old leader stays in
            // the guild as a plain member and does not become an officer.
            guild.Leader = *std::find_if(
                guild.Members.begin(), guild.Members.end(), [&](const WireMember& m) { return m.UserId == id; });
            std::erase(guild.GuildOfficerIds, id);
            return Answer(backend, {});
        }));
    route("users/guilds/assignOfficerRole",
        withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "officerId");
            // The leader cannot also be an officer, so the two roles stay separate and the officer
            // limit counts only real officers.
            if (!HasMember(guild, id) || guild.Leader.UserId == id)
                return Answer(backend, "no such member");
            if (IsOfficer(guild, id))
                return Answer(backend, "already an officer");
            if (static_cast<int>(guild.GuildOfficerIds.size()) >= _tunables.MaximumOfficers)
                return Answer(backend, "the officer limit has been reached");
            guild.GuildOfficerIds.push_back(id);
            return Answer(backend, {});
        }));
    route("users/guilds/removeOfficerRole",
        withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "officerId");
            if (!IsOfficer(guild, id))
                return Answer(backend, "not an officer");
            std::erase(guild.GuildOfficerIds, id);
            return Answer(backend, {});
        }));
    route("users/guilds/changeName", withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
        const std::string name = Text(call.Request, "chosenName");
        if (name.size() < 3)
            return Answer(backend, "the name is too short");
        guild.Name = name;
        return Answer(backend, {});
    }));
    route("users/guilds/changeDescription",
        withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            guild.Description = Text(call.Request, "description");
            return Answer(backend, {});
        }));
    route("users/guilds/changeFlag", withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
        guild.FlagSymb = Whole(call.Request, "flagSymb");
        guild.FlagBg = Whole(call.Request, "flagBg");
        return Answer(backend, {});
    }));
    route("users/guilds/changeTag", withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
        const std::string tag = Text(call.Request, "tag");
        if (tag.empty())
            return Answer(backend, "an empty tag");
        guild.Tag = tag;
        return Answer(backend, {});
    }));
    route("users/guilds/changeSettings",
        withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            // Read into a fresh object first, so that settings which do not read leave the guild's
            // present ones untouched.
            WireSettings settings;
            if (!FromJson(Text(call.Request, "settings"), settings))
                return Answer(backend, "the settings do not read");
            guild.Settings = settings;
            return Answer(backend, {});
        }));
    route("users/guilds/donate", withRole("member", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
        if (call.User->IsBanned)
            return Answer(backend, "banned");
        const bool boosted = Text(call.Request, "isBoosted") == "True";
        if (boosted && SavedPremium(call.Request) < _tunables.ExtraGemsCost)
            return Answer(backend, "not enough premium for an extra donation");
        const std::string me = call.User->UserId;
        // Both reductions are shares of the base and are added up, not multiplied. With a base of
        // 1000, a cooldownMod of 0.25 and the skill at level 3, the wait is 750 - 60 = 690. The
        // clamp keeps a request from lengthening the wait or turning its own part negative.
        double cooldown = _tunables.DonationCooldown * (1 - std::clamp(Real(call.Request, "cooldownMod"), 0.0, 1.0));
        cooldown
            -= _tunables.DonationCooldown * DONATE_COOLDOWN_PER_LEVEL * SkillLevel(guild, DONATE_COOLDOWN_MODIFIER);
        // Donations are kept newest first, so the first entry of this member is the latest one.
        // The break leaves the older ones out of the test; a member without an entry has no wait.
        for (const WireDonation& donation : guild.Donations)
            if (donation.MemberId == me) {
                if (backend.Now() < donation.DonationTimestamp + cooldown)
                    return Answer(backend, "the donation cooldown is running");
                break;
            }
        // A negative xpMod counts as 0, so it cannot reduce the gain: a donation worth 100 gives
        // 150 with 0.5 and 100 with -0.5.
        const double exp = (boosted ? _tunables.ExtraDonationExp : _tunables.NormalDonationExp)
            * (1 + std::max(0.0, Real(call.Request, "xpMod")));
        // Inserted at the front to keep the order that the cooldown search above depends on.
        guild.Donations.insert(guild.Donations.begin(), WireDonation{me, backend.Now(), exp, boosted});
        // The cast drops the fraction: a gain of 12.5 adds 12 to the guild, while the donation
        // entry keeps 12.5.
        guild.Experience += static_cast<std::uint64_t>(exp);
        for (WireMember& member : guild.Members)
            if (member.UserId == me)
                member.DonatedExp += exp;
        return AnswerGuild(backend, guild);
    }));
    route(
        "users/guilds/upgradeSkill", withRole("leader", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const int type = Whole(call.Request, "type");
            if (type < 1 || type > 6)
                return Answer(backend, "no such skill");
            // Each guild level gives one skill point, and the points spent are the sum of all
            // skill levels. With 60000 experience the guild is at level 3, so with 2 levels given
            // one more upgrade is possible. A new guild at level 1 already has one point.
            int given = 0;
            for (const WireSkill& skill : guild.GuildSkills)
                given += skill.CurrentLevel;
            if (LevelOf(guild.Experience) - given <= 0)
                return Answer(backend, "no skill point left");
            if (SkillLevel(guild, type) >= _tunables.SkillMaxLevel)
                return Answer(backend, "the skill is at its maximum");
            auto skill = std::find_if(
                guild.GuildSkills.begin(), guild.GuildSkills.end(), [&](const WireSkill& s) { return s.Type == type; });
            // The first upgrade creates the entry at level 1, as a skill without an entry counts
            // as 0; later ones raise it in place.
            if (skill == guild.GuildSkills.end())
                guild.GuildSkills.push_back({type, 1});
            else
                ++skill->CurrentLevel;
            return Answer(backend, {});
        }));
    route("users/mailbox/inviteToGuild",
        withRole("officer", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            const std::string id = Text(call.Request, "receiverId");
            if (id.empty() || HasMember(guild, id))
                return Answer(backend, "cannot invite this player");
            WireInvitation invitation;
            invitation.Timestamp = backend.Now();
            invitation.ReciverId = id;
            invitation.SafeUser.UserId = id;
            // The invitation is stored only in the guild's own list; the receiver's record and the
            // member list do not change.
            guild.GuildInvitations.push_back(invitation);
            return Answer(backend, {});
        }));
    route("users/guilds/guildChangeAutoInviteSetting",
        withRole("officer", [this](Call& call, StatefulBackend& backend, WireGuild& guild) {
            guild.IsAcceptingAutoInvite = Text(call.Request, "value") == "True";
            return Answer(backend, {});
        }));
}

} // namespace Testing
