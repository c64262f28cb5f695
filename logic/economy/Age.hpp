#pragma once
// An age of the save ("Ages", keyed by id): a research that, once finished, moves the run to its
// age. Its price is cut by the chosen aeon-cost skills; the last age of this version can be
// neither started nor finished early. The research completion effects do not apply to ages.
#include <memory>

#include "logic/economy/AgeType.hpp"
#include "logic/economy/Research.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Age : public Research {
public:
    AgeType Type = AgeType::Unknown;
    std::shared_ptr<QuorlinLogic::Reward> Reward; // granted when the new age is presented
    bool IsInventedAlready = false; // whether its completion was applied

    // The research fields, the age's own, then IsInvented (written only, as for a research).
    HARROWBY_JSON_FIELDS(Type, Reward, IsInventedAlready);
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        Research::HarrowbyJsonFields(self, visitor);
        HarrowbyJsonFields(self, visitor);
        visitor.ReadOnly("IsInvented", [&] { return self.IsInvented(); });
    }

    // InventionCost less InventionCost times the chosen AeonProcessCostModifier skills.
    double GetInventionCost() const override;
    bool InventCanBeStarted() const override;
    bool CanBeAccelerated() const override;
    // Moves the run to this age once, raising OnResearchesStateChanged then OnAgeStateChanged.
    bool EvaluateFinish() override;

    using Research::Update;
    // Takes the game data's values; the reward takes the model's items (or the model's reward when
    // there was none), its claimed flag stays.
    void Update(const Age* model);

    // Whether this is the configured last age of this version.
    bool IsLastAgeOfVersion() const;

protected:
    bool IsNeverFinishedEarly() const override { return IsLastAgeOfVersion(); }
};

} // namespace QuorlinLogic
