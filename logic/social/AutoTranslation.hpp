#pragma once
// The queued machine translation of chat messages: one request in flight at a time, the others
// waiting in order. The translation service is the one the client registered (RegisterService),
// found on the first send; without one the requests stay queued.
//
// Each answer ends the request in flight and sends the next one: a success with translations
// calls the request's OnFinish with their texts joined; a success without translations (or with
// only empty texts) counts as a failure ("Returned translations are null"); a failure and a
// too-long text only log. OnFinish is not called for them.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/social/ITranslationService.hpp"

namespace QuorlinLogic {

class AutoTranslation {
public:
    enum class Languages : std::int32_t {
        AutoDetected = 0,
        English = 1,
        Korean = 2,
        Japan = 3,
        ChineseSimplified = 4,
        ChineseTraditional = 5,
        German = 6,
        French = 7,
        Portuguese = 8,
        Italian = 9,
        Hindi = 10,
        Russian = 11,
        Spanish = 12,
        Polish = 13,
    };

    struct TranslationRequest {
        Languages From = Languages::AutoDetected;
        Languages To = Languages::AutoDetected;
        std::string Tag;
        std::string Text;
        bool Cache = true;
        std::function<void(const std::string&)> OnFinish;
    };

    static constexpr const char* MODEL = "nmt";

    // Replaces the service every translator uses from its next send on; none unregisters it.
    static void RegisterService(std::shared_ptr<ITranslationService> service);

    AutoTranslation();
    ~AutoTranslation();
    AutoTranslation(const AutoTranslation&) = delete;
    AutoTranslation& operator=(const AutoTranslation&) = delete;

    // Queues the text for translation from a detected language into `to`.
    void Translate(const std::string& text, Languages to, std::function<void(const std::string&)> onFinish);

    bool IsInitialized() const { return _isInitialized; }
    std::size_t QueuedCount() const { return _requests.size(); }
    bool HasRequestInFlight() const { return _sentRequest.has_value(); }

    // The service's code of a language ("en", "zh-CN", ...); none for AutoDetected.
    static std::optional<std::string> GetCountryCode(Languages language);
    // The game's code of a language ("EN", "ZH_TR", ...); "Unknown" for AutoDetected.
    static std::string GetGameCountryCode(Languages language);
    // The service's code of a game code; none for a code outside the table.
    static std::optional<std::string> GetCountryCodeByGameCC(const std::string& gameCode);

private:
    void TrySendNext();
    void TranslateSuccessEventHandler(const std::vector<ITranslationService::Translation>* translations);
    void TranslateFailedEventHandler(const std::string& message);
    void ContentOutOfLengthEventHandler();
    void Unsubscribe();

    bool _isInitialized = false;
    std::shared_ptr<ITranslationService> _translationService;
    std::deque<TranslationRequest> _requests;
    std::optional<TranslationRequest> _sentRequest;
};

} // namespace QuorlinLogic
