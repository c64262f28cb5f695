#include "client/shell/SocialCommands.hpp"

#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"

namespace Velmora::SocialCommands {
namespace {

using QuorlinLogic::GameManager;

bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<std::string> Execute(const std::vector<std::string>& words, Print print)
{
    if (words.empty())
        return std::nullopt;
    const std::string& command = words.front();
    QuorlinLogic::Users& users = GameManager::Backend().Users();
    if (command == "nick") {
        if (words.size() != 2)
            return "usage: nick NAME";
        if (!users.ChangeNickName(words[1]))
            return "the nickname " + words[1] + " is refused (see the alert)";
        return std::string();
    }
    if (command == "avatar" || command == "frame") {
        int id = 0;
        if (words.size() != 2 || !ParseId(words[1], id))
            return "usage: " + command + " ID";
        if (command == "avatar")
            users.ChangeCurrentAvatar(
                id, [print] { print("avatar " + std::to_string(GameManager::Settings().CurrentAvatarId())); }, false);
        else
            users.ChangeCurrentFrame(
                id, [print](bool changed) { print(changed ? "frame true" : "frame false"); }, false);
        return std::string();
    }
    if (command == "profile") {
        if (words.size() != 2)
            return "usage: profile USERID";
        const std::string id = words[1];
        users.GetProfile(
            id,
            [print, id](std::shared_ptr<QuorlinLogic::SafeUser> user) {
                const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
                if (!user || !user->Data() || !serializer)
                    print("profile " + id + " none");
                else
                    print("profile " + id + " " + serializer->Serialize(*user->Data()));
            },
            true);
        return std::string();
    }
    return std::nullopt;
}

void Capture(GameState& state)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    QuorlinLogic::Guilds& guilds = backend.Guilds();
    const std::shared_ptr<QuorlinLogic::Guild>& guild = guilds.MyGuild();
    if (!backend.IsLoggedIn() || !guild)
        return;
    GameState::GuildState& shown = state.Online.Guild.emplace();
    shown.Id = guild->GuildId();
    shown.Name = guild->Name();
    shown.Level = guild->GetCurrentLevel();
    shown.Members = static_cast<int>(guild->Members().size());
    shown.Role = guilds.IsLeader() ? "leader" : guilds.IsOfficer() ? "officer" : "member";
}

} // namespace Velmora::SocialCommands
