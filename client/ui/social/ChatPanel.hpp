#pragma once
// The chat panel (kind CloudChat): one channel at a time, chosen by tabs (the global channel and
// the guild channel), its messages in a recycling list, the input line with the emoji picker and
// the send button, and a small menu on a sender's avatar with the profile and report actions.
//
//   CloudChat                        CloudChatPanelBehaviour
//     Window/Content/Tabs/Tab[i]     a tab per channel (its title)
//     Window/Content/Messages/List   the rows "Cell[n]" (ChatMessageSlotBehaviour)
//       .../Cell[n]/Others|Mine      the layout of another player's message or the player's own:
//                                    Avatar (the slot with the avatar view "View", whose tap
//                                    opens the sender menu), Nick, Date,
//                                    Text, Leader, Officer
//     Window/Content/Empty, NotAvailable   the available channel without messages; a channel that
//                                    is not available
//     Window/Content/Input           Emojis (the picker's toggle), Field, Send
//     Window/Content/Picker          EmojisSelector: a button "Emoji[i]" per unlocked emoji
//     Window/Content/MenuCatcher, Menu     the sender menu (Profile, Report) and the touch
//                                    surface that closes it
//
// Every text of another player reaches a label escaped (ChatMessageModel::Message and
// DisplayNick), so markup typed into a message or a nickname shows as typed; emoji shortcuts become
// sprites of the sheet "chat_emojis" only after the escaping.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "logic/social/ChatEmojisConfig.hpp"
#include "logic/social/ChatMessageModel.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Button;
class InputField;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class IChatInterface;
}

namespace Velmora {

class AvatarBehaviour;
class CloudChatPanelBehaviour;

// The emoji sprites, in the order of the sprite indexes of the emoji configuration's tags.
inline constexpr const char* CHAT_EMOJI_SHEET = "chat_emojis";
void RegisterChatEmojiSprites();

class ChatMessageSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings: [0] another player's layout, [1] the player's own.
    std::array<Platform::Ref<Platform::SceneObject>, 2> _layouts;
    std::array<Platform::Ref<Platform::Text>, 2> _nickNames;
    std::array<Platform::Ref<Platform::Text>, 2> _messages;
    std::array<Platform::Ref<Platform::Text>, 2> _dates;
    std::array<Platform::Ref<Platform::SceneObject>, 2> _avatar; // the slot, holding the view
    std::array<Platform::Ref<AvatarBehaviour>, 2> _avatarViews;
    std::array<Platform::Ref<Platform::SceneObject>, 2> _officer;
    std::array<Platform::Ref<Platform::SceneObject>, 2> _leader;
    Platform::Ref<CloudChatPanelBehaviour> _panel;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    // Opens the panel's sender menu for this message beside avatar i.
    void OnClickAvatar(int i);
    const std::optional<QuorlinLogic::ChatMessageModel>& Message() const { return _message; }
    bool IsMyMessage() const { return _isMine; }

private:
    std::optional<QuorlinLogic::ChatMessageModel> _message;
    bool _isMine = false;
};

class EmojiSelectorButtonBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _sprite;

    // Active exactly when the emoji is unlocked; shows its sprite tag.
    void Setup(const QuorlinLogic::ChatEmojisConfig::Emoji& emoji, std::function<void(const std::string&)> onClick);
    // Hands the shortcut to the callback (an unlocked emoji only).
    void OnClick();

private:
    std::function<void(const std::string&)> _onClick;
    std::optional<QuorlinLogic::ChatEmojisConfig::Emoji> _emoji;
};

class EmojisSelector : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> _content;
    Platform::Ref<Platform::InputField> _inputField;

    // One button per emoji of the configuration (made once per position, reused); a tap appends
    // the emoji's shortcut to the input text.
    void SetupEmojis();
    EmojiSelectorButtonBehaviour* GetSlot(int i);

protected:
    void OnEnable() override;

private:
    std::map<int, Platform::Ref<EmojiSelectorButtonBehaviour>> _spawnedBtns;
};

class CloudChatPanelBehaviour : public PopableObject {
public:
    // Rows within this of the list's end (normalised position 1) count as at the end.
    static constexpr float AT_END = 0.1f;
    // With fewer messages a new one always refreshes the list at once.
    static constexpr int FEW_MESSAGES = 10;

    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollRect;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Ref<Platform::SceneObject> _isEmpty;
    Platform::Ref<Platform::SceneObject> _isAvailable; // shown while the channel is not available
    Platform::Ref<Platform::SceneObject> _tabsContent;
    Platform::Ref<Platform::SceneObject> _picker;
    Platform::Ref<Platform::SceneObject> _menu;
    Platform::Ref<Platform::SceneObject> _menuCatcher;
    Platform::Ref<Platform::RectTransform> _menuArea;

    // The channel whose title is the selected one; none (after an error line) when none matches.
    QuorlinLogic::IChatInterface* Chat();
    const std::string& SelectedChatName() const { return _selectedChatName; }
    const std::vector<QuorlinLogic::IChatInterface*>& Chats() const { return _chats; }

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SendMessage();
    void OnChatChanged(int chatIndex);
    void RefreshMessages();
    // Not empty and at most the longest text (in 16-bit units); else the alert with the limit.
    bool ValidateText(const std::string& text);
    // Submitting the input: checks a non-empty text (alerting only); never sends.
    void Validate(const std::string& text);
    void ValidateAndSend(const std::string& text);
    void DisconnectFromChats();
    void ToggleEmojis();

    // The sender menu.
    void OpenMenu(const QuorlinLogic::ChatMessageModel& message, Platform::SceneObject& avatar);
    void DisableMenu();
    bool IsMenuOpen() const;
    void Report();
    void Profile();
    // A message arrived on any channel.
    void OnChatRefreshed(const QuorlinLogic::ChatMessageModel& message);
    bool WasUpdated() const { return _wasUpdated; }
    // How often the list was refilled (for tests).
    int Refills() const { return _refills; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AddPossibleChats();
    void PopulateChatsMenu();
    bool IsAtEnd() const;

    std::string _selectedChatName;
    bool _wasUpdated = false;
    std::vector<QuorlinLogic::IChatInterface*> _chats;
    std::map<int, Platform::Ref<Platform::Button>> _spawnedButtons;
    std::optional<QuorlinLogic::ChatMessageModel> _menuMessage;
    Platform::Subscriptions _subscriptions;
    int _refills = 0;
};

} // namespace Velmora
