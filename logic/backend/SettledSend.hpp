#pragma once
// Sends a request with one settling callback: it runs exactly once, with the parsed answer (none
// when there was no answer or it did not parse) after the request base applied the envelope, or
// with `droppedByAlert` set when the answer carried a server alert (the transport then showed the
// alert, released the input blocker and ran no completion). A sender that holds a flag or a
// blocker for the request releases it in either case.
#include <functional>
#include <memory>
#include <utility>

#include "logic/backend/Request.hpp"

namespace QuorlinLogic {

using Settled = std::function<void(const RequestResponse* response, bool droppedByAlert)>;

template <class TRequest, class... Args> void SendSettled(Settled settled, Args... args)
{
    if (!settled) {
        std::make_shared<TRequest>(std::move(args)..., nullptr)->Send();
        return;
    }
    auto shared = std::make_shared<Settled>(std::move(settled));
    auto request = std::make_shared<TRequest>(
        std::move(args)..., [shared](const RequestResponse* response) { (*shared)(response, false); });
    request->SetOnDroppedByAlert([shared] { (*shared)(nullptr, true); });
    request->Send();
}

} // namespace QuorlinLogic
