#pragma once
// The hell mine's gateway to the server: one request per call, each answered once through its
// callback (when one was given). `droppedByAlert` is set when the answer carried a server alert:
// the transport then showed the alert and ran no completion, and the callback still runs (with
// the failed result) so that the caller releases its flags. A time-out completes with no response,
// which is a failed result.
#include <functional>
#include <memory>

#include "logic/events/HellMineConfigModel.hpp"
#include "logic/events/HellMineModel.hpp"

namespace QuorlinLogic {

class IHellMineBackendManager {
public:
    // The slot's new state and drop when the status was 200 and the data read; else none.
    using ActionCallback
        = std::function<void(std::shared_ptr<FieldSlotPerformedActionResultModel> result, bool droppedByAlert)>;
    // True when a response came with status 200.
    using ResultCallback = std::function<void(bool ok, bool droppedByAlert)>;
    // The configuration in the data of a 200 answer; else none.
    using ConfigCallback = std::function<void(std::shared_ptr<HellMineConfigModel> config, bool droppedByAlert)>;

    virtual ~IHellMineBackendManager() = default;

    // Backend::HellMineConfig.
    virtual std::shared_ptr<HellMineConfigModel> HellMineConfig() const = 0;
    // Digs or hits the slot (input blocked until the answer).
    virtual void PreformActionOnFieldSlot(int slotId, ActionCallback callback) = 0;
    // Goes down through the entrance slot (input blocked until the answer).
    virtual void GoToNextFloor(int fieldId, ResultCallback callback) = 0;
    // Uses one stamina potion; the request carries the save (input blocked until the answer).
    virtual void UsePot(ResultCallback callback) = 0;
    // Fetches the mine configuration, blocking input only when `block`; a configuration received
    // is stored as Backend::HellMineConfig before the callback runs.
    virtual void RefreshConfig(ConfigCallback callback, bool block) = 0;
};

class HellMineBackend final : public IHellMineBackendManager {
public:
    std::shared_ptr<HellMineConfigModel> HellMineConfig() const override;
    // "slotId" and "catalystDropModifier" (the skill tree's CatalystDropModifier, widened to double).
    void PreformActionOnFieldSlot(int slotId, ActionCallback callback) override;
    // "slotId" (the entrance) and "catalystDropModifier".
    void GoToNextFloor(int fieldId, ResultCallback callback) override;
    void UsePot(ResultCallback callback) override;
    void RefreshConfig(ConfigCallback callback, bool block) override;

    // The catalyst drop modifier sent with digs and descents.
    static double CatalystDropModifier();
};

} // namespace QuorlinLogic
