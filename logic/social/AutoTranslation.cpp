/*
 * Sends texts one at a time to the registered translation service and hands each result to its
 * caller. Translate appends to the queue, and TrySendNext moves the front request into
 * _sentRequest, which doubles as the busy mark. The service answers through three events, and
 * their handlers clear _sentRequest before they call TrySendNext, so the queue moves on with each
 * answer. A constant table maps the languages to the service's codes and to the game's own.
 */
#include "logic/social/AutoTranslation.hpp"

#include <utility>

#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {
namespace {

std::shared_ptr<ITranslationService>& RegisteredService()
{
    // One slot for all translators, made on first use, so registration does not depend on the
    // order in which static objects are set up.
    static std::shared_ptr<ITranslationService> service;
    return service;
}

struct LanguageCodes {
    AutoTranslation::Languages Language;
    const char* Service;
    const char* Game;
};

// AutoDetected has no row, so a lookup by it falls through to the none or "Unknown" result. The
// two code sets differ by more than case: Korean is "ko" to the service but "KR" to the game.
constexpr LanguageCodes LANGUAGES[] = {
    {AutoTranslation::Languages::English, "en", "EN"},
    {AutoTranslation::Languages::Korean, "ko", "KR"},
    {AutoTranslation::Languages::Japan, "ja", "JP"},
    {AutoTranslation::Languages::ChineseSimplified, "zh-CN", "ZH"},
    {AutoTranslation::Languages::ChineseTraditional, "zh-TW", "ZH_TR"},
    {AutoTranslation::Languages::German, "de", "GE"},
    {AutoTranslation::Languages::French, "fr", "FR"},
    {AutoTranslation::Languages::Portuguese, "pt", "PR"},
    {AutoTranslation::Languages::Italian, "it", "IT"},
    {AutoTranslation::Languages::Hindi, "hi", "HN"},
    {AutoTranslation::Languages::Russian, "ru", "RU"},
    {AutoTranslation::Languages::Spanish, "es", "ES"},
    {AutoTranslation::Languages::Polish, "pl", "PL"},
};

} // namespace

void AutoTranslation::RegisterService(std::shared_ptr<ITranslationService> service)
{
    RegisteredService() = std::move(service);
}

AutoTranslation::AutoTranslation()
    : _isInitialized(true)
{ }

AutoTranslation::~AutoTranslation()
{
    Unsubscribe();
}

// The handlers capture this, so they must be off the service before the translator ends; the
// service is shared and can outlive it.
void AutoTranslation::Unsubscribe()
{
    if (!_translationService)
        return;
    _translationService->OnTranslateSuccess.Remove(this);
    _translationService->OnTranslateFailed.Remove(this);
    _translationService->OnContentOutOfLength.Remove(this);
}

std::optional<std::string> AutoTranslation::GetCountryCode(Languages language)
{
    for (const LanguageCodes& codes : LANGUAGES)
        if (codes.Language == language)
            return codes.Service;
    return std::nullopt;
}

std::string AutoTranslation::GetGameCountryCode(Languages language)
{
    for (const LanguageCodes& codes : LANGUAGES)
        if (codes.Language == language)
            return codes.Game;
    return "Unknown";
}

// The comparison is exact: "ZH_TR" gives "zh-TW", while "zh_tr" gives none.
std::optional<std::string> AutoTranslation::GetCountryCodeByGameCC(const std::string& gameCode)
{
    for (const LanguageCodes& codes : LANGUAGES)
        if (gameCode == codes.Game)
            return codes.Service;
    return std::nullopt;
}

void AutoTranslation::Translate(const std::string& text, Languages to, std::function<void(const std::string&)> onFinish)
{
    if (!_isInitialized) {
        LogicLog::Warning("Can't translate autotranslator is not initailized");
        return;
    }
    TranslationRequest request;
    request.From = Languages::AutoDetected;
    request.To = to;
    request.Text = text;
    request.OnFinish = std::move(onFinish);
    request.Cache = false;
    _requests.push_back(std::move(request));
    TrySendNext();
}

void AutoTranslation::TrySendNext()
{
    if (_sentRequest || !_isInitialized || _requests.empty())
        return;
    if (!_translationService) {
        _translationService = RegisteredService();
        if (!_translationService) {
            // Nothing has been taken from the queue yet, so the requests keep their order and the
            // next Translate call tries again.
            LogicLog::Warning("There is no translation service; the translation requests stay queued");
            return;
        }
        _translationService->OnTranslateSuccess.Add(
            this, [this](const std::vector<ITranslationService::Translation>* translations) {
                TranslateSuccessEventHandler(translations);
            });
        _translationService->OnTranslateFailed.Add(
            this, [this](const std::string& message) { TranslateFailedEventHandler(message); });
        _translationService->OnContentOutOfLength.Add(this, [this] { ContentOutOfLengthEventHandler(); });
    }
    // Marked as in flight before the service is called: a service that answers from within its
    // Translate then finds the request it belongs to.
    _sentRequest = std::move(_requests.front());
    _requests.pop_front();
    ITranslationService::Request request;
    request.Text = _sentRequest->Text;
    request.TargetLanguage = GetCountryCode(_sentRequest->To);
    // Translate queues its requests with From as AutoDetected, so the source language goes out
    // unset.
    request.SourceLanguage = GetCountryCode(_sentRequest->From);
    request.Model = MODEL;
    LogicLog::Info("Translation request sent, " + std::to_string(_requests.size()) + " still queued");
    // Keep the service alive through the call even if it is replaced meanwhile.
    std::shared_ptr<ITranslationService> service = _translationService;
    service->Translate(request);
}

void AutoTranslation::TranslateSuccessEventHandler(const std::vector<ITranslationService::Translation>* translations)
{
    if (!_sentRequest)
        return;
    // The parts are joined without a separator, "Hel" and "lo" giving "Hello". A null list, an
    // empty list and a list of empty texts all leave the string empty and share the failure path.
    std::string joined;
    if (translations)
        for (const auto& translation : *translations)
            joined += translation.TranslatedText;
    if (joined.empty()) {
        TranslateFailedEventHandler("Returned translations are null");
        return;
    }
    // Taken out and cleared before the callback runs, so a Translate call made inside OnFinish can
    // already send the front of the queue. The TrySendNext below then finds a request in flight
    // and returns.
    TranslationRequest finished = std::move(*_sentRequest);
    _sentRequest.reset();
    if (finished.OnFinish)
        finished.OnFinish(joined);
    TrySendNext();
}

void AutoTranslation::TranslateFailedEventHandler(const std::string& message)
{
    if (!_sentRequest)
        return;
    LogicLog::Error("Translation error: $" + message);
    // Cleared first, since TrySendNext does nothing while a request is in flight. The failed text
    // is not queued again.
    _sentRequest.reset();
    TrySendNext();
}

void AutoTranslation::ContentOutOfLengthEventHandler()
{
    if (!_sentRequest)
        return;
    LogicLog::Error(_sentRequest->Tag + " can't be translated it have too long content");
    _sentRequest.reset();
    TrySendNext();
}

} // namespace QuorlinLogic
