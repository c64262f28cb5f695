#pragma once
// The popups that show items.
//
// ItemPopupBehaviour (kind ItemPopup): one item's name, icon, description and the modifiers of a
// trophy or rune, with the main action button labelled by the item's kind and a second button for
// the kinds that have one (use an amount of a multiplier stack chosen on the slider, set the
// avatar, open every package). The buttons only show for an item the player owns, opened from
// the inventory.
//
//   ItemPopup        Dim, Window: Close, Name, Icon, Description, Modifiers/Text,
//                    StackedModifiers/Text, Stackable, Slider, Buttons/Action, Buttons/Action2
//
// ItemsListPopupBehaviour (kind ItemListPopup): a scrolled list of items to choose one from.
//   ItemListPopup    Dim, Window: Title, Close, List (Cell[n]: Icon, Name, Description, Choose), Empty
//
// ItemsGridPopupBehaviour (kind ItemsGridPopup): a grid of item icons, each opening its popup.
//   ItemsGridPopup   Dim, Window: Close, Grid/Content (the icons)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "logic/items/TargetPlace.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class Button;
class RecyclingListView;
class Slider;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Item;
class SafeUser;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;
class ItemListBehaviour;

class ItemPopupBehaviour : public PopableObject {
public:
    struct SetupConfig {
        std::shared_ptr<QuorlinLogic::Item> Item;
        bool IsCalledFromInventory = false;
        friend bool operator==(const SetupConfig& a, const SetupConfig& b)
        {
            return a.Item == b.Item && a.IsCalledFromInventory == b.IsCalledFromInventory;
        }
    };

    ItemPopupBehaviour();

    // Template settings.
    Platform::Ref<Platform::RectTransform> _iconParent;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::Text> _description;
    Platform::Ref<Platform::Text> _modifierDescription;
    Platform::Ref<Platform::Text> _stackedModifiersDescription;
    Platform::Ref<Platform::SceneObject> _stackableTrophy;
    Platform::Ref<Platform::Button> _actionButton;
    Platform::Ref<Platform::Button> _action2Button;
    Platform::Ref<Platform::SceneObject> _modifiers;
    Platform::Ref<Platform::SceneObject> _stackedModifiers;
    Platform::Ref<Platform::SceneObject> _buttons;
    std::vector<Platform::Ref<Platform::SceneObject>> _toDisableWhenNotOurItem;
    Platform::Ref<Platform::Slider> _slider;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickItemAction();
    void OnClickAction2Button();
    void OnSliderValueChanged();
    bool IsOurItem() const;
    long long GetAmountAdjustedBySlider() const;
    const SetupConfig& Config() const { return _config; }
    ItemIcon* Icon() const { return _itemIcon.Get(); }
    // The key of a place's name on the main button ("SKILLS", "CRAFT", ...), empty for none.
    const std::string& PlaceTag(QuorlinLogic::TargetPlace place) const;

private:
    void SetupIcon();
    void SetupMainButton();
    void SetupSecondButton();
    void SetButton(const Platform::Ref<Platform::Button>& button, bool shown, const std::string& text);

    std::map<QuorlinLogic::TargetPlace, std::string> _placeToTag;
    Platform::Ref<ItemIcon> _itemIcon;
    SetupConfig _config;
};

class ItemsListPopupBehaviour : public PopableObject {
public:
    struct SetupConfig {
        std::shared_ptr<QuorlinLogic::SafeUser> User;
        std::function<void(const std::shared_ptr<QuorlinLogic::Item>&, const std::shared_ptr<QuorlinLogic::SafeUser>&)>
            SelectedItem;
        std::vector<std::shared_ptr<QuorlinLogic::Item>> ListOfItems;
        bool HasList = true;
        std::string HeaderTag;
        // Callbacks do not compare: every request is a new one.
        friend bool operator==(const SetupConfig&, const SetupConfig&) { return false; }
    };

    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Platform::Text> _headerTitle;
    Platform::Ref<Harrowby::SwitchBehaviour> _thisListIsEmptyNotice;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void OnClickExitButton() override;
    const SetupConfig* Config() const { return _hasConfig ? &_config : nullptr; }

protected:
    void OnDisable() override;

private:
    void Apply();

    SetupConfig _config;
    bool _hasConfig = false;
};

class ItemsGridPopupBehaviour : public PopableObject {
public:
    Platform::Ref<ItemListBehaviour> _itemList;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    const std::vector<std::shared_ptr<QuorlinLogic::Item>>& ItemsToShow() const { return _itemsToShow; }

private:
    std::vector<std::shared_ptr<QuorlinLogic::Item>> _itemsToShow;
};

} // namespace Velmora
