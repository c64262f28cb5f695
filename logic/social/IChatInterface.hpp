#pragma once
// One chat channel as the screens see it.
#include <functional>
#include <string>
#include <vector>

#include "logic/social/ChatMessageModel.hpp"

namespace QuorlinLogic {

class IChatInterface {
public:
    virtual ~IChatInterface() = default;

    // The database channel name ("Global" or a guild id); empty when there is none.
    virtual std::string Name() const = 0;
    // The localised title shown on tabs.
    virtual std::string DisplayName() const = 0;
    // The messages received so far, in arrival order.
    virtual const std::vector<ChatMessageModel>& Messages() const = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    // Sends a text; onSent runs on the main thread once the database has accepted the write. A
    // refused send (banned, too fast, empty or too long, not available) writes nothing and onSent
    // never runs.
    virtual void Send(const std::string& msg, std::function<void()> onSent) = 0;
    virtual bool IsAvailable() const = 0;
    // The callback that hears each message taken in; one per owner (setting it again replaces it).
    virtual void SetOnMsgReceived(const void* owner, std::function<void()> action) = 0;
    virtual void RemoveOnMsgReceived(const void* owner) = 0;
    // Records that the player has seen the channel now.
    virtual void SetViewTs() = 0;
};

} // namespace QuorlinLogic
