#pragma once
// Rows and grids of item icons.
//
// ItemListBehaviour keeps one icon per index ever shown under its parent (made lazily, never
// destroyed, surplus ones hidden). A staggered SetItems hides them all, then shows icon i after
// (i + 1) x 0.01 s more (0.01, 0.03, 0.06 s ...), each fading in; an instant one refreshes every
// icon at once and hides those whose item is gone or at 0. As a list of requirements an icon reads
// "owned/needed" with the owned figure green when enough is owned, red when not.
//
// RewardBehaviour shows a local reward, a server reward or one item (a price); its staggered
// set-up runs on the global task runner. ItemQuantityBehaviour is one template's icon with the
// amount the player owns, kept current. ItemListSlot is a cell of the items list popup.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"

namespace Platform {
class RectTransform;
class SceneObject;
} // namespace Platform

namespace QuorlinLogic {
class Item;
class SafeUser;
struct Reward;
class BackendReward;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;

class ItemListBehaviour : public Platform::Component {
public:
    using Items = std::vector<std::shared_ptr<QuorlinLogic::Item>>;

    static constexpr const char* ITEM_ICON_REQUIREMENT_MET_FORMAT = "<color=green>{0}</color>/{1}";
    static constexpr const char* ITEM_ICON_REQUIREMENT_NOT_MET_FORMAT = "<color=red>{0}</color>/{1}";
    // The stagger step in seconds.
    float TIME_DIFF_BETWEEN_ICONS = 0.01f;

    // Template settings.
    Platform::Ref<Platform::RectTransform> _iconsParent;

    void SetItems(const Items& items, bool dragable = false, bool instant = false);
    // The icon of an index made so far, or none.
    ItemIcon* IconAt(int index) const;
    int IconCount() const { return static_cast<int>(_spawnedItemIcons.size()); }
    bool IsSettingUp() const { return _setupTask.IsRunning(); }
    // The extra text an icon of that item shows in this list (requirement, blank or none).
    std::string ExtraTextFor(const QuorlinLogic::Item& item) const;

protected:
    Platform::Task SetupItemIcons(Items items, bool dragable);
    void RefreshInstantWithoutAnimation(const Items& items, bool dragable);
    void RefreshItemIconWithoutDisablingAndEnabling(
        int index, const std::shared_ptr<QuorlinLogic::Item>& item, bool dragable);
    void HideAll();

    Platform::TaskHandle _setupTask;
    bool _asRequirement = false;
    bool _dontShowAmount = false;

private:
    void SetupItemIcon(int index, const std::shared_ptr<QuorlinLogic::Item>& item, bool dragable);
    void SetupItemIconOnly(const std::shared_ptr<QuorlinLogic::Item>& item, ItemIcon& icon, bool dragable);
    ItemIcon* GetIcon(int index);

    std::map<int, Platform::Ref<ItemIcon>> _spawnedItemIcons;
};

class RewardBehaviour : public ItemListBehaviour {
public:
    void SetupReward(
        std::shared_ptr<QuorlinLogic::Reward> reward, bool asRequirement = false, bool dontShowAmount = false);
    void SetupBackendReward(std::shared_ptr<QuorlinLogic::BackendReward> backendReward, bool asRequirement = false,
        bool dontShowAmount = false);
    void SetupItem(const std::shared_ptr<QuorlinLogic::Item>& price, bool showAmount = true);
    // Re-reads the items and refreshes the icons in place (nothing while the set-up runs).
    void RefreshAmounts();

protected:
    void OnDestroy() override;

private:
    Items CurrentItems() const;
    void SetupSlots();

    std::shared_ptr<QuorlinLogic::Reward> _reward;
    std::shared_ptr<QuorlinLogic::BackendReward> _backendReward;
};

class ItemQuantityBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<ItemIcon> itemIcon;
    Platform::Ref<Platform::Text> _number;
    int TemplateId = 0;

    const std::shared_ptr<QuorlinLogic::Item>& Item();
    void SetupItem();
    void SetupForcedAmount(double amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(double amount);

    std::shared_ptr<QuorlinLogic::Item> _item;
    Platform::Subscriptions _subscriptions;
};

class ItemListSlot : public Platform::Component, public Platform::IRecyclingListCell {
public:
    struct Config {
        std::shared_ptr<QuorlinLogic::Item> Item;
        std::shared_ptr<QuorlinLogic::SafeUser> User;
        std::function<void(const std::shared_ptr<QuorlinLogic::Item>&, const std::shared_ptr<QuorlinLogic::SafeUser>&)>
            OnItemSelected;
    };

    // Template settings.
    Platform::Ref<Platform::RectTransform> _iconParent;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::Text> _description;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void OnClickChoose();
    const Config& CurrentConfig() const { return _config; }

private:
    Platform::Ref<ItemIcon> _itemIcon;
    Config _config;
};

// A scrolled grid of icons over the parent ("Name", its "Content" taking the icons): four columns
// of square cells of that side, 24 apart (so four cells of 200 fill 872 and of 224 fill 968);
// answers the content.
Platform::SceneObject* BuildIconGrid(const char* name, Platform::SceneObject& parent, float cell = 200.0f);

// One centred row of item icons over the object (square cells of that side, `gap` apart), as the
// screens that drag owned items onto a slot show them; answers its list.
ItemListBehaviour* BuildItemRow(Platform::SceneObject& object, float cell, float gap);

// Formats an owned/needed text with the two figures.
std::string FormatPair(const char* format, const std::string& first, const std::string& second);

} // namespace Velmora
