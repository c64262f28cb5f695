#pragma once
// The guild's chat channel: follows the player's current guild through an inner CloudChat made on
// the guild id when first needed, dropped (disconnected, callbacks cleared) when the guild id
// changes or the backend logs out. Available to a logged-in player in a guild with the cloud
// database reachable.
#include <memory>

#include "engine/core/Multicast.hpp"
#include "logic/social/CloudChat.hpp"

namespace QuorlinLogic {

class GuildChat : public IChatInterface {
public:
    // The logged-in user's guild id; empty when nobody is logged in.
    std::string GuildId() const;
    std::string Name() const override;
    std::string DisplayName() const override;
    const std::vector<ChatMessageModel>& Messages() const override;
    // Nothing: the inner channel connects when it is made and disconnects when it is dropped.
    void Connect() override { }
    void Disconnect() override { }
    void Send(const std::string& msg, std::function<void()> onSent) override;
    bool IsAvailable() const override;
    void SetOnMsgReceived(const void* owner, std::function<void()> action) override;
    void RemoveOnMsgReceived(const void* owner) override;
    void SetViewTs() override;

    // The inner channel of the current guild (made and connected when needed), or none.
    CloudChat* GetGuildChat();
    std::size_t CallbackCount() const { return _onMsgReceived.Count(); }

private:
    void DropInner();

    Harrowby::Multicast<> _onMsgReceived;
    std::unique_ptr<CloudChat> _cloudChat;
    std::vector<ChatMessageModel> _noMessages;
};

// The unread guild messages the guild chat badge counts: newer than the stored view time of the
// guild channel and not the player's own; 0 unless logged in with the guild channel available.
int GuildChatUnreadCount();

} // namespace QuorlinLogic
