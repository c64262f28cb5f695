/*
 * Builds the chat popup and runs it: channel tabs, a recycled message list, an input line with an
 * emoji picker, and a menu for a message's sender. MakeCloudChatPanel creates the objects and
 * hands them to the panel, which finds the current channel by its display name and connects to it
 * while enabled. RefreshMessages copies that channel's messages into the list, whose cells pass
 * avatar taps back to the panel to open the sender menu. New messages refill the list at once when
 * the player is at its end or there are few messages; otherwise Update refills it once the player
 * scrolls back down.
 */
#include "client/ui/social/ChatPanel.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "engine/core/Log.hpp"
#include "engine/popups/PopupManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/IChatInterface.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::ChatMessageModel;
using QuorlinLogic::GameManager;
using ScreenParts::Bind;

// Handed to the list as the height of a row, so the avatar, role mark and text of a message must
// all fit inside it.
constexpr float ROW_HEIGHT = 230.0f;
// Also sets how much room the bubble leaves beside the avatar, so changing it moves both parts of
// a row together.
constexpr float AVATAR = 150.0f;
constexpr float PICKER_HEIGHT = 300.0f;
// Used both for the picker's grid cells and for the width of its toggle; the input field's width
// is calculated from what remains.
constexpr float EMOJI_BUTTON = 120.0f;

// The emoji sprites of the sheet, in the order of the sprite indexes in the emoji configuration.
constexpr const char* EMOJI_GLYPHS[]
    = {"😀", "😂", "😍", "😎", "😢", "😡", "👍", "👎", "👏", "🙏", "🎉", "🔥", "⭐", "🌍", "💥", "❤️"};

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

// Makes a label that draws the chat's emoji. With the sheet set as default, a sprite tag needs
// only an index, as in the picker toggle's text.
Platform::Text* ChatLabel(Platform::SceneObject& object, const Kit::LabelStyle& style)
{
    Platform::Text* text = Kit::Label(object, style);
    text->SetDefaultSpriteSheet(CHAT_EMOJI_SHEET);
    return text;
}

// One layout of a message row: the avatar slot at one side, the nickname with the role mark and
// the date above the text at the other.
void BuildLayout(Platform::SceneObject& cell, ChatMessageSlotBehaviour& slot, int i)
{
    // Index 1 is the player's own message and index 0 is anybody else's. ScrollCellIndex relies on
    // the same numbering when it picks the layout to show.
    const bool mine = i == 1;
    Platform::SceneObject* layout = Kit::Stretched(mine ? "Mine" : "Others", cell);
    slot._layouts[static_cast<std::size_t>(i)] = layout;
    Platform::SceneObject* bubble = Kit::Stretched("Bubble", *layout);
    auto* bubbleRect = bubble->GetComponent<Platform::RectTransform>();
    // The strip kept free for the avatar: its width plus a gap on both sides. It is taken from the
    // right edge of the player's own bubbles and from the left edge of the others.
    const float side = AVATAR + Theme::RowGap * 2;
    bubbleRect->SetOffsetMin({mine ? 0.0f : side, 0.0f});
    bubbleRect->SetOffsetMax({mine ? -side : 0.0f, 0.0f});
    Kit::Panel(*bubble, mine ? Theme::PanelRaised : Theme::Panel);
    // The avatar slot: the avatar view goes in here; its tap opens the sender menu.
    Platform::SceneObject* avatar = Kit::Anchored(
        "Avatar", *layout, {mine ? 1.0f : 0.0f, 1.0f}, {mine ? -Theme::RowGap : Theme::RowGap, 0.0f}, {AVATAR, AVATAR});
    Kit::Fill(*avatar, Theme::Invisible, true);
    slot._avatar[static_cast<std::size_t>(i)] = avatar;
    AvatarViewOptions options;
    options.Size = AVATAR;
    options.ExperienceBar = false;
    options.ExtraLevelBar = false;
    slot._avatarViews[static_cast<std::size_t>(i)] = MakeAvatarView("View", *avatar, {0.0f, 0.0f}, options);
    // The listener holds a Ref to the slot and checks it at the tap, so it does nothing once the
    // slot is gone.
    Platform::Ref<ChatMessageSlotBehaviour> self = &slot;
    avatar->AddComponent<Platform::Button>()->AddListener([self, i] {
        if (ChatMessageSlotBehaviour* s = self.Get())
            s->OnClickAvatar(i);
    });
    // The nickname is aligned towards the avatar and the date away from it, so the two sides
    // mirror each other.
    const Platform::TextAnchor near = mine ? Platform::TextAnchor::MiddleRight : Platform::TextAnchor::MiddleLeft;
    const Platform::TextAnchor far = mine ? Platform::TextAnchor::MiddleLeft : Platform::TextAnchor::MiddleRight;
    Platform::SceneObject* head = Kit::TopBand("Head", *bubble, 56.0f, Theme::PanelPadding * 0.75f, Theme::Step);
    Kit::LabelStyle nick = Kit::Amount;
    nick.Size = Theme::SmallSize;
    nick.Alignment = near;
    Platform::SceneObject* nickObject = Kit::Stretched("Nick", *head);
    // The nickname gives up 300 units on the side where the date stands; the date itself spans the
    // whole head and relies on this gap.
    nickObject->GetComponent<Platform::RectTransform>()->SetOffsetMin({mine ? 300.0f : 0.0f, 0.0f});
    nickObject->GetComponent<Platform::RectTransform>()->SetOffsetMax({mine ? 0.0f : -300.0f, 0.0f});
    slot._nickNames[static_cast<std::size_t>(i)] = ChatLabel(*nickObject, nick);
    Kit::LabelStyle date = Kit::Caption;
    date.Alignment = far;
    Platform::SceneObject* dateObject = Kit::Stretched("Date", *head);
    slot._dates[static_cast<std::size_t>(i)] = Kit::Label(*dateObject, date);
    slot._dates[static_cast<std::size_t>(i)]->SetRichText(false);
    // The role marks sit under the avatar.
    Kit::LabelStyle mark = Kit::Caption;
    mark.Color = Theme::Jules;
    mark.Bold = true;
    const Platform::Vector2 markAnchor{mine ? 1.0f : 0.0f, 0.0f};
    const Platform::Vector2 markOffset{mine ? -Theme::RowGap : Theme::RowGap, Theme::Step};
    // The leader and officer marks share one place. They never overlap because ScrollCellIndex
    // shows a mark only for its own sender type, and a message has one type.
    Platform::SceneObject* leader = Kit::Anchored("Leader", *layout, markAnchor, markOffset, {AVATAR, 48.0f});
    Kit::KeyLabel(*leader, "CHAT_LEADER", mark);
    slot._leader[static_cast<std::size_t>(i)] = leader;
    Platform::SceneObject* officer = Kit::Anchored("Officer", *layout, markAnchor, markOffset, {AVATAR, 48.0f});
    Kit::KeyLabel(*officer, "CHAT_OFFICER", mark);
    slot._officer[static_cast<std::size_t>(i)] = officer;
    Platform::SceneObject* text = Kit::Stretched("Text", *bubble);
    text->GetComponent<Platform::RectTransform>()->SetOffsetMin({Theme::PanelPadding * 0.75f, Theme::Step});
    // The top 72 units are left to the head band, which is 56 high, so the text starts below the
    // nickname and date.
    text->GetComponent<Platform::RectTransform>()->SetOffsetMax({-Theme::PanelPadding * 0.75f, -72.0f});
    Kit::LabelStyle body = Kit::Body;
    body.Size = Theme::SmallSize;
    body.Alignment = mine ? Platform::TextAnchor::UpperRight : Platform::TextAnchor::UpperLeft;
    body.Color = Theme::Text;
    slot._messages[static_cast<std::size_t>(i)] = ChatLabel(*text, body);
}

// Prepares a new cell for any message. Both layouts are built at once, so a recycled cell can
// change sides between an own message and another's by visibility alone.
void BuildMessageCell(Platform::SceneObject& cell, const Platform::Ref<CloudChatPanelBehaviour>& panel)
{
    auto* slot = cell.AddComponent<ChatMessageSlotBehaviour>();
    slot->_panel = panel;
    BuildLayout(cell, *slot, 0);
    BuildLayout(cell, *slot, 1);
}

void BuildEmojiButton(Platform::SceneObject& object, EmojiSelectorButtonBehaviour& button)
{
    Kit::Card(object, true);
    Kit::LabelStyle style = Kit::Heading;
    Platform::Text* sprite = ChatLabel(*Kit::Stretched("Sprite", object, Theme::Step), style);
    button._sprite = sprite;
    Platform::Ref<EmojiSelectorButtonBehaviour> self = &button;
    object.AddComponent<Platform::Button>()->AddListener([self] {
        if (EmojiSelectorButtonBehaviour* b = self.Get())
            b->OnClick();
    });
}

} // namespace

// Registers the glyphs under the sheet name that ChatLabel uses. The position in EMOJI_GLYPHS
// becomes the sprite index, so inserting a glyph in the middle would shift the later ones.
void RegisterChatEmojiSprites()
{
    using Kind = Platform::SpriteSource::Kind;
    std::vector<Platform::SpriteSource> sheet;
    for (const char* glyph : EMOJI_GLYPHS)
        sheet.push_back({Kind::Emoji, glyph, {136, 128}});
    Platform::SpriteCatalog::RegisterSheet(CHAT_EMOJI_SHEET, std::move(sheet));
}

// ---- Message rows -------------------------------------------------------------------------------

void ChatMessageSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for a different type instead of throwing, so a wrong
    // item ends up as an empty row and a log entry.
    const ChatMessageModel* message = std::any_cast<ChatMessageModel>(&data.Data);
    if (message)
        _message = *message;
    else {
        _message.reset();
        Harrowby::Log::Error("given message parameter is null");
    }
    // The open menu was placed beside an avatar whose cell may now get another message, so binding
    // any cell closes it.
    if (CloudChatPanelBehaviour* panel = _panel.Get())
        if (panel->IsMenuOpen())
            panel->DisableMenu();
    _isMine = _message && _message->UserId == GameManager::Settings().UserId();
    // Both layouts are rewritten on each binding, the hidden one too, so nothing of the cell's
    // earlier message can appear when it is reused. A missing message blanks the texts and hides
    // both role marks.
    for (std::size_t i = 0; i < 2; ++i) {
        Kit::SetText(_nickNames[i], _message ? _message->DisplayNick() : std::string());
        Kit::SetText(_dates[i], _message ? _message->FormattedDate() : std::string());
        Kit::SetText(_messages[i], _message ? _message->Message() : std::string());
        // Exactly one layout is visible: index 1 when _isMine is true, index 0 otherwise, which
        // includes a row without a message.
        Kit::ShowObject(_layouts[i], (i == 1) == _isMine);
        if (AvatarBehaviour* view = _avatarViews[i].Get()) {
            view->Setup(_message ? _message->Avatar : 0, _message ? _message->Frame : 0);
            // The avatar's tap opens the sender menu instead of the profile.
            Platform::Ref<ChatMessageSlotBehaviour> self = this;
            const int index = static_cast<int>(i);
            view->SetOnClick([self, index] {
                if (ChatMessageSlotBehaviour* slot = self.Get())
                    slot->OnClickAvatar(index);
            });
        }
        const auto type = _message ? _message->Tp : ChatMessageModel::SenderType::Unknown;
        Kit::ShowObject(_officer[i], type == ChatMessageModel::SenderType::Officer);
        Kit::ShowObject(_leader[i], type == ChatMessageModel::SenderType::Leader);
    }
}

// The index is clamped to the two layouts before the avatar is looked up. The menu opens only when
// the panel, the avatar and a message are all there.
void ChatMessageSlotBehaviour::OnClickAvatar(int i)
{
    CloudChatPanelBehaviour* panel = _panel.Get();
    Platform::SceneObject* avatar = _avatar[static_cast<std::size_t>(std::clamp(i, 0, 1))].Get();
    if (panel && avatar && _message)
        panel->OpenMenu(*_message, *avatar);
}

// ---- Emoji picker -------------------------------------------------------------------------------

void EmojiSelectorButtonBehaviour::Setup(
    const QuorlinLogic::ChatEmojisConfig::Emoji& emoji, std::function<void(const std::string&)> onClick)
{
    // A locked emoji keeps its button but hides it, so the visible buttons follow the order of the
    // configuration without the locked ones.
    GetSceneObject()->SetActive(emoji.IsUnlocked());
    Kit::SetText(_sprite, emoji.String);
    _emoji = emoji;
    _onClick = std::move(onClick);
}

void EmojiSelectorButtonBehaviour::OnClick()
{
    // The unlock state is asked again at the tap, not only when the button was set up, and the
    // shortcut is passed on rather than the displayed string.
    if (_emoji && _emoji->IsUnlocked() && _onClick)
        _onClick(_emoji->Shortcut);
}

void EmojisSelector::OnEnable()
{
    // The buttons are set up anew whenever the picker is enabled, so each opening reads the
    // current configuration and unlock states.
    SetupEmojis();
}

// Returns the button for an index, reusing the one already made while it still exists. Otherwise
// it builds a new one under the content and records it; without a content object the result is
// null.
EmojiSelectorButtonBehaviour* EmojisSelector::GetSlot(int i)
{
    auto found = _spawnedBtns.find(i);
    if (found != _spawnedBtns.end())
        if (EmojiSelectorButtonBehaviour* button = found->second.Get())
            return button;
    Platform::SceneObject* content = _content.Get();
    if (!content)
        return nullptr;
    const std::string name = "Emoji[" + std::to_string(i) + "]";
    Platform::SceneObject* object = Kit::Element(name.c_str(), *content);
    auto* button = object->AddComponent<EmojiSelectorButtonBehaviour>();
    BuildEmojiButton(*object, *button);
    _spawnedBtns[i] = button;
    return button;
}

void EmojisSelector::SetupEmojis()
{
    // All buttons are hidden first, and Setup then shows the unlocked ones. If 16 buttons exist
    // and the configuration now holds 12, buttons 12 to 15 stay hidden.
    for (auto& [index, button] : _spawnedBtns)
        if (EmojiSelectorButtonBehaviour* b = button.Get())
            b->GetSceneObject()->SetActive(false);
    const std::shared_ptr<const QuorlinLogic::ChatEmojisConfig>& config
        = QuorlinLogic::ConfigurationStore::GetChatEmojisConfig();
    if (!config || !config->Emojis)
        return;
    // The buttons keep this Ref rather than a pointer to the selector. A tap appends the shortcut
    // at the end of the field's current text.
    Platform::Ref<Platform::InputField> input = _inputField;
    for (std::size_t i = 0; i < config->Emojis->size(); ++i)
        if (EmojiSelectorButtonBehaviour* button = GetSlot(static_cast<int>(i)))
            button->Setup((*config->Emojis)[i], [input](const std::string& shortcut) {
                if (Platform::InputField* field = input.Get())
                    field->SetText(field->GetText() + shortcut);
            });
}

// ---- The panel ----------------------------------------------------------------------------------

void CloudChatPanelBehaviour::Awake()
{
    PopableObject::Awake();
    AddPossibleChats();
    PopulateChatsMenu();
}

// Fills the channel list once and selects the first channel. Later calls return early, so they
// keep the player's selection; Chat and OnEnable can therefore call it freely. The pointers refer
// to GameManager's chats and are not owned here.
void CloudChatPanelBehaviour::AddPossibleChats()
{
    if (!_chats.empty())
        return;
    _chats = {&GameManager::GlobalChat(), &GameManager::GuildChat()};
    _selectedChatName = _chats.front()->DisplayName();
}

// Brings the tabs in line with the channels and the selection. Existing buttons are hidden, then
// reused or created per channel and shown again, so it can be called after each change of channel.
void CloudChatPanelBehaviour::PopulateChatsMenu()
{
    for (auto& [index, button] : _spawnedButtons)
        if (Platform::Button* b = button.Get())
            b->GetSceneObject()->SetActive(false);
    Platform::SceneObject* tabs = _tabsContent.Get();
    if (!tabs)
        return;
    // At least 1, since the tab width and position divide by it.
    const float count = static_cast<float>(std::max<std::size_t>(_chats.size(), 1));
    for (std::size_t i = 0; i < _chats.size(); ++i) {
        const int key = static_cast<int>(i);
        Platform::Button* tab = _spawnedButtons.contains(key) ? _spawnedButtons[key].Get() : nullptr;
        if (!tab) {
            const std::string name = "Tab[" + std::to_string(i) + "]";
            const float width = 900.0f / count - Theme::RowGap;
            // The tabs split a 900 wide strip centred on zero. With two channels the centres are
            // (0.5 / 2) * 900 - 450 = -225 and (1.5 / 2) * 900 - 450 = 225.
            const float x = (static_cast<float>(i) + 0.5f) / count * 900.0f - 450.0f;
            // The channels are the global one and the guild's, in that order.
            tab = Kit::TextButton(name.c_str(), *tabs, {x, 0.0f}, {width, Theme::ButtonHeight},
                Kit::ButtonKind::Secondary, i == 0 ? "GLOBAL_CHAT" : "GUILD_CHAT");
            Platform::Ref<CloudChatPanelBehaviour> self = this;
            // Added only when the tab is created; adding it on each call would make one tap fire
            // several times. The key is the channel's index in _chats.
            tab->AddListener([self, key] {
                if (CloudChatPanelBehaviour* p = self.Get())
                    p->OnChatChanged(key);
            });
            _spawnedButtons[key] = tab;
        }
        const std::string title = _chats[i]->DisplayName();
        if (Platform::Transform* label = tab->GetSceneObject()->GetTransform().Find("Label"))
            if (auto* text = label->GetSceneObject()->GetComponent<Platform::Text>())
                if (text->GetText() != title)
                    text->SetText(title);
        // The selected tab is drawn as primary and cannot be tapped again until another channel is
        // chosen.
        const bool selected = title == _selectedChatName;
        tab->SetInteractable(!selected);
        Kit::SetButtonKind(*tab, selected ? Kit::ButtonKind::Primary : Kit::ButtonKind::Secondary);
        tab->GetSceneObject()->SetActive(true);
    }
}

// Finds the selected channel by comparing display names. If no name matches it logs an error and
// returns null, so each caller has to check the result.
QuorlinLogic::IChatInterface* CloudChatPanelBehaviour::Chat()
{
    AddPossibleChats();
    for (QuorlinLogic::IChatInterface* chat : _chats)
        if (chat->DisplayName() == _selectedChatName)
            return chat;
    Harrowby::Log::Error("Didn't found selected chat!");
    return nullptr;
}

// Starts with an empty input field and the current messages; the popup parameter is not used.
void CloudChatPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    if (Platform::InputField* input = _inputField.Get())
        input->SetText("");
    RefreshMessages();
}

void CloudChatPanelBehaviour::OnEnable()
{
    // Channels and tabs come before Chat, which needs a selection to search for. The connection is
    // made before the messages are read for the first time.
    AddPossibleChats();
    PopulateChatsMenu();
    PopableObject::OnEnable();
    if (QuorlinLogic::IChatInterface* chat = Chat()) {
        chat->Connect();
        chat->SetViewTs();
    }
    RefreshMessages();
    // Subscribed on each enabling and dropped in OnDisable, so reopening the panel does not add a
    // second handler, and a closed panel does not react to messages.
    _subscriptions.Add(GameManager::EventManager().ChatMsgsRefreshed,
        [this](const ChatMessageModel& message) { OnChatRefreshed(message); });
}

void CloudChatPanelBehaviour::OnDisable()
{
    DisconnectFromChats();
    _subscriptions.Reset();
    DisableMenu();
    PopableObject::OnDisable();
}

// Disconnects every channel, not just the selected one, so the callers need not know which was
// connected.
void CloudChatPanelBehaviour::DisconnectFromChats()
{
    for (QuorlinLogic::IChatInterface* chat : _chats)
        chat->Disconnect();
}

void CloudChatPanelBehaviour::OnChatChanged(int chatIndex)
{
    if (chatIndex < 0 || chatIndex >= static_cast<int>(_chats.size()))
        return;
    QuorlinLogic::IChatInterface* chat = _chats[static_cast<std::size_t>(chatIndex)];
    if (chat->DisplayName() == _selectedChatName)
        return;
    // The name changes before RefreshMessages runs, because that looks the channel up through
    // Chat. The old connection is closed before the new one opens, and the draft and sender menu
    // of the old channel are dropped.
    _selectedChatName = chat->DisplayName();
    DisconnectFromChats();
    if (Platform::InputField* input = _inputField.Get())
        input->SetText("");
    DisableMenu();
    chat->Connect();
    RefreshMessages();
    chat->SetViewTs();
    // Comes after the selection has changed, so the highlight moves to the new tab.
    PopulateChatsMenu();
}

// Rebuilds the list from the selected channel and then chooses which notice to show. Without a
// channel the list is emptied and both notices stay hidden.
void CloudChatPanelBehaviour::RefreshMessages()
{
    QuorlinLogic::IChatInterface* chat = Chat();
    if (Platform::RecyclingListView* list = _scrollRect.Get()) {
        std::vector<std::any>& data = list->Data();
        data.clear();
        if (chat)
            for (const ChatMessageModel& message : chat->Messages())
                data.emplace_back(message);
        // The newest message sits at the bottom, in sight.
        list->RefillCellsFromEnd();
        ++_refills;
    }
    const bool available = chat && chat->IsAvailable();
    // Despite its name, _isAvailable holds the notice shown when the channel is not available. The
    // two notices exclude each other: the empty one needs an available channel.
    Kit::ShowObject(_isAvailable, chat && !available);
    Kit::ShowObject(_isEmpty, available && chat->Messages().empty());
}

bool CloudChatPanelBehaviour::IsAtEnd() const
{
    const Platform::RecyclingListView* list = _scrollRect.Get();
    // The list's position is 1 at its top and 0 at its bottom, where the newest message is.
    return !list || std::fabs(list->VerticalNormalizedPosition()) <= AT_END;
}

// Decides whether a change may move the list. The message passed in is not used, since the
// channel's own list is read again.
void CloudChatPanelBehaviour::OnChatRefreshed(const ChatMessageModel&)
{
    QuorlinLogic::IChatInterface* chat = Chat();
    if (chat && chat->Messages().empty())
        return;
    // Refilling jumps to the newest message, so it happens at once only when that does not disturb
    // reading: with fewer than FEW_MESSAGES messages or with the list already at its end.
    if (!chat || static_cast<int>(chat->Messages().size()) < FEW_MESSAGES || IsAtEnd()) {
        RefreshMessages();
        return;
    }
    // The player is reading older messages, so the refill is left to Update.
    _wasUpdated = true;
}

void CloudChatPanelBehaviour::Update()
{
    // The flag is cleared before the refill, so several messages that arrived while the player was
    // scrolled up cost a single refill.
    if (_wasUpdated && IsAtEnd()) {
        _wasUpdated = false;
        RefreshMessages();
    }
}

// Accepts text that is not empty and not above the maximum. The length comes from Utf16Length
// rather than text.size(), which would count bytes. Both refusals show the same alert, with the
// maximum as its parameter.
bool CloudChatPanelBehaviour::ValidateText(const std::string& text)
{
    const int maximum = QuorlinLogic::CloudChat::MaximumCharacters();
    if (text.empty() || QuorlinLogic::CloudChat::Utf16Length(text) > static_cast<std::size_t>(maximum)) {
        QuorlinLogic::AlertManager::Show("ALERT_MESSAGE_CANNOT_BE_EMPTY", {std::to_string(maximum)});
        return false;
    }
    return true;
}

void CloudChatPanelBehaviour::Validate(const std::string& text)
{
    // Submitting an empty field stays silent here, while sending one through ValidateAndSend
    // brings up the alert.
    if (!text.empty())
        ValidateText(text);
}

void CloudChatPanelBehaviour::ValidateAndSend(const std::string& text)
{
    if (!ValidateText(text))
        return;
    QuorlinLogic::IChatInterface* chat = Chat();
    if (!chat)
        return;
    Platform::Ref<Platform::InputField> input = _inputField;
    // The field is cleared by the callback given to Send, not right away, so the text remains
    // until that callback runs. It holds a Ref because the field may be gone by then.
    chat->Send(text, [input] {
        if (Platform::InputField* field = input.Get()) {
            field->SetText("");
            field->OnDeselect();
        }
    });
}

void CloudChatPanelBehaviour::SendMessage()
{
    if (Platform::InputField* input = _inputField.Get())
        ValidateAndSend(input->GetText());
}

void CloudChatPanelBehaviour::ToggleEmojis()
{
    // Showing the picker also enables its EmojisSelector, which fills the buttons.
    if (Platform::SceneObject* picker = _picker.Get())
        picker->SetActive(!picker->ActiveSelf());
}

void CloudChatPanelBehaviour::OpenMenu(const ChatMessageModel& message, Platform::SceneObject& avatar)
{
    Platform::SceneObject* menu = _menu.Get();
    if (!menu)
        return;
    // A copy is kept because the tapped cell may be recycled while the menu is open. Report and
    // Profile read this copy.
    _menuMessage = message;
    // The menu stands at the height of the tapped avatar, inside the content.
    auto* menuRect = menu->GetComponent<Platform::RectTransform>();
    auto* avatarRect = avatar.GetComponent<Platform::RectTransform>();
    Platform::RectTransform* area = _menuArea.Get();
    if (menuRect && avatarRect && area) {
        const Platform::Rect box = avatarRect->ScreenBounds();
        const Platform::Rect local = area->GetRect();
        // If the avatar's centre cannot be converted to the area's coordinates, the menu still
        // opens, at the place it had before.
        if (std::optional<Platform::Vector2> at
            = area->ScreenPointToLocalPoint({box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f})) {
            const float centre = local.Y + local.Height * 0.5f;
            // The menu is 300 high, so 180 is its half plus a margin of 30. In an area 1000 high
            // the centre may move by 320 up or down; in one below 360 it stays in the middle.
            const float half = std::max(local.Height * 0.5f - 180.0f, 0.0f);
            // The menu is placed relative to the area's centre, so the centre is subtracted first.
            // Only the height follows the avatar; horizontally the menu stays centred.
            menuRect->SetAnchoredPosition({0.0f, std::clamp(at->Y - centre, -half, half)});
        }
    }
    Kit::ShowObject(_menuCatcher, true);
    menu->SetActive(true);
}

bool CloudChatPanelBehaviour::IsMenuOpen() const
{
    const Platform::SceneObject* menu = _menu.Get();
    return menu && menu->ActiveSelf();
}

// Hides the menu together with its catcher, which would otherwise go on covering the content.
// _menuMessage is kept, so the menu's actions can close the menu first and use the message
// afterwards.
void CloudChatPanelBehaviour::DisableMenu()
{
    Kit::ShowObject(_menu, false);
    Kit::ShowObject(_menuCatcher, false);
}

void CloudChatPanelBehaviour::Report()
{
    DisableMenu();
    if (!_menuMessage)
        return;
    // Copied out because the confirmation is answered later, when _menuMessage may already belong
    // to another sender.
    const std::string userId = _menuMessage->UserId;
    const std::shared_ptr<QuorlinLogic::User>& user = GameManager::Backend().LoggedInUser();
    // A sender already on the logged-in user's list gets an alert and no confirmation. Without a
    // logged-in user this check is skipped and the confirmation is still shown.
    if (user) {
        const std::vector<std::string>& reported = user->ReportedUsers();
        if (std::find(reported.begin(), reported.end(), userId) != reported.end()) {
            QuorlinLogic::AlertManager::Show("ALERT_ALREADY_REPORTED");
            return;
        }
    }
    if (Velmora::PopupManager* popups = Popups())
        popups->Show(PopAbleType::ConfirmPopup,
            ConfirmPopup::SetupConfig(
                [userId](bool yes) {
                    // The request is created only after a yes. The success alert needs a response
                    // that is present and OK; any other outcome shows nothing from here.
                    if (!yes)
                        return;
                    std::make_shared<QuorlinLogic::ReportUserRequest>(userId,
                        [](const QuorlinLogic::RequestResponse* response) {
                            if (response && response->IsOk())
                                QuorlinLogic::AlertManager::Show("ALERT_REPORTED_SUCCESSFULLY");
                        })
                        ->Send();
                },
                "ARE_YOU_SURE_REPORT", {}),
            0);
}

void CloudChatPanelBehaviour::Profile()
{
    DisableMenu();
    if (!_menuMessage)
        return;
    // The list holds copies: the profile is kept on the message of the channel's list.
    ChatMessageModel* target = &*_menuMessage;
    if (QuorlinLogic::IChatInterface* chat = Chat())
        for (const ChatMessageModel& message : chat->Messages())
            if (message.UserId == _menuMessage->UserId && message.Ts == _menuMessage->Ts)
                target = const_cast<ChatMessageModel*>(&message);
    // The callback captures nothing from the panel, so it does not depend on the panel still being
    // open. Without a user no popup is shown.
    target->GetUser([](std::shared_ptr<QuorlinLogic::SafeUser> user) {
        if (!user)
            return;
        // The statistics popup shows the profile (or says it arrives later while it is not built).
        ShowOrArrivesLater(PopAbleType::Statistics, user);
    });
}

// ---- The builder --------------------------------------------------------------------------------

PopableObject* MakeCloudChatPanel(Platform::RectTransform& parent)
{
    RegisterChatEmojiSprites();
    const Kit::PopupFrame frame = ScreenParts::PopupWithClose("CloudChat", parent, "CHAT", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<CloudChatPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    ScreenParts::BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", *content, Theme::ButtonHeight, 0.0f, 0.0f);
    panel->_tabsContent = tabs;

    // The messages between the tabs and the input line.
    const float top = Theme::ButtonHeight + Theme::RowGap;
    // The tabs and the input line are equally high, so the list gives up the same amount at both
    // ends: one button height and a gap.
    const float bottom = Theme::ButtonHeight + Theme::RowGap;
    Platform::SceneObject* area = Kit::Stretched("Messages", *content);
    area->GetComponent<Platform::RectTransform>()->SetOffsetMin({0.0f, bottom});
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -top});
    // Cells are made when rows come into sight, each knowing its panel.
    const Platform::Ref<CloudChatPanelBehaviour> owner = panel;
    const Kit::ListParts list = Kit::MakeList(
        "List", *area, ROW_HEIGHT, [owner](Platform::SceneObject& cell) { BuildMessageCell(cell, owner); },
        "CHAT_EMPTY");
    // The panel shows its own empty and not-available states.
    if (auto* state = list.Root->GetComponent<Kit::ListEmptyState>())
        state->SetEnabled(false);
    list.Empty->SetActive(false);
    panel->_scrollRect = list.List;
    panel->_isEmpty = list.Empty;
    Platform::SceneObject* unavailable = Kit::Stretched("NotAvailable", *area, Theme::PanelPadding);
    Kit::KeyLabel(*unavailable, "CHAT_NOT_AVAILABLE", Kit::Body);
    unavailable->SetActive(false);
    panel->_isAvailable = unavailable;

    // The input line: the picker's toggle, the field and the send button.
    Platform::SceneObject* line = Kit::BottomBand("Input", *content, Theme::ButtonHeight, 0.0f, 0.0f);
    Platform::SceneObject* toggleObject
        = Kit::Centred("Emojis", *line, {-450.0f + EMOJI_BUTTON * 0.5f, 0.0f}, {EMOJI_BUTTON, Theme::ButtonHeight});
    Kit::Panel(*toggleObject, Theme::PanelRaised, true);
    ChatLabel(*Kit::Stretched("Label", *toggleObject, Theme::Step * 2), Kit::Heading)->SetText("<sprite index=0>");
    Platform::Button* toggle = toggleObject->AddComponent<Platform::Button>();
    Bind(toggle, panel, &CloudChatPanelBehaviour::ToggleEmojis);
    const float sendWidth = 220.0f;
    // Toggle, field and send button fill the 900 wide line with two gaps. The field gets 900 - 120
    // - 220 = 560 minus both gaps, and its left edge lies one gap after the toggle.
    const float fieldWidth = 900.0f - EMOJI_BUTTON - sendWidth - Theme::RowGap * 2;
    Platform::SceneObject* field = Kit::Centred("Field", *line,
        {-450.0f + EMOJI_BUTTON + Theme::RowGap + fieldWidth * 0.5f, 0.0f}, {fieldWidth, Theme::ButtonHeight});
    Platform::Image* back = Kit::Panel(*field, Theme::PanelRaised, true);
    Kit::LabelStyle typed = Kit::Body;
    typed.Alignment = Platform::TextAnchor::MiddleLeft;
    typed.Wrap = false;
    Platform::Text* text = Kit::Label(*Kit::Stretched("Text", *field, Theme::PanelPadding * 0.75f), typed);
    // What the player types shows exactly as typed.
    text->SetRichText(false);
    Kit::LabelStyle hint = typed;
    hint.Color = Theme::TextMuted;
    Platform::Text* placeholder
        = Kit::KeyLabel(*Kit::Stretched("Placeholder", *field, Theme::PanelPadding * 0.75f), "CHAT_TYPE_MESSAGE", hint);
    auto* input = field->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->Placeholder = placeholder;
    input->TargetGraphic = back;
    // The same maximum that ValidateText checks, so the field and the check before sending have to
    // keep using one source.
    input->SetCharacterLimit(QuorlinLogic::CloudChat::MaximumCharacters());
    Platform::Ref<CloudChatPanelBehaviour> self = panel;
    // Submitting checks the text; only the send button sends.
    input->OnSubmit().Add(nullptr, [self](const std::string& value) {
        if (CloudChatPanelBehaviour* p = self.Get())
            p->Validate(value);
    });
    panel->_inputField = input;
    Platform::Button* send = Kit::TextButton("Send", *line, {450.0f - sendWidth * 0.5f, 0.0f},
        {sendWidth, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "CHAT_SEND");
    Bind(send, panel, &CloudChatPanelBehaviour::SendMessage);

    // The emoji picker above the input line, folded away until its toggle opens it.
    Platform::SceneObject* picker = Kit::BottomBand("Picker", *content, PICKER_HEIGHT, 0.0f, bottom);
    Kit::Panel(*picker, Theme::Panel, true);
    Platform::SceneObject* grid = Kit::Stretched("Grid", *picker, Theme::RowGap);
    auto* layout = grid->AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {EMOJI_BUTTON, EMOJI_BUTTON};
    layout->Spacing = {Theme::Step, Theme::Step};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    // Seven cells of 120 take 840 units plus six spacings, which has to fit the width of the
    // picker.
    layout->ConstraintCount = 7;
    layout->ChildAlignment = Platform::TextAnchor::UpperCenter;
    auto* selector = picker->AddComponent<EmojisSelector>();
    selector->_content = grid;
    selector->_inputField = input;
    picker->SetActive(false);
    panel->_picker = picker;

    // The sender menu over everything, and the touch surface around it that closes it.
    Platform::SceneObject* catcher = Kit::Stretched("MenuCatcher", *content);
    Kit::Fill(*catcher, Theme::Veil, true);
    Bind(catcher->AddComponent<Platform::Button>(), panel, &CloudChatPanelBehaviour::DisableMenu);
    catcher->SetActive(false);
    panel->_menuCatcher = catcher;
    // OpenMenu's clamp counts on this height of 300; a taller menu needs a larger margin there.
    Platform::SceneObject* menu = Kit::Centred("Menu", *content, {0.0f, 0.0f}, {520.0f, 300.0f});
    Kit::Panel(*menu, Theme::PanelRaised, true);
    Bind(Kit::TextButton(
             "Profile", *menu, {0.0f, 66.0f}, {440.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "CHAT_PROFILE"),
        panel, &CloudChatPanelBehaviour::Profile);
    Bind(Kit::TextButton(
             "Report", *menu, {0.0f, -66.0f}, {440.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CHAT_REPORT"),
        panel, &CloudChatPanelBehaviour::Report);
    menu->SetActive(false);
    panel->_menu = menu;
    // The menu's parent serves as its area, so the position worked out in OpenMenu is in the space
    // the menu is placed in.
    panel->_menuArea = content->GetComponent<Platform::RectTransform>();
    return panel;
}

} // namespace Velmora
