/*
 * Runs one chat script command against the global or the guild channel: the second word picks the
 * action, the third the channel, and words that fit no form answer the usage text. Results go out
 * through the call's Print, while the returned text carries a usage line or a reason, or is empty.
 * Sending and awaiting run frames inside the command until their condition holds or their time is
 * up; opening and listing wait for nothing.
 */
#include "client/shell/ChatCommands.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "client/shell/ScriptCommands.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/GuildChat.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Velmora::ChatCommands {
namespace {

using QuorlinLogic::GameManager;

constexpr const char* USAGE = "usage: chat open CHANNEL | send CHANNEL TEXT... | list CHANNEL | await CHANNEL TEXT... "
                              "[--within SECONDS] (CHANNEL: global or guild)";

constexpr double SEND_WAIT_SECONDS = 3;

// Null for a name other than these two, which Execute answers with the usage text.
QuorlinLogic::IChatInterface* Channel(const std::string& name)
{
    if (name == "global")
        return &GameManager::GlobalChat();
    if (name == "guild")
        return &GameManager::GuildChat();
    return nullptr;
}

// The words after the first `from` joined by single spaces.
std::string Rest(const std::vector<std::string>& words, std::size_t from, std::size_t until)
{
    std::string text;
    // The space depends on i > from, so the text never starts with a separator: words {a, b, c, d}
    // from 2 until 4 give "c d", and an empty range gives an empty text.
    for (std::size_t i = from; i < until; ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

// The whole text must match. Messages that arrived before the wait began count too, so an await
// can succeed at once.
bool Holds(const QuorlinLogic::IChatInterface& chat, const std::string& text)
{
    return std::any_of(chat.Messages().begin(), chat.Messages().end(),
        [&text](const QuorlinLogic::ChatMessageModel& message) { return message.Msg == text; });
}

} // namespace

std::string Execute(ScriptCall& call)
{
    const auto& words = call.Words;
    if (words.size() < 3)
        return USAGE;
    const std::string& action = words[1];
    QuorlinLogic::IChatInterface* chat = Channel(words[2]);
    if (!chat)
        return USAGE;
    const std::string channel = words[2];
    if (action == "open" && words.size() == 3) {
        if (!chat->IsAvailable())
            return channel + " chat is not available (log in first; the guild chat needs a guild)";
        chat->Connect();
        // The guild channel is made for the current guild when first asked for.
        if (channel == "guild")
            static_cast<QuorlinLogic::GuildChat*>(chat)->GetGuildChat();
        return {};
    }
    if (action == "send" && words.size() >= 4) {
        auto print = call.Print;
        // Shared with the callback, because the answer may still come after the wait below has run
        // out and this function has returned.
        auto taken = std::make_shared<bool>(false);
        chat->Send(Rest(words, 3, words.size()), [print, channel, taken] {
            *taken = true;
            print("chat send " + channel + " true");
        });
        // The database answers in a later frame: frames run (the game clock held) until it took the
        // message, at most a few seconds; a refusal shows its alert and prints nothing more.
        call.Frames.RunHeldUntil([taken] { return *taken; }, SEND_WAIT_SECONDS);
        return {};
    }
    if (action == "list" && words.size() == 3) {
        Platform::JsonWriter list;
        list.StartArray();
        for (const QuorlinLogic::ChatMessageModel& message : chat->Messages()) {
            list.StartObject();
            list.Key("user");
            list.String(message.UserId);
            list.Key("nick");
            list.String(message.Nick);
            list.Key("msg");
            list.String(message.Msg);
            list.Key("tp");
            list.Int(static_cast<int>(message.Tp));
            list.EndObject();
        }
        list.EndArray();
        call.Print("chat list " + channel + " " + list.TakeText());
        return {};
    }
    if (action == "await" && words.size() >= 4) {
        double seconds = 10;
        std::size_t until = words.size();
        // Six words is the least that leaves a text word before the option: in "chat await guild
        // --within 5" the last two words are themselves the text to wait for.
        if (words.size() >= 6 && words[words.size() - 2] == "--within") {
            char* end = nullptr;
            seconds = std::strtod(words.back().c_str(), &end);
            // The negated range test also refuses NaN, which fails both comparisons. A word such
            // as "5s" is refused because parsing stops before its end.
            if (*end != '\0' || !(seconds > 0 && seconds <= 600))
                return "usage: chat await CHANNEL TEXT... --within SECONDS (0 to 600)";
            until -= 2;
        }
        const std::string text = Rest(words, 3, until);
        if (!call.Frames.RunHeldUntil([chat, &text] { return Holds(*chat, text); }, seconds))
            return "no message \"" + text + "\" in the " + channel + " chat after " + std::to_string(seconds) + " s";
        call.Print("chat got " + channel + " " + text);
        return {};
    }
    return USAGE;
}

} // namespace Velmora::ChatCommands
