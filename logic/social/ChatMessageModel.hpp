#pragma once
// One chat message as the realtime database stores it (members matched by name), with what the
// screens derive from it: the shown text with emoji, the shown nickname, the date and the sender's
// public profile.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class SafeUser;

class ChatMessageModel {
public:
    enum class SenderType { Unknown = 0, Officer = 1, Leader = 2 };
    using UserCallback = std::function<void(std::shared_ptr<SafeUser>)>;
    using ProfileFetcher = std::function<void(const std::string& userId, UserCallback callback)>;

    std::string UserId;
    int Avatar = 0;
    int Frame = 0;
    std::string Nick;
    // Milliseconds since the Unix epoch (the database's own clock).
    double Ts = 0;
    std::string Msg;
    SenderType Tp = SenderType::Unknown;

    double GetTimestampInSeconds() const { return Ts / 1000.0; }

    // The shown text: the typed text escaped (markup shows as typed), then every emoji shortcut of
    // the emoji configuration replaced by its sprite tag. Made on first use and kept.
    const std::string& Message() const;
    // The shown nickname: escaped, except a leading guild tag prefix of exactly the form the
    // sending client composes (its tag text escaped too).
    std::string DisplayNick() const;
    // The local date and time of Ts ("G").
    std::string FormattedDate() const;
    // The record to write: the seven members, "Ts" as the database's server-time placeholder.
    std::string ToDict() const;
    // The sender's public profile: at once when known; else fetched (alerts on) and kept only when
    // the answer is a profile, so a failed fetch is tried again next time.
    void GetUser(UserCallback callback);

    // How a profile is fetched (Users::GetProfile with alerts; a test may put its own, none
    // restores it).
    static void SetProfileFetcher(ProfileFetcher fetcher);

    HARROWBY_JSON_FIELDS(UserId, Avatar, Frame, Nick, Ts, Msg, Tp);

private:
    mutable std::optional<std::string> _parsed;
    // Shared by the copies of one message, so that a fetch answering after the list grew still
    // fills the cache of the message the list holds.
    std::shared_ptr<std::shared_ptr<SafeUser>> _user = std::make_shared<std::shared_ptr<SafeUser>>();
};

} // namespace QuorlinLogic
