/*
 * Builds the popups that show one item, a list to choose from and a grid of icons, and fills them
 * from a parameter. A Make function assembles the scene objects once and wires the template fields
 * and click listeners; Setup then runs for a request, copies the parameter into the component and
 * writes texts, icons and visibility from that copy. Click handlers read the same stored copy
 * later, so they act on what the last Setup received. Listeners hold a Ref instead of a raw
 * pointer, and closing goes through the popup manager of GameMaster. The Example functions at the
 * end give parameters of the types that the Setup methods read.
 */
#include "client/ui/items/ItemPopups.hpp"

#include <cmath>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/data/Inventory.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/Users.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::ItemType;
using QuorlinLogic::TargetPlace;

// Closes through the popup manager, and does nothing while there is none.
void HideTop()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
}

// Takes the plain lookup when there are no arguments, so a text without placeholders skips the
// formatting overload.
std::string Translate(const std::string& key, const std::vector<std::string>& arguments = {})
{
    return arguments.empty() ? Harrowby::LanguageDictionary::Get(key)
                             : Harrowby::LanguageDictionary::Get(key, arguments);
}

// Template references may be unset, so an empty one is skipped and callers need no check of their
// own.
void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* o = object.Get())
        o->SetActive(active);
}

// Looks at direct children only, by the name "Label". The answer is null when no such child exists
// or when it carries no Text, so callers have to test it.
Platform::Text* ButtonLabel(Platform::Button& button)
{
    for (Platform::Transform* child : button.GetSceneObject()->GetTransform().Children())
        if (child->GetSceneObject()->Name() == "Label")
            return child->GetSceneObject()->GetComponent<Platform::Text>();
    return nullptr;
}

// A kit button whose label the popup writes itself (no translator follows it).
Platform::Button* ManualButton(const char* name, Platform::SceneObject& parent, Platform::Vector2 offset,
    Platform::Vector2 size, Kit::ButtonKind kind)
{
    // "CLOSE" is just a starting key for the kit. Its translator is destroyed because SetButton
    // writes finished text with amounts and times in it, which a translator working from a fixed
    // key would replace.
    Platform::Button* button = Kit::TextButton(name, parent, offset, size, kind, "CLOSE");
    if (Platform::Text* label = ButtonLabel(*button))
        if (auto* translator = label->GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->Destroy();
    return button;
}

// The listener captures a Ref and looks the owner up at the click, so a click that comes after the
// owner is gone does nothing.
template <class T> void Bind(Platform::Button* button, T* owner, void (T::*action)())
{
    Platform::Ref<T> self(owner);
    button->AddListener([self, action] {
        if (T* o = self.Get())
            (o->*action)();
    });
}

} // namespace

// ---- ItemPopupBehaviour

ItemPopupBehaviour::ItemPopupBehaviour()
    : _placeToTag{{TargetPlace::Skills, "SKILLS"}, {TargetPlace::Craft, "CRAFT"},
        {TargetPlace::GameShopAvatars, "AVATARS"}, {TargetPlace::GameShopBasic, "STOCKS"},
        {TargetPlace::GameShop, "TOP-UP"}, {TargetPlace::EnhancePanel, "BTN_SOUL_ENHANCE"},
        {TargetPlace::MineCrafts, "BTN_MINE_CRAFTS"}}
{ }

const std::string& ItemPopupBehaviour::PlaceTag(TargetPlace place) const
{
    // A static empty string gives the missing case something that outlives the call, as the method
    // returns a reference. Callers take an empty tag to mean that there is nowhere to go.
    static const std::string none;
    auto found = _placeToTag.find(place);
    return found == _placeToTag.end() ? none : found->second;
}

// Decides whether the buttons may show. Anything not opened from the inventory is refused first,
// even if owned. After that one piece is enough, in the local player's inventory or trophies, or
// in the logged-in user's server inventory. An avatar passes without being found in any of them,
// because its unlocked state is checked separately in SetupSecondButton.
bool ItemPopupBehaviour::IsOurItem() const
{
    const auto& item = _config.Item;
    if (!_config.IsCalledFromInventory || !item)
        return false;
    if (QuorlinLogic::Player* player = QuorlinLogic::GameManager::Player()) {
        if (player->GetInventory().IsEnough(item->Id(), 1) || player->GetTrophies().IsEnough(item->Id(), 1))
            return true;
    }
    QuorlinLogic::Backend& backend = QuorlinLogic::GameManager::Backend();
    if (backend.IsLoggedIn() && backend.LoggedInUser()) {
        Harrowby::Inventory* server = backend.LoggedInUser()->Inventory();
        if (server && server->IsEnough(item->Id(), 1))
            return true;
    }
    return item->Type() == ItemType::Avatar;
}

// Fills the whole popup from one request. A parameter of another type reads as null and gives an
// empty config: the texts go blank and the button row is hidden, since IsOurItem is false without
// an item.
void ItemPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const SetupConfig* config = parameter.Get<SetupConfig>();
    _config = config ? *config : SetupConfig{};
    const auto& item = _config.Item;
    // The name is escaped so that markup characters in it show as plain characters.
    if (Platform::Text* name = _name.Get())
        name->SetText(item ? Platform::EscapeRichText(item->GetName()) : std::string());
    if (Platform::Text* description = _description.Get())
        description->SetText(item ? item->GetDescription() : std::string());
    SetupIcon();

    // Only guild runes and trophies have their modifiers described here; for other kinds the card
    // is hidden and its old text is left unread.
    const bool runeOrTrophy = item && (item->Type() == ItemType::GuildRune || item->Type() == ItemType::Trophy);
    SetActive(_modifiers, runeOrTrophy);
    if (runeOrTrophy)
        if (Platform::Text* text = _modifierDescription.Get())
            text->SetText(item->DescribeModifiers(false));
    // The second card describes the modifiers of the owned stack, so it needs a stackable trophy,
    // a popup opened from the inventory and an owned amount above zero. The stackable mark below
    // depends on the first condition alone and so also shows for a trophy the player does not own.
    const bool stackable = item && item->IsTrophyStackable();
    const bool stacked = stackable && IsOurItem() && ItemExtensions::OwnedAmount(item) > 0.0;
    SetActive(_stackedModifiers, stacked);
    if (stacked)
        if (Platform::Text* text = _stackedModifiersDescription.Get())
            text->SetText(item->DescribeModifiers(true));
    SetActive(_stackableTrophy, stackable);

    // The two buttons are set up one by one, then the row that holds them is switched as a whole.
    // A button marked as shown therefore stays out of sight while the row is off.
    SetupMainButton();
    SetupSecondButton();
    SetActive(_buttons, IsOurItem());
    if (!IsOurItem())
        for (const auto& object : _toDisableWhenNotOurItem)
            SetActive(object, false);
}

// The icon is made at the first Setup and reused by later ones. It is stored only once creation
// has succeeded, so after a failure the next Setup tries again.
void ItemPopupBehaviour::SetupIcon()
{
    ItemIcon* icon = _itemIcon.Get();
    if (!icon) {
        Platform::RectTransform* parent = _iconParent.Get();
        icon = parent ? CreateItemIcon(*parent, false) : nullptr;
        if (!icon) {
            Platform::LogSink::Write(Platform::LogLevel::Error, "Can't create item icon in item popup");
            return;
        }
        _itemIcon = icon;
    }
    // The new item is set while the icon is disabled, and the icon is enabled again afterwards,
    // also when it is a reused one that was already showing.
    icon->Disable();
    icon->SetItem(_config.Item, {}, false, true);
    icon->Enable();
}

// The label is written only for a shown button; a hidden one keeps its old text, which is replaced
// the next time it is shown.
void ItemPopupBehaviour::SetButton(const Platform::Ref<Platform::Button>& button, bool shown, const std::string& text)
{
    Platform::Button* b = button.Get();
    if (!b)
        return;
    b->GetSceneObject()->SetActive(shown);
    if (shown)
        if (Platform::Text* label = ButtonLabel(*b))
            label->SetText(text);
}

// Picks the main button's label by item type. Without an item it returns at once and leaves the
// button as it was, which is not seen because Setup hides the row in that case.
void ItemPopupBehaviour::SetupMainButton()
{
    const auto& item = _config.Item;
    if (!item)
        return;
    switch (item->Type()) {
    case ItemType::Generic:
    case ItemType::Avatar: {
        // The place name is translated first and then put into the "GO_TO" text. For
        // TargetPlace::Skills the tag is "SKILLS", and its translation becomes the argument. A
        // place missing from the map gives an empty tag and hides the button.
        const std::string& tag = PlaceTag(item->Target());
        SetButton(_actionButton, !tag.empty(), tag.empty() ? std::string() : Translate("GO_TO", {Translate(tag)}));
        return;
    }
    case ItemType::Package:
        SetButton(_actionButton, true, Translate("BUTTON_OPEN"));
        return;
    case ItemType::Gift:
        SetButton(_actionButton, true, Translate("BUTTON_SEND"));
        return;
    case ItemType::GuildPartyBooster:
    case ItemType::Modyfier:
        SetButton(_actionButton, true, Translate("BTN_USE"));
        return;
    default:
        SetButton(_actionButton, false, {});
        return;
    }
}

// Sets the slider and the second button together. The slider shows for a modifier stack of more
// than one; a single modifier gets neither, as the main button already covers using it.
void ItemPopupBehaviour::SetupSecondButton()
{
    const auto& item = _config.Item;
    if (!item) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Given item to show is null");
        return;
    }
    Platform::Slider* slider = _slider.Get();
    if (item->Type() == ItemType::Modyfier && item->Amount() > 1.0) {
        if (slider)
            slider->GetSceneObject()->SetActive(true);
        // Calls the slider's own handler so that the label already fits the slider's position
        // before the player moves it.
        OnSliderValueChanged();
        return;
    }
    if (slider)
        slider->GetSceneObject()->SetActive(false);
    // Setting an avatar is offered only when it is unlocked and not the current one.
    if (item->Type() == ItemType::Avatar) {
        SetButton(_action2Button, !item->IsCurrentAvatar() && item->IsAvatarUnlocked(), Translate("SET_AVATAR"));
        return;
    }
    // Opening several is offered from two packages up; a single one is left to the main button.
    if (item->Type() == ItemType::Package) {
        SetButton(_action2Button, item->Amount() > 1.0,
            Translate("BUTTON_OPEN_XTIMES", {QuorlinLogic::StringFormat::FormatCurrency(item->Amount())}));
        return;
    }
    SetButton(_action2Button, false, {});
}

// Turns the slider position into a whole number of pieces, rounding down but not below one while
// at least one is there. With 10 pieces, a share of 0.37 gives 3.7 and so 3, a share of 0.05 gives
// 0.5, which truncates to 0 and becomes 1, and a full slider gives 10. An amount below one gives
// 0. Without a slider the share is 0, so the result is 1 at most.
long long ItemPopupBehaviour::GetAmountAdjustedBySlider() const
{
    const auto& item = _config.Item;
    if (!item)
        return 0;
    const Platform::Slider* slider = _slider.Get();
    const double share = slider ? slider->NormalizedValue() : 0.0;
    const long long n = static_cast<long long>(std::trunc(item->Amount() * share));
    if (n == 0)
        return item->Amount() >= 1.0 ? 1 : 0;
    return n;
}

// Runs on slider moves and from SetupSecondButton. The type check matters because this method also
// shows the second button, which belongs to other actions for other types.
void ItemPopupBehaviour::OnSliderValueChanged()
{
    const auto& item = _config.Item;
    if (!item || item->Type() != ItemType::Modyfier)
        return;
    const auto& modifier = item->IncomeModyfier();
    // The seconds scale with the chosen count, and an item without modifier data gives 0 seconds
    // instead of a null access.
    const double seconds = (modifier ? modifier->D : 0.0) * static_cast<double>(GetAmountAdjustedBySlider());
    SetButton(_action2Button, true, Translate("BTN_USE") + " " + QuorlinLogic::StringFormat::Stoper(seconds, false));
}

// Hands the item over without closing this popup here, unlike the avatar and modifier cases of the
// second button.
void ItemPopupBehaviour::OnClickItemAction()
{
    if (_config.Item)
        ItemExtensions::ItemAction(_config.Item);
}

void ItemPopupBehaviour::OnClickAction2Button()
{
    // Copies the shared pointer, so the item stays alive to the end of the call even if the action
    // replaces this popup's config.
    const auto item = _config.Item;
    if (!item)
        return;
    // The cases mirror the types for which SetupSecondButton shows the button; a new type needs an
    // entry in both.
    switch (item->Type()) {
    case ItemType::Package:
        ItemExtensions::OpenMultiplePackages(item);
        return;
    case ItemType::Avatar:
        // The item's avatar change: the backend makes it the current one.
        QuorlinLogic::GameManager::Backend().Users().ChangeCurrentAvatar(item->Id(), nullptr, false);
        HideTop();
        return;
    case ItemType::Modyfier: {
        // Reads the slider through the same method as the label, so the count used is the count
        // shown. At 0 nothing is used and the popup stays open.
        const long long amount = GetAmountAdjustedBySlider();
        if (amount > 0) {
            ItemExtensions::UseModifier(item, amount);
            HideTop();
        }
        return;
    }
    default:
        return;
    }
}

// ---- ItemsListPopupBehaviour

void ItemsListPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const SetupConfig* config = parameter.Get<SetupConfig>();
    // Remembers whether a config really came, as an empty config could not be told from a missing
    // one. Apply does nothing without it, and Config() then answers null.
    _hasConfig = config != nullptr;
    _config = config ? *config : SetupConfig{};
    Apply();
}

// Runs the stored request again without needing a new parameter.
void ItemsListPopupBehaviour::Refresh()
{
    Apply();
}

// Writes the header before looking at HasList, so a request without a list still changes the title
// while the rows and the empty notice stay as they are.
void ItemsListPopupBehaviour::Apply()
{
    if (!_hasConfig)
        return;
    if (Platform::Text* header = _headerTitle.Get())
        header->SetText(Translate(_config.HeaderTag));
    if (!_config.HasList)
        return;
    Platform::RecyclingListView* list = _scrollList.Get();
    if (list) {
        // The old entries are cleared first, otherwise a Refresh would add the same items a second
        // time. Each entry carries the user and the callback along with its item, so a cell can
        // report a choice without knowing this popup.
        list->Data().clear();
        for (const auto& item : _config.ListOfItems)
            list->Data().emplace_back(ItemListSlot::Config{item, _config.User, _config.SelectedItem});
        // The data has to be complete before the cells are refilled, because they are filled from
        // it.
        list->RefillCells();
        list->RefreshCells();
    }
    // Outside the list check on purpose of the condition: a missing list counts as empty too, so
    // the notice shows in both cases.
    if (Harrowby::SwitchBehaviour* empty = _thisListIsEmptyNotice.Get())
        empty->SetValue(!list || list->Data().empty(), true);
}

void ItemsListPopupBehaviour::OnClickExitButton()
{
    HideTop();
}

void ItemsListPopupBehaviour::OnDisable()
{
    // Drops this popup's share of the user while it is closed; the next Setup brings its own. The
    // base class handler still has to be called, since this override replaces it.
    _config.User.reset();
    PopableObject::OnDisable();
}

// ---- ItemsGridPopupBehaviour

void ItemsGridPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // The parameter is a bare vector of items, not a config struct. If it is absent the list is
    // still set, with no items, so icons from an earlier showing do not remain.
    const auto* items = parameter.Get<std::vector<std::shared_ptr<QuorlinLogic::Item>>>();
    _itemsToShow = items ? *items : std::vector<std::shared_ptr<QuorlinLogic::Item>>{};
    if (ItemListBehaviour* list = _itemList.Get())
        list->SetItems(_itemsToShow, false, false);
}

// ---- The builders

PopableObject* MakeItemPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 1080.0f};
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ItemPopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<ItemPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    Platform::Ref<ItemPopupBehaviour> self = popup;
    frame.Close->AddListener([self] {
        if (ItemPopupBehaviour* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject& window = *frame.Window;

    Platform::SceneObject* name = Kit::TopBand("Name", window, Theme::TitleBarHeight, Theme::PanelPadding, 0.0f);
    // Pulls the right edge in by the close button's width and the padding, so that a long name
    // does not run under the button.
    name->GetComponent<Platform::RectTransform>()->SetOffsetMax({-(Theme::CloseButton + Theme::PanelPadding), 0.0f});
    Kit::LabelStyle title = Kit::Title;
    popup->_name = Kit::Label(*name, title);

    // The blocks from here to StackedModifiers form a column below the title bar. Each offset is
    // the previous one plus that block's height plus 16: 16 + 240 + 16 = 272, 272 + 160 + 16 = 448
    // and 448 + 136 + 16 = 600. Changing one height means moving the blocks after it.
    Platform::SceneObject* icon
        = Kit::Anchored("Icon", window, {0.5f, 1.0f}, {0.0f, -Theme::TitleBarHeight - 16.0f}, {240.0f, 240.0f});
    popup->_iconParent = icon->GetComponent<Platform::RectTransform>();
    Platform::SceneObject* stackable
        = Kit::Anchored("Stackable", window, {0.5f, 1.0f}, {160.0f, -Theme::TitleBarHeight - 8.0f}, {64.0f, 64.0f});
    Kit::Picture(*stackable, ThingPictures::SymbolSprite("➕"));
    popup->_stackableTrophy = stackable;

    Platform::SceneObject* description
        = Kit::Anchored("Description", window, {0.5f, 1.0f}, {0.0f, -Theme::TitleBarHeight - 272.0f}, {872.0f, 160.0f});
    popup->_description = Kit::Label(*description, Kit::Body);

    Platform::SceneObject* modifiers
        = Kit::Anchored("Modifiers", window, {0.5f, 1.0f}, {0.0f, -Theme::TitleBarHeight - 448.0f}, {872.0f, 136.0f});
    Kit::Card(*modifiers);
    popup->_modifierDescription = Kit::Label(*Kit::Stretched("Text", *modifiers, Theme::Step * 2.0f), Kit::Small);
    popup->_modifiers = modifiers;
    Platform::SceneObject* stacked = Kit::Anchored(
        "StackedModifiers", window, {0.5f, 1.0f}, {0.0f, -Theme::TitleBarHeight - 600.0f}, {872.0f, 136.0f});
    Kit::Card(*stacked);
    Kit::LabelStyle stackedStyle = Kit::Small;
    stackedStyle.Color = Theme::Positive;
    popup->_stackedModifiersDescription
        = Kit::Label(*Kit::Stretched("Text", *stacked, Theme::Step * 2.0f), stackedStyle);
    popup->_stackedModifiers = stacked;

    // The amount to use of a stack of multipliers.
    Platform::SceneObject* sliderObject
        = Kit::Anchored("Slider", window, {0.5f, 0.0f}, {0.0f, Theme::FooterHeight + 72.0f}, {760.0f, 64.0f});
    Kit::Picture(*sliderObject, Theme::PanelSprite, Theme::Track, true);
    Platform::SceneObject* fill = Kit::Stretched("Fill", *sliderObject, Theme::Step);
    Kit::Picture(*fill, Theme::PanelSprite, Theme::Positive);
    Platform::SceneObject* handle = Kit::Anchored("Handle", *sliderObject, {0.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    Kit::Picture(*handle, Theme::ButtonSprite, Theme::Text);
    auto* slider = sliderObject->AddComponent<Platform::Slider>();
    slider->FillRect = fill->GetComponent<Platform::RectTransform>();
    slider->HandleRect = handle->GetComponent<Platform::RectTransform>();
    // Starts at the low end without raising a change event, as no item is set yet. For a stack
    // this position means one piece, by the minimum in GetAmountAdjustedBySlider.
    slider->SetValueWithoutNotify(0.0f);
    slider->OnValueChanged().Add(popup, [self](float) {
        if (ItemPopupBehaviour* p = self.Get())
            p->OnSliderValueChanged();
    });
    popup->_slider = slider;

    // The band is kept as one object so that Setup can hide both buttons at once.
    Platform::SceneObject* buttons = Kit::BottomBand("Buttons", window, Theme::FooterHeight, 0.0f, 0.0f);
    popup->_buttons = buttons;
    // The two buttons are 400 wide and their offsets, -220 and 220, lie 440 apart, which leaves a
    // gap of 40 between them.
    Platform::Button* action
        = ManualButton("Action", *buttons, {-220.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary);
    Bind(action, popup, &ItemPopupBehaviour::OnClickItemAction);
    popup->_actionButton = action;
    Platform::Button* action2
        = ManualButton("Action2", *buttons, {220.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary);
    Bind(action2, popup, &ItemPopupBehaviour::OnClickAction2Button);
    popup->_action2Button = action2;
    return popup;
}

PopableObject* MakeItemListPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 1400.0f};
    // This title is a starting value; Apply overwrites it with the request's own HeaderTag.
    options.TitleKey = "SELECT_GIFT";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ItemListPopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<ItemsListPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    popup->_headerTitle = frame.Title;
    Platform::Ref<ItemsListPopupBehaviour> self = popup;
    frame.Close->AddListener([self] {
        if (ItemsListPopupBehaviour* p = self.Get())
            p->OnClickExitButton();
    });
    // The callback only builds the parts of a cell and hands them to its ItemListSlot. The item
    // comes later through ScrollCellIndex, so nothing here may depend on a particular item.
    const Kit::ListParts list = Kit::MakeList(
        "List", *Kit::ContentArea("Items", frame), 200.0f,
        [](Platform::SceneObject& cell) {
            Kit::Card(cell);
            auto* slot = cell.AddComponent<ItemListSlot>();
            Platform::SceneObject* icon
                = Kit::Anchored("Icon", cell, {0.0f, 0.5f}, {Theme::RowGap + 84.0f, 0.0f}, {168.0f, 168.0f});
            slot->_iconParent = icon->GetComponent<Platform::RectTransform>();
            Kit::LabelStyle name = Kit::Amount;
            slot->_name
                = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 0.5f}, {460.0f, 40.0f}, {520.0f, 64.0f}), name);
            Kit::LabelStyle description = Kit::Small;
            description.Alignment = Platform::TextAnchor::UpperLeft;
            slot->_description = Kit::Label(
                *Kit::Anchored("Description", cell, {0.0f, 0.5f}, {460.0f, -40.0f}, {520.0f, 80.0f}), description);
            Platform::Button* choose = Kit::TextButton(
                "Choose", cell, {330.0f, 0.0f}, {160.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUTTON_SEND");
            // Bound to the slot of this cell, not to the popup, so the click concerns the item
            // that the cell holds at that moment.
            Bind(choose, slot, &ItemListSlot::OnClickChoose);
        },
        "THIS_LIST_IS_EMPTY");
    popup->_scrollList = list.List;
    // The notice is the list's own empty line, switched by the popup.
    list.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    auto* notice = list.Root->AddComponent<Harrowby::SwitchBehaviour>();
    // Only the true side gets an object, matching Apply, which passes true for an empty list.
    notice->TrueObject = list.Empty;
    popup->_thisListIsEmptyNotice = notice;
    return popup;
}

PopableObject* MakeItemsGridPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 1240.0f};
    options.TitleKey = "ITEMS";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ItemsGridPopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<ItemsGridPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    Platform::Ref<ItemsGridPopupBehaviour> self = popup;
    frame.Close->AddListener([self] {
        if (ItemsGridPopupBehaviour* p = self.Get())
            p->OnClickExitButton();
    });
    // With the default cell of 200, four columns and three gaps of 24 take 4 x 200 + 3 x 24 = 872,
    // which leaves 64 of the window's 936.
    Platform::SceneObject* content = BuildIconGrid("Grid", *Kit::ContentArea("Grid", frame));
    // The list component sits on the grid's content and uses that same object as the parent of its
    // icons, so the grid lays them out.
    auto* list = content->AddComponent<ItemListBehaviour>();
    list->_iconsParent = content->GetComponent<Platform::RectTransform>();
    popup->_itemList = list;
    return popup;
}

Harrowby::PopupParameter ItemPopupExample()
{
    // The true flag marks the item as opened from the inventory; without it IsOurItem would refuse
    // at once and the buttons could not show.
    return ItemPopupBehaviour::SetupConfig{QuorlinLogic::GameManager::Items().GetItem(52), true};
}

Harrowby::PopupParameter ItemListPopupExample()
{
    // No items are added and HasList keeps its default of true, so this example shows the empty
    // notice.
    ItemsListPopupBehaviour::SetupConfig config;
    config.HeaderTag = "SELECT_GIFT";
    return config;
}

Harrowby::PopupParameter ItemsGridPopupExample()
{
    std::vector<std::shared_ptr<QuorlinLogic::Item>> items;
    // Ids for which no item is found are left out, so the grid gets no null entries.
    for (int id : {52, 53, 80, 50, 124, 116})
        if (auto item = QuorlinLogic::GameManager::Items().GetItem(id))
            items.push_back(std::move(item));
    // Returned as the plain vector because ItemsGridPopupBehaviour::Setup asks the parameter for
    // exactly that type.
    return items;
}

} // namespace Velmora
