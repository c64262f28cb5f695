/*
 * Lays out item icons in rows and grids and fills them from item lists or rewards. The list keeps
 * its icons by index and reuses them, either refreshing them in place or hiding them all and
 * letting a task show them one after another. The reward view turns its source into such a list
 * and runs the same task. A new staggered fill first stops the one before it, as both would write
 * to the same icons. The last two classes show a single item: one follows the owned amount through
 * events, the other is a row that is refilled as it is recycled.
 */
#include "client/ui/items/ItemLists.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace Velmora {
namespace {

constexpr float GRID_GAP = 24.0f;
constexpr int GRID_COLUMNS = 4;

} // namespace

std::string FormatPair(const char* format, const std::string& first, const std::string& second)
{
    // Replaces one {0} and then one {1}; a mark that is missing is skipped. The format "{0}/{1}"
    // with 5 and 10 gives "5/10". The format must not be null.
    std::string text = format;
    const std::size_t a = text.find("{0}");
    if (a != std::string::npos)
        text.replace(a, 3, first);
    const std::size_t b = text.find("{1}");
    if (b != std::string::npos)
        text.replace(b, 3, second);
    return text;
}

Platform::SceneObject* BuildIconGrid(const char* name, Platform::SceneObject& parent, float cell)
{
    Platform::SceneObject* view = Kit::Stretched(name, parent);
    view->AddComponent<Platform::RectMask2D>();
    // Drags anywhere over the grid scroll it.
    Kit::Fill(*view, Theme::Invisible, true);
    Platform::SceneObject* contentObject = Kit::Element("Content", *view);
    auto* content = contentObject->GetComponent<Platform::RectTransform>();
    // Anchored to the top edge with the pivot at the top, so the content grows downward as rows
    // are added.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* grid = contentObject->AddComponent<Platform::GridLayoutGroup>();
    grid->CellSize = {cell, cell};
    grid->Spacing = {GRID_GAP, GRID_GAP};
    grid->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->ConstraintCount = GRID_COLUMNS;
    grid->ChildAlignment = Platform::TextAnchor::UpperCenter;
    grid->Padding = {0.0f, 0.0f, Theme::RowGap, Theme::RowGap};
    // The fitter gives the content the height of its rows, which the scroll view needs to know how
    // far it can move. Nine icons in 4 columns make 3 rows: with cells of 100 that is 300 + 2 * 24
    // = 348, plus the padding.
    auto* fitter = contentObject->AddComponent<Platform::ContentSizeFitter>();
    fitter->VerticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<Platform::ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = false;
    scroll->Movement = Platform::ScrollRect::MovementType::Clamped;
    // Returns the inner content, not the scrolling view: icons have to be added to the object that
    // carries the grid.
    return contentObject;
}

// ---- ItemListBehaviour

ItemIcon* ItemListBehaviour::IconAt(int index) const
{
    // Gives none for an index without an icon and also for one whose icon has been destroyed;
    // GetIcon then creates a new icon and replaces the entry.
    auto found = _spawnedItemIcons.find(index);
    return found == _spawnedItemIcons.end() ? nullptr : found->second.Get();
}

ItemListBehaviour* BuildItemRow(Platform::SceneObject& object, float cell, float gap)
{
    auto* layout = object.AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {cell, cell};
    layout->Spacing = {gap, gap};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedRowCount;
    layout->ConstraintCount = 1;
    layout->ChildAlignment = Platform::TextAnchor::MiddleCenter;
    auto* list = object.AddComponent<ItemListBehaviour>();
    // The row itself is the parent of its icons, so the object needs a RectTransform; without one
    // GetIcon cannot create any.
    list->_iconsParent = object.GetComponent<Platform::RectTransform>();
    return list;
}

ItemIcon* ItemListBehaviour::GetIcon(int index)
{
    if (ItemIcon* icon = IconAt(index))
        return icon;
    Platform::RectTransform* parent = _iconsParent.Get();
    ItemIcon* icon = parent ? CreateItemIcon(*parent, true) : nullptr;
    if (!icon) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Spawned icon is null");
        return nullptr;
    }
    icon->GetSceneObject()->SetName("Icon[" + std::to_string(index) + "]");
    // The layout group places children in sibling order, so the sibling index has to follow the
    // list index.
    icon->GetSceneObject()->GetTransform().SetSiblingIndex(index);
    _spawnedItemIcons[index] = icon;
    return icon;
}

void ItemListBehaviour::HideAll()
{
    // The icons are only hidden and stay in the map, ready for the next fill.
    for (auto& [index, icon] : _spawnedItemIcons)
        if (ItemIcon* i = icon.Get())
            i->Disable();
}

std::string ItemListBehaviour::ExtraTextFor(const QuorlinLogic::Item& item) const
{
    // The item's own amount is the amount needed. A player who owns 3 of 5 gets the "not met"
    // format with 3 and 5. This case wins over _dontShowAmount, and no alert is raised because the
    // text is only being drawn.
    if (_asRequirement) {
        const bool enough = ItemExtensions::IsEnough(&item, item.Amount(), false);
        return FormatPair(enough ? ITEM_ICON_REQUIREMENT_MET_FORMAT : ITEM_ICON_REQUIREMENT_NOT_MET_FORMAT,
            QuorlinLogic::StringFormat::FormatCurrency(ItemExtensions::OwnedAmount(&item)),
            QuorlinLogic::StringFormat::FormatCurrency(item.Amount()));
    }
    // A blank extra text hides the amount and the duration.
    return _dontShowAmount ? " " : "";
}

void ItemListBehaviour::SetupItemIconOnly(
    const std::shared_ptr<QuorlinLogic::Item>& item, ItemIcon& icon, bool dragable)
{
    // The item must not be null here; both callers check it first.
    icon.SetItem(item, ExtraTextFor(*item), dragable, true);
    // The click handler does not keep the item alive. If the item is gone by then, ShowPopup
    // receives none.
    std::weak_ptr<QuorlinLogic::Item> shown = item;
    icon.OnClick = [shown] { ItemExtensions::ShowPopup(shown.lock()); };
}

void ItemListBehaviour::SetupItemIcon(int index, const std::shared_ptr<QuorlinLogic::Item>& item, bool dragable)
{
    ItemIcon* icon = GetIcon(index);
    if (!icon)
        return;
    // Hiding first leaves the slot empty when there is no item, and lets the fade-in start anew
    // when there is one.
    icon->Disable();
    if (!item)
        return;
    SetupItemIconOnly(item, *icon, dragable);
    icon->Enable();
}

Platform::Task ItemListBehaviour::SetupItemIcons(Items items, bool dragable)
{
    // The items are taken by value because the task goes on after its caller has returned, when a
    // reference could be dangling. The list itself is looked up again after each wait for the same
    // reason.
    Platform::Ref<ItemListBehaviour> self(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The waits follow one another and grow, so the delays add up: the third icon appears
        // after 1 + 2 + 3 = 6 times the base interval.
        co_await Platform::WaitForSeconds(static_cast<double>(i + 1) * TIME_DIFF_BETWEEN_ICONS);
        ItemListBehaviour* list = self.Get();
        if (!list || list->GetSceneObject()->IsDestroyed())
            co_return;
        list->SetupItemIcon(static_cast<int>(i), items[i], dragable);
    }
}

void ItemListBehaviour::SetItems(const Items& items, bool dragable, bool instant)
{
    if (instant) {
        RefreshInstantWithoutAnimation(items, dragable);
        return;
    }
    HideAll();
    // The old task has to stop before the new one starts, or it would go on putting its own items
    // into the same icons.
    _setupTask.Stop();
    _setupTask = StartTask(SetupItemIcons(items, dragable));
}

void ItemListBehaviour::RefreshInstantWithoutAnimation(const Items& items, bool dragable)
{
    // Runs over the longer of the two counts, so that surplus icons are hidden: with 5 icons and 3
    // items, indexes 3 and 4 receive none.
    const int count = std::max(static_cast<int>(items.size()), IconCount());
    for (int i = 0; i < count; ++i)
        RefreshItemIconWithoutDisablingAndEnabling(
            i, i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : nullptr, dragable);
}

void ItemListBehaviour::RefreshItemIconWithoutDisablingAndEnabling(
    int index, const std::shared_ptr<QuorlinLogic::Item>& item, bool dragable)
{
    ItemIcon* icon = GetIcon(index);
    if (!icon)
        return;
    // The negated comparison hides zero, negative and not-a-number amounts alike.
    if (!item || !(item->Amount() > 0.0)) {
        icon->Disable();
        return;
    }
    icon->Enable();
    SetupItemIconOnly(item, *icon, dragable);
}

// ---- RewardBehaviour

void RewardBehaviour::SetupReward(std::shared_ptr<QuorlinLogic::Reward> reward, bool asRequirement, bool dontShowAmount)
{
    _reward = std::move(reward);
    // At most one of the two sources is set at a time, and each setup method clears the other's.
    // CurrentItems looks at the reward first, so one left behind would hide a newer backend
    // reward.
    _backendReward.reset();
    _asRequirement = asRequirement;
    _dontShowAmount = dontShowAmount;
    SetupSlots();
}

void RewardBehaviour::SetupBackendReward(
    std::shared_ptr<QuorlinLogic::BackendReward> backendReward, bool asRequirement, bool dontShowAmount)
{
    _backendReward = std::move(backendReward);
    _reward.reset();
    _asRequirement = asRequirement;
    _dontShowAmount = dontShowAmount;
    SetupSlots();
}

void RewardBehaviour::SetupItem(const std::shared_ptr<QuorlinLogic::Item>& price, bool showAmount)
{
    auto reward = std::make_shared<QuorlinLogic::Reward>();
    // Wraps the item in a reward so that it takes the same path as the others. With the amount
    // switched off it is entered as 1, for which an icon shows no "x" label; no price gives an
    // empty reward and an empty view.
    if (price)
        reward->ItemIdsAmount[price->Id()] = showAmount ? price->Amount() : 1.0;
    SetupReward(std::move(reward), false, false);
}

ItemListBehaviour::Items RewardBehaviour::CurrentItems() const
{
    if (_reward)
        return _reward->GetItems();
    if (_backendReward)
        return _backendReward->GetItems();
    return {};
}

void RewardBehaviour::SetupSlots()
{
    // The running set-up stops before the icons are hidden, otherwise it could show one again.
    // With no source at all, the method ends after clearing the view.
    _setupTask.Stop();
    _setupTask = {};
    HideAll();
    if (!_reward && !_backendReward)
        return;
    Items items = CurrentItems();
    Platform::Ref<RewardBehaviour> self(this);
    // The wrapper takes the set-up task as a parameter, so the task lives in the wrapper's own
    // frame. It captures nothing, as the lambda is gone when this method returns.
    auto run = [](Platform::Task setup) -> Platform::Task { co_await std::move(setup); };
    if (!Harrowby::CoroutineInvoker::Instance()) {
        _setupTask = StartTask(SetupItemIcons(std::move(items), false));
        return;
    }
    _setupTask = Harrowby::CoroutineInvoker::Run(run(SetupItemIcons(std::move(items), false)));
}

void RewardBehaviour::RefreshAmounts()
{
    // A refresh in the middle of the set-up would show at once the icons whose turn has not come
    // yet.
    if (IsSettingUp())
        return;
    RefreshInstantWithoutAnimation(CurrentItems(), false);
}

void RewardBehaviour::OnDestroy()
{
    // The set-up runs on the global runner: it must not outlive the view.
    _setupTask.Stop();
}

// ---- ItemQuantityBehaviour

const std::shared_ptr<QuorlinLogic::Item>& ItemQuantityBehaviour::Item()
{
    // The item is fetched on first use and kept; while the lookup gives none, the next call tries
    // again. A template id of 0 or less means no item.
    if (!_item && TemplateId > 0)
        _item = QuorlinLogic::GameManager::Items().GetItem(TemplateId);
    return _item;
}

void ItemQuantityBehaviour::Fill(double amount)
{
    if (ItemIcon* icon = itemIcon.Get())
        icon->SetItem(Item(), {}, false, true);
    if (Platform::Text* number = _number.Get()) {
        char text[64];
        // Up to 15 significant digits, without trailing zeros: 3.0 reads "3" and 2.5 reads "2.5".
        // From 1e15 on the text turns to exponent form.
        std::snprintf(text, sizeof text, "%.15g", amount);
        number->SetText(text);
    }
}

void ItemQuantityBehaviour::SetupItem()
{
    Fill(ItemExtensions::OwnedAmount(Item()));
}

void ItemQuantityBehaviour::SetupForcedAmount(double amount)
{
    // The forced number lasts until the next user or inventory event, or the next enabling, as
    // these fill in the owned amount again.
    Fill(amount);
}

void ItemQuantityBehaviour::OnEnable()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    // Cleared first so that enabling twice does not subscribe twice. The handlers hold a plain
    // pointer to this object, so OnDisable has to drop them. The fill at the end catches up on
    // changes missed while disabled.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnUserRefreshed, [this] { SetupItem(); });
    _subscriptions.Add(events.InventoryStateChanged, [this] { SetupItem(); });
    SetupItem();
}

void ItemQuantityBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// ---- ItemListSlot

void ItemListSlot::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of the cast gives null for data of another type instead of throwing; the
    // row then falls back to an empty Config with blank texts.
    const Config* config = std::any_cast<Config>(&data.Data);
    _config = config ? *config : Config{};
    ItemIcon* icon = _itemIcon.Get();
    // Each row creates its icon once and reuses it for later data; after a failed attempt the next
    // call tries again.
    if (!icon && _iconParent.Get()) {
        icon = CreateItemIcon(*_iconParent.Get(), false);
        if (!icon)
            Platform::LogSink::Write(Platform::LogLevel::Error, "Can't create item icon in item popup");
        _itemIcon = icon;
    }
    if (icon) {
        icon->Disable();
        icon->SetItem(_config.Item, {}, false, true);
        icon->Enable();
    }
    if (Platform::Text* name = _name.Get())
        name->SetText(_config.Item ? Platform::EscapeRichText(_config.Item->GetName()) : std::string());
    if (Platform::Text* description = _description.Get())
        description->SetText(_config.Item ? _config.Item->GetDescription() : std::string());
}

void ItemListSlot::OnClickChoose()
{
    // The popup closes before the callback runs, so a popup opened by the callback is not the one
    // being hidden.
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
    if (_config.OnItemSelected)
        _config.OnItemSelected(_config.Item, _config.User);
}

} // namespace Velmora
