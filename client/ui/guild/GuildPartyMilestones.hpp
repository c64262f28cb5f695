#pragma once
// The guild party's milestones popup (kind Milestones, opened with a list of Milestone): one slot
// per milestone with the guild's party score to reach, the reward, the progress and the claim
// button; each member claims each reached milestone once. Slots are made once per position and
// reused; while the popup is enabled every shown slot redraws on OnGuildRefreshed (a successful
// claim replaces the player's guild, which redraws the claimed state).
//
//   Milestones  Dim, Window: Title, Close, Content/Slots/Slot[n] (Score, Reward, Progress, Claim,
//               Claimed)
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class Milestone;
}

namespace Velmora {

class RewardBehaviour;

class MilestoneSlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _reqScore;
    Platform::Ref<RewardBehaviour> _reward;
    Platform::Ref<Platform::Button> _button;
    Kit::ProgressBar _progress;
    Platform::Ref<Platform::Text> _progressLabel;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Harrowby::SwitchBehaviour> _isClaimed;

    void Setup(std::shared_ptr<QuorlinLogic::Milestone> milestone);
    void Refresh() { Setup(_milestone); }
    void OnClick();
    const std::shared_ptr<QuorlinLogic::Milestone>& Shown() const { return _milestone; }

protected:
    virtual void SetupProgress();

    std::shared_ptr<QuorlinLogic::Milestone> _milestone;
};

class MilestonesPopupBehaviour : public PopableObject {
public:
    using Milestones = std::vector<std::shared_ptr<QuorlinLogic::Milestone>>;

    // Template settings.
    Platform::Ref<Platform::RectTransform> _parentForSlots;
    float _slotHeight = 216.0f;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    MilestoneSlotBehaviour* SlotAt(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MilestoneSlotBehaviour* Spawn(int index);

    std::map<int, Platform::Ref<MilestoneSlotBehaviour>> _spawned;
    Milestones _milestones;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
