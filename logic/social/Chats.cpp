#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/GuildChat.hpp"

namespace QuorlinLogic {
namespace {

std::string Translate(const std::string& key)
{
    ILanguage* language = GameManager::Language();
    return language ? language->Get(key, {}) : key;
}

} // namespace

CloudChat::CloudChat(std::string name, int maxNumberOfMsgs)
    : _chatName(std::move(name))
    , _maxNumberOfMsgs(maxNumberOfMsgs)
{ }

std::string CloudChat::DisplayName() const
{
    return Translate("GLOBAL_CHAT");
}

bool CloudChat::IsAvailable() const
{
    // No realtime database is reachable from this build.
    return false;
}

void CloudChat::Send(const std::string&, std::function<void()>)
{
    // Not available: nothing is sent and nothing is reported as sent.
}

void CloudChat::SetViewTs()
{
    GameManager::Settings().SetLastChatViewTimestamp(_chatName, Timer::Timestamp());
}

std::string GuildChat::DisplayName() const
{
    return Translate("GUILD_CHAT");
}

void GuildChat::Send(const std::string&, std::function<void()>) { }

} // namespace QuorlinLogic
