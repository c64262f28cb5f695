#pragma once
// The machine translator on this machine (the services file's "Translator"): it answers each text
// with the text itself ("identity"), with "[" + target code + "] " before it ("prefix", e.g.
// "[pl] "), with a failure ("fail") or as too long ("too-long"). The answer is made on the worker
// and raised on the main thread in a later frame.
#include "client/services/MainThreadDelivery.hpp"
#include "client/services/ServicesConfig.hpp"
#include "logic/social/ITranslationService.hpp"

namespace Velmora {

class FakeTranslationService : public QuorlinLogic::ITranslationService {
public:
    FakeTranslationService(ServicesConfig::TranslatorMode mode, ServiceAnswers answers);

    void Translate(const Request& request) override;
    // After this nothing more is answered (the client's root is going away).
    void Detach() { _detached = true; }
    std::size_t RequestCount() const { return _requests; }

private:
    ServicesConfig::TranslatorMode _mode;
    ServiceAnswers _answers;
    std::size_t _requests = 0;
    bool _detached = false;
};

} // namespace Velmora
