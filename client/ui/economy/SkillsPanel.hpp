#pragma once
// The skills screen (popup kind Skills): one row per player level that offers skills, each a choice
// of which the player takes one; the tree is reset with a reset item or for a rising gem price.
// The rules (what may be chosen, the prices) are the logic's; the screen reads and calls them.
//
//   Skills                         SkillsPanelBehaviour, under Shell/Popups
//     Window/Title, Close, List/Content/Cell[n], ResetItem (the item's icon), Reset, ResetForGems
//   Cell[n]                        SkillsPerLevelSlotBehaviour: Open (Level, Skill[k]), Locked
//                                  (RequiredLevel)
//   Skill[k]                       SkillSlot: Image, Title, Value, TapToChoose
//
// A level offering a single skill opens like the others: that skill is the level's choice (the
// skills badge counts such a level, so a row locked for good would keep the badge lit forever).
#include <memory>
#include <string>
#include <vector>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/economy/SkillType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
}
namespace QuorlinLogic {
struct Skill;
}

namespace Velmora {

class ItemIcon;

// Whether a row of the tree opens: the level offers a skill and the player reached it.
bool SkillRowOpen(std::size_t skillsOnLevel, int playerLevel, int rowLevel);
// The effect text of a skill of that type and value ("+10%", "-5s", ...); empty for Unknown.
std::string SkillEffectText(QuorlinLogic::SkillType type, float modifier);
// The dictionary key of a skill type's title.
std::string SkillTitleKey(QuorlinLogic::SkillType type);

class SkillSlot : public Platform::Component {
public:
    struct SkillSlotSetup {
        std::string LanguageTagForTitle;
        std::string Symbol; // the emoji drawn for the type
        QuorlinLogic::SkillType SkillType = QuorlinLogic::SkillType::Unknown;
    };

    // Template settings.
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _value;
    Platform::Ref<Platform::SceneObject> _tapToChooseLabel;
    Platform::Ref<Platform::Image> _imageForType;
    std::vector<SkillSlotSetup> _slotSetups;
    Platform::Ref<Platform::CanvasGroup> _isActive;
    float _alphaToSetWhenOtherIsChosen = 0.6f;

    void Set(std::shared_ptr<QuorlinLogic::Skill> skill);
    void OnClickChoose();
    const QuorlinLogic::Skill* Skill() const { return _skill.get(); }

private:
    std::shared_ptr<QuorlinLogic::Skill> _skill;
    const SkillSlotSetup* _setup = nullptr;
};

class SkillsPerLevelSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _levelLabel;
    Platform::Ref<Platform::Text> _reqLevel;
    std::vector<Platform::Ref<SkillSlot>> _slots;
    Platform::Ref<Harrowby::SwitchBehaviour> _isUnlocked;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void SetLevel(int level);
    int Level() const { return _level; }
    bool IsOpen() const;

private:
    int _level = 0;
};

class SkillsPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _loopScroll;
    Platform::Ref<Platform::RectTransform> _itemIcon;
    ScreenButton _buttonResetForGems;
    ScreenButton _buttonReset;

    // Opens the screen, or closes it when it is open.
    static void ShowHide();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupScroll();
    void RefreshScrollCells();
    void SetupResetItemIcon();
    void SetupResetForGemsButton();
    void ResetSkillTree();
    void ResetSkillTreeForGems();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<ItemIcon> _icon;
    Platform::Subscriptions _subscriptions;
};

PopableObject* MakeSkillsPanel(Platform::RectTransform& parent);

} // namespace Velmora
