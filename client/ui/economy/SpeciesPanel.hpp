#pragma once
// The species screen (popup kind Species), its species cell, the detail view and the unlock banner.
// The rules (which species are unlocked, the bonuses, the progress) are the logic's; these read it.
//
//   Species                          SpeciesPanelBehaviour, under Shell/Popups
//     Window/Title, Close, Progress (its Value), List/Content/Cell[n]
//   Cell[n]                          AgeSpeciesSubPanelBehaviour, one age a row:
//     Background, Age (its symbol), Name, Slots/Specie[i]
//   Specie[i]                        SpecieSlotBehaviour: Common, Rare, Legendary (the rarity
//                                    frames), Content (Picture, Name, Bonus: shown unlocked),
//                                    RequiredLevel (shown locked)
//   Shell/SpecieUnlock/Panel         SpeciesUnlockPanel: the banner with its Title and Specie cell
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace QuorlinLogic {
struct Specie;
class Age;
} // namespace QuorlinLogic

namespace Velmora {

// A species' bonus in whole percent: Modifier x 100 rounded half to even (0.05 reads 5, 0.025
// reads 2). The product is first cleaned of the float's binary error, so a modifier written as
// 0.015 is the half it reads as and rounds to 2.
int SpecieBonusPercent(float modifier);
// The bonus text: the currency's icon tag followed by "+{0}%"; empty for the currency Unknown.
std::string SpecieBonusText(const QuorlinLogic::Specie& specie);

class SpecieSlotBehaviour : public Platform::Component {
public:
    struct SpecieSlotSetup {
        int Rarity = 0; // QuorlinLogic::Rarity
        Platform::Ref<Platform::Text> ModifierText;
        Platform::Ref<Platform::CanvasGroup> RarityCanvasGroup;
    };

    // Template settings.
    Platform::Ref<Platform::Image> _preview;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::CanvasGroup> _lockCanvasGroup;
    Platform::Ref<Platform::SceneObject> _lockedMark;
    std::vector<SpecieSlotSetup> _speciesSlotSetups;
    Platform::Ref<Platform::Text> _reqLevel;
    bool _isDisplayOnly = false;
    float _fadeAnimationTime = 0.4f;

    void Setup(std::shared_ptr<QuorlinLogic::Specie> specie);
    bool WasDisplayed() const;
    const QuorlinLogic::Specie* Specie() const { return _specie.get(); }
    bool IsRevealing() const { return _revealing; }

protected:
    void Update() override;

private:
    void EnableCorrect();
    void SetupPicture(bool unlockedOrShown);
    void EnableWithAnimation();
    const SpecieSlotSetup* GetByRarity(int rarity) const;

    std::shared_ptr<QuorlinLogic::Specie> _specie;
    int _currentGraphicId = 0;
    Platform::SpriteRef _currentSprite;
    bool _hasSprite = false;
    bool _revealing = false;
};

class AgeSpeciesSubPanelBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    std::function<void(Platform::SceneObject& cell)> _specieCellTemplate;
    Platform::Ref<Platform::Image> _ageImage;
    Platform::Ref<Platform::Text> _ageName;
    Platform::Ref<Platform::SceneObject> _parentForSlots;
    Platform::Ref<Platform::Image> _backgroundColor;
    std::vector<Platform::Color> _colors;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup(std::shared_ptr<QuorlinLogic::Age> age);
    void SetupSlots();
    // The row's tint: _colors entry (type - 1) for a type inside the list, black otherwise.
    static Platform::Color BackgroundFor(QuorlinLogic::AgeType type, const std::vector<Platform::Color>& colors);
    int ActiveSlots() const;
    SpecieSlotBehaviour* Slot(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SpecieSlotBehaviour* PooledSlot(int index);

    std::shared_ptr<QuorlinLogic::Age> _ageToDisplay;
    std::map<int, Platform::Ref<SpecieSlotBehaviour>> _spawnedBehaviours;
    Platform::Subscriptions _subscriptions;
};

class SpeciesPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _loopingScrollList;
    Kit::ProgressBar _currentProgress;

    // Opens the screen, or closes it when it is open.
    static void ShowHide();

    void OnSpawned() override;
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupLoop();
    void SetupProgress();

private:
    bool _wasAlreadySet = false;
};

// The banner over the game when a species is unlocked: it grows after 0.5 s over _time, holds for
// 2 s and shrinks over _time, then hides.
class SpeciesUnlockPanel : public Platform::Component {
public:
    static constexpr float GROW_DELAY = 0.5f;
    static constexpr float HOLD_TIME = 2.0f;

    // Template settings.
    Platform::Ref<Platform::RectTransform> _rectToAnimate;
    Platform::Ref<SpecieSlotBehaviour> _specieSlot;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    std::vector<Platform::Ref<Platform::SceneObject>> _toDisable;
    float _time = 0.6f;

    // Builds the banner's layer under the shell ("Shell/SpecieUnlock").
    static SpeciesUnlockPanel* Build(Platform::SceneObject& shell);

    void OnSpecieUnlocked(int id);
    bool IsPlaying() const { return _phase != Phase::Idle; }
    float Scale() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Idle, Growing, Shrinking };
    void SetScale(float scale);
    void Finish();

    Phase _phase = Phase::Idle;
    float _elapsed = 0.0f;
    Platform::Subscriptions _subscriptions;
};

// A species' detail view: its name, description, picture and bonus, for an unlocked species only.
// The bonus reads Modifier x 100 as in the cell (a modifier of 0.05 reads +5%).
class SpeciePopup : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _nameLabel;
    Platform::Ref<Platform::Text> _descriptionLabel;
    Platform::Ref<Platform::Text> _modifierLabel;
    Platform::Ref<Platform::Image> _preview;

    void Setup(std::shared_ptr<QuorlinLogic::Specie> specie);

private:
    std::shared_ptr<QuorlinLogic::Specie> _specie;
};

// One species cell under the parent (the list's and the banner's).
SpecieSlotBehaviour* BuildSpecieCell(Platform::SceneObject& cell, bool displayOnly);

PopableObject* MakeSpeciesPanel(Platform::RectTransform& parent);

} // namespace Velmora
