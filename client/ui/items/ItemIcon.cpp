/*
 * Shows one item as a picture with labels, and moves that picture under the pointer until it is
 * released. SetItem stores the item and its display options, then runs setup steps that read those
 * stored values. During a drag the zone tells the handle when the pointer enters or leaves, and
 * the handle tells the icon when dragging starts and ends through a callback. Objects that may be
 * destroyed separately are held through Ref and looked up again at each use. The builder at the
 * end creates the visuals that the icon's methods later fill in.
 */
#include "client/ui/items/ItemIcon.hpp"

#include <cmath>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/items/Item.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::ItemType;

// AmountText and DurationText both ask this, with opposite answers, so an item gets an amount or a
// duration but not both.
bool IsTimedKind(ItemType type)
{
    return type == ItemType::Modyfier || type == ItemType::AutoClickBot || type == ItemType::AutoResearchBot;
}

void SetLabel(const Platform::Ref<Platform::Text>& label, const std::string& text)
{
    if (Platform::Text* t = label.Get())
        t->SetText(text);
}

// Switches the label's whole object and leaves its text alone, so the text is still there when the
// label returns.
void ShowLabel(const Platform::Ref<Platform::Text>& label, bool shown)
{
    if (Platform::Text* t = label.Get())
        t->GetSceneObject()->SetActive(shown);
}

} // namespace

// ---- ItemIcon

std::string ItemIcon::AmountText(const QuorlinLogic::Item* item, bool showAmount, const std::string& additionalText)
{
    // The negated comparison also catches an amount that is not a number, which would otherwise
    // reach the formatter. An amount of 1.5 passes, while exactly 1 gives an empty text.
    if (!showAmount || !additionalText.empty() || !item || IsTimedKind(item->Type()) || !(item->Amount() > 1.0))
        return {};
    return "x" + QuorlinLogic::StringFormat::FormatCurrency(item->Amount());
}

std::string ItemIcon::DurationText(const QuorlinLogic::Item* item, const std::string& additionalText)
{
    if (!additionalText.empty() || !item || !IsTimedKind(item->Type()))
        return {};
    double seconds = 0.0;
    // A multiplier without its income modifier counts as 0 seconds, which ends in an empty label
    // below. The other timed kinds multiply the amount by their own seconds: 3 pieces of 600
    // seconds give 1800.
    if (item->Type() == ItemType::Modyfier) {
        const auto& modifier = item->IncomeModyfier();
        seconds = (modifier ? modifier->D : 0.0) * item->Amount();
    } else {
        seconds = item->Amount() * item->SecondsOfTimeToAdd();
    }
    // Cut toward zero; a value beyond a whole number's range reads as the largest one.
    const double cut = std::trunc(seconds);
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. Negative values and not-a-number fail the first test and become 0; 90.9 seconds
    // becomes 90.
    const int whole = !(cut >= 0.0) ? 0 : (cut > 2147483647.0 ? 2147483647 : static_cast<int>(cut));
    // A kind whose template gives it no time shows no clock at all rather than a bare one.
    if (whole == 0)
        return {};
    return IconStringGetter::GetIcon(QuorlinLogic::TextIcon::Clock)
        + Harrowby::StringFormatter::TimeWithSymbols(whole, false, true, false, whole >= 3600);
}

void ItemIcon::SetItem(
    std::shared_ptr<QuorlinLogic::Item> item, const std::string& additionalText, bool isDragable, bool showAmount)
{
    // The three stored values must be set before the setup steps, which read them instead of
    // taking parameters. Grey-scale and selection are cleared at the end so that a reused icon
    // does not keep them from its last item; a tint from SetIconColor stays.
    _item = std::move(item);
    _additionalText = additionalText;
    _showAmount = showAmount;
    SetupDragable(isDragable);
    SetupAmount();
    SetupPicture();
    SetupDuration();
    SetupAdditionalText();
    SetBlackAndWhite(false);
    SetSelected(false);
}

void ItemIcon::SetupDragable(bool isDragable)
{
    DraggableItem* handle = _dragableComponent.Get();
    if (isDragable) {
        if (!handle)
            handle = GetSceneObject()->AddComponent<DraggableItem>();
        _dragableComponent = handle;
        // The handle keeps its own pointer to the item, so it has to be told at each SetItem, even
        // when the handle already exists. Otherwise a drop would deliver the previous item.
        handle->Setup(_item);
        Platform::Ref<ItemIcon> self(this);
        handle->OnDragStateChanged = [self](bool dragging) {
            if (ItemIcon* icon = self.Get())
                icon->OnDragStateChanged(dragging);
        };
    } else if (handle) {
        handle->Destroy();
        // Forgetting the handle makes Dragable() return none at once, and the next draggable setup
        // adds a new one.
        _dragableComponent.Reset();
    }
}

void ItemIcon::SetupAmount()
{
    SetLabel(_amount, AmountText(_item.get(), _showAmount, _additionalText));
}

void ItemIcon::SetupPicture()
{
    // Without an item the whole group is disabled and the old sprite stays behind it; the next
    // SetItem with an item enables the group again.
    if (!_item) {
        Harrowby::CanvasGroupExtensions::Disable(_canvasGroup.Get());
        return;
    }
    Harrowby::CanvasGroupExtensions::Enable(_canvasGroup.Get());
    std::optional<ThingPicture> picture = ThingPictures::Find(ThingKind::Item, _item->Id());
    // An unknown id still ends in a valid picture, with tier 0, so the code below needs no
    // separate case.
    if (!picture) {
        Platform::LogSink::Write(Platform::LogLevel::Warning,
            "No picture for Items " + std::to_string(_item->Id()) + ": a question mark stands in");
        picture = ThingPicture{ThingPictures::UNKNOWN_SYMBOL, 0};
    }
    if (Platform::Image* icon = _icon.Get()) {
        icon->SetSprite(ThingPictures::SymbolSprite(picture->Symbol));
        icon->SetPreserveAspect(true);
    }
    if (Platform::Image* frame = _frame.Get())
        frame->SetColor(Theme::TierColor(picture->Tier));
}

void ItemIcon::SetupDuration()
{
    SetLabel(_duration, DurationText(_item.get(), _additionalText));
}

void ItemIcon::SetupAdditionalText()
{
    SetLabel(_additionalTextLabel, _additionalText);
}

void ItemIcon::SetBlackAndWhite(bool on)
{
    Platform::Image* icon = _icon.Get();
    if (!icon)
        return;
    // The normal material is read once, before the first change. Reading it on a later call could
    // pick up the grey one, and switching grey off would then have no effect.
    if (!_hasDefaultMaterial) {
        _defaultMaterial = icon->GetMaterial();
        _hasDefaultMaterial = true;
    }
    const Platform::Image::Material material = on ? Platform::Image::Material::Grey : _defaultMaterial;
    icon->SetMaterial(material);
    if (Platform::Image* frame = _frame.Get())
        frame->SetMaterial(material);
}

void ItemIcon::SetSelected(bool on)
{
    if (Platform::Image* frame = _selectedFrame.Get())
        frame->GetSceneObject()->SetActive(on);
}

void ItemIcon::SetIconColor(Platform::Color color)
{
    if (Platform::Image* icon = _icon.Get())
        icon->SetColor(color);
}

void ItemIcon::Enable()
{
    GetSceneObject()->SetActive(true);
    // An earlier fade is ended first, otherwise two tweens would drive the same alpha.
    if (_enableTween) {
        _enableTween->StopAndDestroy(true);
        _enableTween.reset();
    }
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    // Alpha must be 0 before the tween is created, because the tween takes its start value from
    // the group. Touches are accepted from the start of the fade, not only at its end.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    Platform::Ref<ItemIcon> self(this);
    _enableTween = Harrowby::TweensExtension::TweenAlpha(group, this, group->Alpha(), 1.0f, FadeTime, [self] {
        ItemIcon* icon = self.Get();
        if (icon && icon->_canvasGroup.Get())
            Harrowby::CanvasGroupExtensions::Enable(icon->_canvasGroup.Get());
    });
}

void ItemIcon::Disable()
{
    // The fade ends before the group is switched off, so it cannot raise the alpha of a hidden
    // icon afterwards.
    if (_enableTween) {
        _enableTween->StopAndDestroy(true);
        _enableTween.reset();
    }
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        Harrowby::CanvasGroupExtensions::Enable(group, false);
    GetSceneObject()->SetActive(false);
}

bool ItemIcon::IsFading() const
{
    // The tween pointer stays set after a fade has run out, since only Enable and Disable clear
    // it. A non-null pointer alone therefore does not mean that a fade is running.
    return _enableTween && !_enableTween->IsFinished() && !_enableTween->IsWaitingToBeDestroyed();
}

void ItemIcon::OnClickButton()
{
    if (OnClick)
        OnClick();
}

void ItemIcon::OnParentIsAboutToDestroy()
{
    // Removes a tint given through SetIconColor, which SetItem does not touch.
    SetIconColor(Theme::Untinted);
}

int ItemIcon::GetInstanceID() const
{
    return InstanceId();
}

void ItemIcon::OnDragStateChanged(bool dragging)
{
    ShowLabel(_amount, !dragging);
    ShowLabel(_additionalTextLabel, !dragging);
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetBlocksRaycasts(!dragging);
}

// ---- DraggableItem

void DraggableItem::SetScale(float scale)
{
    GetSceneObject()->GetTransform().SetLocalScale({scale, scale, scale});
}

void DraggableItem::OnEnteredDropZone(IGameItemDropReceiver* receiver)
{
    SetScale(OVER_ZONE_SCALE);
    _receiver = receiver;
    // The interface pointer cannot tell whether its object still exists, so a Ref to the same
    // object as a component is kept beside it. A receiver that is not a component leaves this Ref
    // empty and gets no drop.
    _receiverAlive = dynamic_cast<Platform::Component*>(receiver);
}

void DraggableItem::OnExitedDropZone()
{
    SetScale(1.0f);
    _receiver = nullptr;
    _receiverAlive.Reset();
}

void DraggableItem::OnDrop()
{
    if (!_item) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Can't drop item icon because it's game item is null");
        return;
    }
    // A zone destroyed while the icon was over it receives nothing.
    IGameItemDropReceiver* receiver = _receiverAlive.Get() ? _receiver : nullptr;
    // The zone is forgotten before it is called, so a second OnDrop, even one made from inside the
    // call, finds no receiver.
    _receiver = nullptr;
    _receiverAlive.Reset();
    if (receiver)
        receiver->OnGameItemDropped(_item);
}

void DraggableItem::OnBeginDrag(Platform::PointerEventData& data)
{
    if (!_item)
        return;
    (void)data;
    // This position is both the base for the moves in OnDrag and the place OnEndDrag returns to.
    const Platform::Vector3 local = GetSceneObject()->GetTransform().LocalPosition();
    _localPosition = {local.X, local.Y};
    // Where the icon's centre rests, in its parent's space.
    auto* rect = GetSceneObject()->GetComponent<Platform::RectTransform>();
    Platform::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (rect && parent) {
        const Platform::Rect own = rect->GetRect();
        // The position refers to the pivot, which need not be the centre, so the centre is worked
        // out separately. A rectangle with X -50 and width 200 has its centre at 50 in its own
        // space, which is then converted to the parent's.
        _restCentre = parent->LocalPointFrom(*rect, {own.X + own.Width * 0.5f, own.Y + own.Height * 0.5f});
    }
    if (OnDragStateChanged)
        OnDragStateChanged(true);
}

void DraggableItem::OnDrag(Platform::PointerEventData& data)
{
    if (!_item)
        return;
    auto* rect = GetSceneObject()->GetComponent<Platform::RectTransform>();
    Platform::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent)
        return;
    // The icon's centre follows the pointer.
    const std::optional<Platform::Vector2> pointer = parent->ScreenPointToLocalPoint(data.Position);
    // A pointer that cannot be mapped into the parent leaves the icon where the last event put it.
    if (!pointer)
        return;
    const float z = GetSceneObject()->GetTransform().LocalPosition().Z;
    // Adds the distance from the resting centre to the pointer. With a resting position of 100, a
    // resting centre of 150 and the pointer at 180, the new X is 100 + 180 - 150 = 130. Z is kept.
    GetSceneObject()->GetTransform().SetLocalPosition(
        {_localPosition.X + pointer->X - _restCentre.X, _localPosition.Y + pointer->Y - _restCentre.Y, z});
}

void DraggableItem::OnEndDrag(Platform::PointerEventData& data)
{
    (void)data;
    if (!_item)
        return;
    // The drop comes first, then the labels return, then the icon goes home. The scale is reset
    // here too, because OnDrop forgets the zone without undoing the growth.
    OnDrop();
    if (OnDragStateChanged)
        OnDragStateChanged(false);
    const Platform::Vector3 now = GetSceneObject()->GetTransform().LocalPosition();
    GetSceneObject()->GetTransform().SetLocalPosition({_localPosition.X, _localPosition.Y, now.Z});
    SetScale(1.0f);
}

// ---- ItemDropZoneBehaviour

void ItemDropZoneBehaviour::OnPointerEnter(Platform::PointerEventData& data)
{
    // A pointer that enters without dragging, or while dragging something without a DraggableItem,
    // is ignored.
    Platform::SceneObject* dragged = data.Dragging ? data.PointerDrag.Get() : nullptr;
    DraggableItem* handle = dragged ? dragged->GetComponent<DraggableItem>() : nullptr;
    if (!handle)
        return;
    handle->OnEnteredDropZone(this);
    _draggedIcon = handle;
}

void ItemDropZoneBehaviour::OnPointerExit(Platform::PointerEventData& data)
{
    (void)data;
    if (DraggableItem* handle = _draggedIcon.Get())
        handle->OnExitedDropZone();
}

// ---- The template

void BuildItemIconTemplate(Platform::SceneObject& root)
{
    auto* rect = root.AddComponent<Platform::RectTransform>();
    rect->SetSizeDelta({Theme::TouchTarget * 2.0f, Theme::TouchTarget * 2.0f});
    auto* group = root.AddComponent<Platform::CanvasGroup>();
    auto* icon = root.AddComponent<ItemIcon>();
    icon->IconRect = rect;
    icon->_canvasGroup = group;

    Platform::SceneObject* frame = Kit::Stretched("Frame", root);
    icon->_frame = Kit::Picture(*frame, Theme::FrameSprite, Theme::TierColor(0), true);
    // The symbol in the frame's well, as every thing's picture has it.
    Platform::Image* picture = Kit::Picture(*Kit::Stretched("Picture", *frame, Theme::Step * 4.0f),
        ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    picture->SetPreserveAspect(true);
    icon->_icon = picture;

    Platform::SceneObject* selected = Kit::Stretched("Selected", root, -Theme::Step);
    icon->_selectedFrame = Kit::Picture(*selected, Theme::OutlineSprite, Theme::Positive);
    selected->SetActive(false);

    Kit::LabelStyle small = Kit::Caption;
    small.Color = Theme::Text;
    small.Bold = true;
    Platform::SceneObject* duration = Kit::BottomBand("Duration", root, 40.0f, Theme::Step, Theme::Step);
    icon->_duration = Kit::Label(*duration, small);
    Kit::LabelStyle amount = small;
    amount.Alignment = Platform::TextAnchor::LowerRight;
    amount.Size = Theme::SmallSize;
    icon->_amount = Kit::Label(*Kit::Stretched("Amount", root, Theme::Step * 1.5f), amount);
    Platform::SceneObject* extra = Kit::BottomBand("Extra", root, 40.0f, Theme::Step, Theme::Step);
    icon->_additionalTextLabel = Kit::Label(*extra, small);

    auto* button = root.AddComponent<Platform::Button>();
    button->TargetGraphic = icon->_frame.Get();
    Platform::Ref<ItemIcon> self(icon);
    // The listener is added once and goes through OnClickButton, which reads OnClick at the moment
    // of the click, so an owner can replace OnClick without touching the button.
    button->AddListener([self] {
        if (ItemIcon* i = self.Get())
            i->OnClickButton();
    });
}

ItemIcon* CreateItemIcon(Platform::RectTransform& parent, bool doNotSetPositions)
{
    Platform::SceneObject* object = Resources::CreateIcon(parent, doNotSetPositions);
    // Returns none when no object was made or when it has no ItemIcon; only the second case is
    // logged here, and callers have to check the result.
    ItemIcon* icon = object ? object->GetComponent<ItemIcon>() : nullptr;
    if (object && !icon)
        Platform::LogSink::Write(Platform::LogLevel::Error, "The item icon template has no item icon");
    return icon;
}

} // namespace Velmora
