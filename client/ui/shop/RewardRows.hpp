#pragma once
// Reward rows of the shop screens laid out as one centred line: the row's grid starts its cells
// at its left edge, so the row is made as many columns wide as it shows things (up to `most`)
// and exactly as wide as they are; anchored at its middle, it then stands centred.
#include <algorithm>
#include <memory>

#include "client/ui/items/ItemLists.hpp"
#include "logic/items/Reward.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

inline void SetupCentredRewardRow(RewardBehaviour& row, std::shared_ptr<QuorlinLogic::Reward> reward, int most)
{
    Platform::SceneObject* object = row.GetSceneObject();
    auto* grid = object->GetComponent<Platform::GridLayoutGroup>();
    auto* rect = object->GetComponent<Platform::RectTransform>();
    if (grid && rect) {
        const int count = reward ? static_cast<int>(reward->GetItems().size()) : 0;
        const int columns = std::clamp(count, 1, std::max(1, most));
        grid->ConstraintCount = columns;
        const float width = static_cast<float>(columns) * grid->CellSize.X
            + static_cast<float>(columns - 1) * grid->Spacing.X + grid->Padding.Left + grid->Padding.Right;
        rect->SetSizeDelta({width, rect->SizeDelta().Y});
    }
    row.SetupReward(std::move(reward));
}

} // namespace Velmora
