#pragma once
// What the tutorial overlay shows during a step (the "HelpersSetup" of a tutorial step): the tap
// hint, arrows and markers, and the income objects, quests, research and age screen to light up.
// The logic only carries it; the client's tutorial overlay reads it.
#include <cstdint>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// The overlay's marker places.
enum class TutorialMarkers : std::int32_t {
    WorldArrow = 0,
    AvatarArrow = 1,
    QuestsArrow = 2,
    EonTabArrow = 3,
    EonReqArrow = 4,
    EonLightUp = 5,
    ResearchLightUp = 6,
    ReserachArrow = 7,
    WorldLightUp = 8,
};

// The first arrow shows only while a popup is closed or opened as stated.
struct ArrowCondition {
    // The client's popup kind, as its number (the popup kinds are the client's enumeration).
    std::int32_t Popup = 0;
    bool WhenClosed = false;
    bool WhenOpened = false;
    bool IsItPopupDependentCondition = false;

    HARROWBY_JSON_FIELDS(Popup, WhenClosed, WhenOpened, IsItPopupDependentCondition);
};

// Lights up an income object until the player owns the needed quantity.
struct IncomeObjectsHelper {
    std::int32_t IncomeObjectTargetId = 0;
    bool IsIncomeObjectLightUpEnabled = false;
    std::int32_t IncomeObjectNeededQuantity = 0;

    HARROWBY_JSON_FIELDS(IncomeObjectTargetId, IsIncomeObjectLightUpEnabled, IncomeObjectNeededQuantity);
};

// Lights up a quest's claim button (when done) or its goal line (when not).
struct QuestHelper {
    bool IsQuestLightEnabled = false;
    std::int32_t QuestTargetId = 0;

    HARROWBY_JSON_FIELDS(IsQuestLightEnabled, QuestTargetId);
};

struct HelpersSetup {
    bool IsTapTapActive = false; // the tap hint
    bool IsFirstArrowActive = false;
    bool IsFirstArrowOneTimeShow = false; // the first arrow shows only once
    TutorialMarkers FirstMarkerPosition = TutorialMarkers::WorldArrow;
    bool IsSecondMarkerActive = false;
    TutorialMarkers SecondMarkerPosition = TutorialMarkers::WorldArrow;
    std::vector<ArrowCondition> FirstMarkerConditions;
    std::vector<IncomeObjectsHelper> IncomeObjectHelpers;
    std::vector<QuestHelper> QuestHelpers;
    bool IsResearchLigtUpEnabled = false;
    std::int32_t ResearchId = 0; // the research to highlight
    bool IsAeonHelperLightupEnabled = false; // highlight on the age screen
    std::int32_t NumberIncomeObjectTargets = 0;

    HARROWBY_JSON_FIELDS(IsTapTapActive, IsFirstArrowActive, IsFirstArrowOneTimeShow, FirstMarkerPosition,
        IsSecondMarkerActive, SecondMarkerPosition, FirstMarkerConditions, IncomeObjectHelpers, QuestHelpers,
        IsResearchLigtUpEnabled, ResearchId, IsAeonHelperLightupEnabled, NumberIncomeObjectTargets);
};

} // namespace QuorlinLogic
