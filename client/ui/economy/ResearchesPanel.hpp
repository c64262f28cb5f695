#pragma once
// The research screen (popup kind Researches): a recycling list of the researches that can be
// invented now, cheapest first, one cell a row. Each cell starts its research for Jules, skips a
// short one at once for a speed ticket, finishes a running one for gems (free in the tutorial),
// takes time off it for a video ticket or a rewarded video, or cancels it (the Jules stay spent).
//
//   Researches                        the popup (ResearchesPanelBehaviour), under Shell/Popups
//     Window                          the folding window
//       Title, Minimize, Close, Ages  (Ages opens the age screen)
//       List/Content/Cell[n]          ResearchSlotBehaviour, recycled as the list scrolls
//       List/Empty                    shown when nothing can be researched
//       Autoresearch                  AutoresearchBotBehaviour: On (Switch: Check, OnText,
//                                     OffText), Off (the note that VIP players have it)
//
//   Cell[n]   Preview, Name, Description, Time, Progress, Unlocks, Modifier, Specie, LightUp,
//             Invent, Skip, Accelerate, Ad, Cancel (buttons, each with its Label)
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "client/ui/economy/IncomeObjectsPanel.hpp"
#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/economy/TimeSkipVideo.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
}
namespace QuorlinLogic {
class Research;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

// Which of a research cell's buttons show, from the research's state: the rules the cell draws by.
struct ResearchButtonsState {
    bool Invent = false; // shown
    bool InventEnabled = false;
    bool Skip = false; // skip for a speed ticket
    bool Accelerate = false;
    bool Cancel = false;
};

struct ResearchButtonsInput {
    bool Bound = true;
    bool Running = false;
    bool CanStart = false; // Research::InventCanBeStarted
    bool Skippable = false; // Research::IsAbleToBeSkippedWithTicket
};
ResearchButtonsState ResearchButtons(const ResearchButtonsInput& input);

// "+{0} {1}": the research's income multiplier as a bonus; m - 1 above 1, m itself up to 1.
std::string ResearchModifierText(double multiplier, const std::string& icon);

// A row of the research list: its research and the texts a cell shows for it that depend only on
// the research, its price text and the language. They are composed the first time a cell shows the
// row and kept, so a cell recycled for this row while the list scrolls copies them into its labels'
// storage instead of composing (and allocating) them again.
struct ResearchRow {
    std::shared_ptr<QuorlinLogic::Research> Research;
    struct Texts {
        std::string Price; // the price text and the language they were composed for
        std::string Language;
        bool Composed = false;
        std::string Invent, Skip, Name, Description, Modifier, Unlocks, Specie;
        bool HasUnlocks = false;
    } Kept;
};

class ResearchSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    static constexpr const char* TAG_MOD_FORMAT = "+{0} {1}";
    static constexpr float TIME_BETWEEN_WATCH_ADS_CHECK = 2.0f;

    struct Parts {
        ScreenButton Invent, SkipForTicket, Accelerate, WideoAd, Cancel;
        Kit::ProgressBar Progress;
        Platform::Ref<Platform::Text> TimeLeft, Name, Description, Unlocks, FamilyMod, Specie;
        Platform::Ref<Platform::Image> Preview;
        Platform::Ref<Platform::SceneObject> UnlocksGo, FamilyModGo, SpecieGo, TutorialLightUp;
        Platform::Ref<FamilyIconBehaviour> FamilyIcon;
    };
    Parts _parts;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void SetResearch(std::shared_ptr<QuorlinLogic::Research> research);
    QuorlinLogic::Research* Research() const { return _research.get(); }
    void Setup();

    void OnClickInvent();
    void OnClickAccelerate();
    void OnClickInstantResearch();
    void OnClickCancel();
    void OnClickWatchAdButton();
    bool TryUseTicket();
    void UpdateWatchAdButton(bool force);

    // The video ticket item (remote "video_ticket_item_id"), looked up once per process.
    static std::shared_ptr<QuorlinLogic::Item> VideoTicket();
    static bool HoldsVideoTicket();

protected:
    void Update() override;

private:
    void SetupButtonTexts();
    void UpdateButtons();
    void UpdateAccelerateButton();
    void UpdateTimeLeft();
    void UpdateProgress();
    void SetupPreview();
    void SetupUnlocks();
    void SetupSpecieSlot();
    void SetupModifier();
    void SetupTutorialHelper();
    void DeactivateAndRefreshSlots();
    // The row's kept texts, composed again when the price text or the language changed; none when
    // the cell shows a research given directly rather than a row of the list.
    const ResearchRow::Texts* KeptTexts();

    std::shared_ptr<QuorlinLogic::Research> _research;
    ResearchRow* _row = nullptr; // owned by the panel, which outlives its cells
    std::string _price; // the price text of the last setup
    std::int64_t _lastAccelerationCost = std::numeric_limits<std::int64_t>::max();
    int _lastSeconds = std::numeric_limits<int>::max();
    double _lastDuration = -1.0; // the not-started duration last drawn
    float _currentDeltaTime = 0.0f;
    static std::shared_ptr<QuorlinLogic::Item> _videoTicket;
    static bool _videoTicketLookedUp;
};

// The automatic research switch of the research screen: shown (its true side) while the player may
// use automatic research (VIP), with its check mark and on-text while it runs and its off-text
// while it does not; a press flips it through the logic, which shows the matching alert.
class AutoresearchBotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _autoresearchBot;
    Platform::Ref<Platform::SceneObject> _onText;
    Platform::Ref<Platform::SceneObject> _offText;
    Platform::Ref<Platform::SceneObject> _checkMark;

    void Switch();
    bool Toggle() const { return _toggle; }
    void RefreshObjects();

protected:
    void Start() override;
    void Update() override;

private:
    bool _toggle = false;
};

class ResearchesPanelBehaviour : public MinimizablePopup {
public:
    Platform::Ref<Platform::RecyclingListView> _loopVerticalScroll;
    Platform::Ref<Platform::SceneObject> _emptyInfo;

    // Opens the screen, or closes it when it is open: the bottom menu's button.
    static void ShowHide();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void RefreshSlots();
    void ShowAges();
    // The cell showing that research, none when it is not in sight.
    ResearchSlotBehaviour* CellFor(int researchId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
    // One row per research ever listed while this screen lives (the list's data points at them),
    // so a cell never holds a row that is gone.
    std::unordered_map<int, std::unique_ptr<ResearchRow>> _rows;
};

PopableObject* MakeResearchesPanel(Platform::RectTransform& parent);

} // namespace Velmora
