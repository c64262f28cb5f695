/*
 * Answers translation requests by a fixed mode instead of a real translator. Translate hands two
 * functions to the answers object: the first makes the result from copies of the mode and the
 * request, and the second raises the event that fits the mode.
 */
#include "client/services/FakeTranslationService.hpp"

#include <memory>
#include <vector>

namespace Velmora {

FakeTranslationService::FakeTranslationService(ServicesConfig::TranslatorMode mode, ServiceAnswers answers)
    : _mode(mode)
    , _answers(answers)
{ }

void FakeTranslationService::Translate(const Request& request)
{
    if (_detached)
        return;
    ++_requests;
    struct Answer {
        ServicesConfig::TranslatorMode Mode;
        std::vector<Translation> Translations;
    };
    const ServicesConfig::TranslatorMode mode = _mode;
    // The first function captures copies and not this, because it runs on the worker while the
    // main thread may change the members.
    _answers.Ask<Answer>(
        [mode, request] {
            Answer answer{mode, {}};
            const std::string target = request.TargetLanguage.value_or("");
            if (mode == ServicesConfig::TranslatorMode::Identity)
                answer.Translations.push_back({request.Text, "en"});
            else if (mode == ServicesConfig::TranslatorMode::Prefix)
                answer.Translations.push_back({"[" + target + "] " + request.Text, "en"});
            return answer;
        },
        [this](Answer answer) {
            switch (answer.Mode) {
            case ServicesConfig::TranslatorMode::Identity:
            case ServicesConfig::TranslatorMode::Prefix:
                // The pointer is to a local list that ends with this call, so a listener must copy
                // what it keeps.
                OnTranslateSuccess.Invoke(&answer.Translations);
                break;
            case ServicesConfig::TranslatorMode::Fail:
                OnTranslateFailed.Invoke("the translation service refused the request");
                break;
            case ServicesConfig::TranslatorMode::TooLong:
                OnContentOutOfLength.Invoke();
                break;
            }
        });
}

} // namespace Velmora
