#pragma once
// The guild's chat channel: follows the player's current guild. Available only to a logged-in
// player in a guild with the cloud database reachable, which this build never is.
#include "logic/social/IChatInterface.hpp"

namespace QuorlinLogic {

class GuildChat : public IChatInterface {
public:
    std::string Name() const override { return {}; }
    std::string DisplayName() const override;
    const std::vector<ChatMessageModel>& Messages() const override { return _noMessages; }
    void Connect() override { }
    void Disconnect() override { }
    void Send(const std::string& msg, std::function<void()> onSent) override;
    bool IsAvailable() const override { return false; }
    void SetOnMsgReceived(std::function<void()> action) override { _onMsgReceived = std::move(action); }
    void RemoveOnMsgReceived() override { _onMsgReceived = nullptr; }
    void SetViewTs() override { }

private:
    std::function<void()> _onMsgReceived;
    std::vector<ChatMessageModel> _noMessages;
};

} // namespace QuorlinLogic
