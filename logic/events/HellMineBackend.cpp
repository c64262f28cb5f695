/*
 * Sends the hell mine's requests and turns each answer into a plain result for the caller's
 * callback. The four request methods all go through SendSettled, which pairs the input block with
 * its release and joins the two ways a request can end into one function taking a response pointer
 * and a flag. Their lambdas judge the response with IsOk, unpack the data where the answer brings
 * some, and run the callback last, after any reward or configuration has been applied.
 */
#include "logic/events/HellMineBackend.hpp"

#include <memory>
#include <utility>

#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/SkillTree.hpp"

namespace QuorlinLogic {
namespace {

// Sends the request with `settled` run exactly once: by the completion, or when a server alert
// drops the answer. With `block` the plain input blocker is on from the send until either.
template <class TRequest, class... Args>
void SendSettled(bool block, std::function<void(const RequestResponse*, bool)> settled, Args... args)
{
    // Both handlers below need the same function, so a shared pointer holds it and keeps it alive
    // after this call has returned.
    auto shared = std::make_shared<std::function<void(const RequestResponse*, bool)>>(std::move(settled));
    auto request = std::make_shared<TRequest>(args..., [shared, block](const RequestResponse* response) {
        if (block)
            InputBlocker::Unblock();
        (*shared)(response, false);
    });
    // A dropped answer reaches the settled function as a null response, so IsOk makes it a
    // failure; the flag tells it from a time-out, which has no response either.
    request->SetOnDroppedByAlert([shared, block] {
        if (block)
            InputBlocker::Unblock();
        (*shared)(nullptr, true);
    });
    // Blocking comes before the send, so that a completion running within Send would still find a
    // block to release.
    if (block)
        InputBlocker::Block();
    request->Send();
}

bool IsOk(const RequestResponse* response)
{
    return response && response->IsOk();
}

} // namespace

std::shared_ptr<HellMineConfigModel> HellMineBackend::HellMineConfig() const
{
    return GameManager::Backend().HellMineConfig();
}

double HellMineBackend::CatalystDropModifier()
{
    return static_cast<double>(GameManager::Skills().GetModifier(SkillType::CatalystDropModifier));
}

void HellMineBackend::PreformActionOnFieldSlot(int slotId, ActionCallback callback)
{
    SendSettled<HellMinePerformActionRequest>(
        true,
        [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            // Stays empty for a failed answer or unreadable data; the callback runs all the same
            // and must test it.
            std::shared_ptr<FieldSlotPerformedActionResultModel> result;
            if (IsOk(response))
                if (auto data = response->GetData<FieldSlotPerformedActionResultModel>())
                    result = std::make_shared<FieldSlotPerformedActionResultModel>(std::move(*data));
            // The drop comes in the data; a reward the envelope carries as well is granted only
            // when the data brought none, so that one dig never grants twice.
            if (response && (!result || !result->Reward))
                Request::ClaimEnvelopeReward(*response);
            if (callback)
                callback(result, droppedByAlert);
        },
        slotId, CatalystDropModifier());
}

void HellMineBackend::GoToNextFloor(int fieldId, ResultCallback callback)
{
    SendSettled<HellMineGoDownRequest>(
        true,
        [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            if (callback)
                callback(IsOk(response), droppedByAlert);
        },
        fieldId, CatalystDropModifier());
}

void HellMineBackend::UsePot(ResultCallback callback)
{
    SendSettled<HellMineUseStaminaPotionRequest>(
        true, [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            if (callback)
                callback(IsOk(response), droppedByAlert);
        });
}

void HellMineBackend::RefreshConfig(ConfigCallback callback, bool block)
{
    SendSettled<HellMineRefreshRequest>(
        block, [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            std::shared_ptr<HellMineConfigModel> config;
            if (IsOk(response)) {
                if (auto data = response->GetData<HellMineConfigModel>()) {
                    config = std::make_shared<HellMineConfigModel>(std::move(*data));
                    // A failed or unreadable answer skips this call, so the configuration stored
                    // earlier stays in use.
                    GameManager::Backend().SetHellMineConfig(config);
                }
            }
            if (callback)
                callback(config, droppedByAlert);
        });
}

} // namespace QuorlinLogic
