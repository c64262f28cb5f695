#pragma once
// A chat channel on the realtime cloud database. This build has no database connection: the
// channel is never available, so it receives nothing and sends nothing.
#include "logic/social/IChatInterface.hpp"

namespace QuorlinLogic {

class CloudChat : public IChatInterface {
public:
    static constexpr const char* TAG_FORMAT = "<color=#006CBC>{0}</color> ";

    CloudChat(std::string name, int maxNumberOfMsgs);

    std::string Name() const override { return _chatName; }
    std::string DisplayName() const override;
    const std::vector<ChatMessageModel>& Messages() const override { return _messages; }
    void Connect() override { }
    void Disconnect() override { }
    void Send(const std::string& msg, std::function<void()> onSent) override;
    bool IsAvailable() const override;
    void SetOnMsgReceived(std::function<void()> action) override { _onMsgReceivedAction = std::move(action); }
    void RemoveOnMsgReceived() override { _onMsgReceivedAction = nullptr; }
    void SetViewTs() override;

    int MaxNumberOfMsgs() const { return _maxNumberOfMsgs; }
    std::string ChatMsgsPath() const { return "Chats/Messages/" + _chatName; }

private:
    std::function<void()> _onMsgReceivedAction;
    std::vector<ChatMessageModel> _messages;
    std::string _chatName;
    int _maxNumberOfMsgs;
};

} // namespace QuorlinLogic
