#pragma once
// The machine-translation service as the logic's chat translation uses it. The client registers
// its implementation (AutoTranslation::RegisterService); the service answers each request by
// raising exactly one of its three events, on the main thread, never inside Translate.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Multicast.hpp"

namespace QuorlinLogic {

class ITranslationService {
public:
    struct Request {
        std::string Text;
        // Service language codes ("en", "zh-CN", ...); none lets the service detect the source.
        std::optional<std::string> TargetLanguage;
        std::optional<std::string> SourceLanguage;
        std::string Model;
    };

    struct Translation {
        std::string TranslatedText;
        std::string DetectedSourceLanguage;
    };

    virtual ~ITranslationService() = default;

    virtual void Translate(const Request& request) = 0;

    // The translations of the text (none when the answer carried none).
    Harrowby::Multicast<const std::vector<Translation>*> OnTranslateSuccess;
    // The service's message.
    Harrowby::Multicast<const std::string&> OnTranslateFailed;
    Harrowby::Multicast<> OnContentOutOfLength;
};

} // namespace QuorlinLogic
