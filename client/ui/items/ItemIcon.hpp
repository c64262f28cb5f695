#pragma once
// One item as a square icon, and dragging icons onto drop zones.
//
// ItemIcon shows an item's picture (its symbol on a frame tinted by rarity) with three labels: the
// amount ("x2"; none for 1 and for timed kinds), the duration of timed kinds (the clock icon and
// "30m", "1h"), and an extra text its owner gives, which replaces both. It fades in over 0.2 s
// when shown, hides at once, and doubles as a pooled object. The template (Resources::CreateIcon):
//
//   ItemIcon        the group of visuals, the button, ItemIcon
//     Frame         the rarity frame (takes the touches)
//       Picture     the item's symbol
//     Selected      the selection frame (hidden)
//     Duration      the duration label, along the bottom
//     Amount        the amount label, lower right
//     Extra         the extra text, along the bottom
//
// Dragging: a draggable icon carries a DraggableItem. While it is dragged its labels hide and it
// lets the pointer through, so the ItemDropZoneBehaviour under the pointer hears the pointer enter:
// the icon grows to 1.25 while over a zone, back to 1 when it leaves; a release over a zone hands
// the item to the zone once, and the icon always goes back to its place.
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Pool.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace Platform {
class RectTransform;
class SceneObject;
} // namespace Platform

namespace QuorlinLogic {
class Item;
}

namespace Velmora {

class DraggableItem;

class IGameItemDropReceiver {
public:
    virtual ~IGameItemDropReceiver() = default;
    virtual void OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>& item) = 0;
};

class ItemIcon : public Platform::Component, public Harrowby::IPoolObject {
public:
    static constexpr float FadeTime = 0.2f;

    // Template settings.
    Platform::Ref<Platform::RectTransform> IconRect;
    Platform::Ref<Platform::Image> _frame;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Image> _selectedFrame;
    Platform::Ref<Platform::Text> _amount;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Text> _duration;
    Platform::Ref<Platform::Text> _additionalTextLabel;

    std::function<void()> OnClick;

    // Shows the item: the drag handle, the amount, the picture, the duration and the extra text, in
    // this order; then grey-scale and selection off.
    void SetItem(std::shared_ptr<QuorlinLogic::Item> item, const std::string& additionalText = {},
        bool isDragable = false, bool showAmount = true);
    const std::shared_ptr<QuorlinLogic::Item>& Item() const { return _item; }
    void SetBlackAndWhite(bool on);
    void SetSelected(bool on);
    void SetIconColor(Platform::Color color);
    // Shows with the fade-in; hides at once.
    void Enable();
    void Disable();
    void OnClickButton();

    // The amount label's text for an item (empty when it shows none) and the duration label's.
    static std::string AmountText(const QuorlinLogic::Item* item, bool showAmount, const std::string& additionalText);
    static std::string DurationText(const QuorlinLogic::Item* item, const std::string& additionalText);

    DraggableItem* Dragable() const { return _dragableComponent.Get(); }
    bool IsFading() const;

    void OnReturnedToPool() override { Disable(); }
    void OnTakenFromPool() override { Enable(); }
    void OnParentIsAboutToDestroy() override;
    int GetInstanceID() const override;

private:
    void SetupDragable(bool isDragable);
    void SetupAmount();
    void SetupPicture();
    void SetupDuration();
    void SetupAdditionalText();
    void OnDragStateChanged(bool dragging);

    std::shared_ptr<Harrowby::TweenCanvasGroup> _enableTween;
    std::shared_ptr<QuorlinLogic::Item> _item;
    bool _hasDefaultMaterial = false;
    Platform::Image::Material _defaultMaterial = Platform::Image::Material::Default;
    std::string _additionalText;
    bool _showAmount = true;
    Platform::Ref<DraggableItem> _dragableComponent;
};

// The drag handle an icon gets while it is draggable.
class DraggableItem : public Platform::Component,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    static constexpr float OVER_ZONE_SCALE = 1.25f;

    std::function<void(bool)> OnDragStateChanged;

    void Setup(std::shared_ptr<QuorlinLogic::Item> item) { _item = std::move(item); }
    const std::shared_ptr<QuorlinLogic::Item>& Item() const { return _item; }
    void OnEnteredDropZone(IGameItemDropReceiver* receiver);
    void OnExitedDropZone();
    // Hands the item to the zone under the pointer, if any, and forgets the zone.
    void OnDrop();
    IGameItemDropReceiver* Receiver() const { return _receiver; }

    void OnDrag(Platform::PointerEventData& data) override;
    void OnEndDrag(Platform::PointerEventData& data) override;
    void OnBeginDrag(Platform::PointerEventData& data) override;

private:
    void SetScale(float scale);

    std::shared_ptr<QuorlinLogic::Item> _item;
    Platform::Vector2 _localPosition;
    Platform::Vector2 _restCentre;
    IGameItemDropReceiver* _receiver = nullptr;
    Platform::Ref<Platform::Component> _receiverAlive;
};

// A place that dragged item icons are dropped on; what it does with an item is the subclass's.
class ItemDropZoneBehaviour : public Platform::Component,
                              public IGameItemDropReceiver,
                              public Platform::IPointerEnterHandler,
                              public Platform::IPointerExitHandler {
public:
    void OnPointerEnter(Platform::PointerEventData& data) final;
    void OnPointerExit(Platform::PointerEventData& data) final;
    DraggableItem* DraggedIcon() const { return _draggedIcon.Get(); }

private:
    Platform::Ref<DraggableItem> _draggedIcon;
};

// Builds the item icon template's tree on its root object (the resource "prefabs/itemicon").
void BuildItemIconTemplate(Platform::SceneObject& root);
// A new item icon under the parent (Resources::CreateIcon), or none after its error line.
ItemIcon* CreateItemIcon(Platform::RectTransform& parent, bool doNotSetPositions);

} // namespace Velmora
