// The queued machine translation: one request in flight, each answer sends the next, an empty
// success is a failure, and the language code tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/social/AutoTranslation.hpp"
#include "support/LogCapture.hpp"

namespace {

using QuorlinLogic::AutoTranslation;
using QuorlinLogic::ITranslationService;
using Languages = AutoTranslation::Languages;

// A service whose answers the test gives by hand.
class ManualTranslationService : public ITranslationService {
public:
    // Requests in the order they were sent. Nothing is answered by itself, so the size tells how
    // many the translator has let out.
    std::vector<Request> Received;
    void Translate(const Request& request) override { Received.push_back(request); }
    // The event gets a pointer to this parameter, which ends with the call, so a handler has to
    // copy what it wants to keep.
    void Succeed(std::vector<Translation> translations) { OnTranslateSuccess.Invoke(&translations); }
    // A null list is a different input from a list with an empty text; the translator must take
    // both as a failure.
    void SucceedWithNothing() { OnTranslateSuccess.Invoke(nullptr); }
    void Fail(const std::string& message) { OnTranslateFailed.Invoke(message); }
    void TooLong() { OnContentOutOfLength.Invoke(); }
};

class AutoTranslationTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualTranslationService> Service = std::make_shared<ManualTranslationService>();
    std::vector<std::string> Finished;

    // The service belongs to AutoTranslation as a whole and not to one translator, so it has to be
    // taken out again after the test.
    void SetUp() override { AutoTranslation::RegisterService(Service); }
    void TearDown() override { AutoTranslation::RegisterService(nullptr); }

    void Queue(AutoTranslation& translator, const std::string& text, Languages to = Languages::Polish)
    {
        translator.Translate(text, to, [this](const std::string& result) { Finished.push_back(result); });
    }
};

// Three texts are queued, the first goes out at once and two wait. A success, a failure and a
// too-long content each end the request in flight, and the first two of these answers bring out
// the next text.
TEST_F(AutoTranslationTest, OneRequestIsInFlightAndEachAnswerSendsTheNext)
{
    AutoTranslation translator;
    Queue(translator, "one");
    Queue(translator, "two", Languages::ChineseTraditional);
    Queue(translator, "three");
    ASSERT_EQ(Service->Received.size(), 1u);
    EXPECT_EQ(Service->Received[0].Text, "one");
    EXPECT_EQ(Service->Received[0].TargetLanguage, "pl");
    EXPECT_FALSE(Service->Received[0].SourceLanguage) << "the source is detected";
    EXPECT_EQ(Service->Received[0].Model, "nmt");
    EXPECT_EQ(translator.QueuedCount(), 2u);

    // Two partial translations come back for one text: je and den become jeden.
    Service->Succeed({{"je", "en"}, {"den", "en"}});
    EXPECT_EQ(Finished, std::vector<std::string>{"jeden"}) << "the texts joined without separator";
    ASSERT_EQ(Service->Received.size(), 2u);
    EXPECT_EQ(Service->Received[1].TargetLanguage, "zh-TW");

    ::Testing::LogCapture log;
    // Ends the request for "two"; "three" goes out all the same. The dollar sign is part of the
    // logged text.
    Service->Fail("quota");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Translation error: $quota"));
    ASSERT_EQ(Service->Received.size(), 3u);
    Service->TooLong();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, " can't be translated it have too long content"));
    EXPECT_FALSE(translator.HasRequestInFlight());
    EXPECT_EQ(Finished.size(), 1u) << "failures call nothing back";

    // An answer with nothing in flight changes nothing.
    Service->Succeed({{"late", "en"}});
    EXPECT_EQ(Finished.size(), 1u);
}

// A null list ends a and a list with one empty text ends b, so the same error is logged twice. The
// next request is sent while the previous answer is still being handled, so the in-flight mark
// must not be cleared after that send, or c would lose it.
TEST_F(AutoTranslationTest, AnEmptySuccessIsAFailureAndTheNextRequestStaysInFlight)
{
    ::Testing::LogCapture log;
    AutoTranslation translator;
    Queue(translator, "a");
    Queue(translator, "b");
    Queue(translator, "c");
    Service->SucceedWithNothing();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Translation error: $Returned translations are null"));
    Service->Succeed({{"", "en"}});
    EXPECT_EQ(log.CountContaining("Returned translations are null"), 2);
    EXPECT_TRUE(Finished.empty());
    ASSERT_EQ(Service->Received.size(), 3u);
    EXPECT_TRUE(translator.HasRequestInFlight()) << "c waits for its own answer";
    Service->Succeed({{"C", "en"}});
    EXPECT_EQ(Finished, std::vector<std::string>{"C"});
}

// A text queued without a service is kept and a warning logged. Once y is queued as well, a single
// request is out and it is x, so the order holds and y waits.
TEST_F(AutoTranslationTest, WithoutAServiceRequestsStayQueuedUntilOneIsRegistered)
{
    AutoTranslation::RegisterService(nullptr);
    ::Testing::LogCapture log;
    AutoTranslation translator;
    Queue(translator, "x");
    EXPECT_EQ(translator.QueuedCount(), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no translation service"));
    AutoTranslation::RegisterService(Service);
    Queue(translator, "y");
    ASSERT_EQ(Service->Received.size(), 1u);
    EXPECT_EQ(Service->Received[0].Text, "x");
}

// Game codes are not the service codes in capitals: Korean is ko and KR, Japanese ja and JP,
// German de and GE. That is why both directions need a table.
TEST(AutoTranslationCodesTest, ServiceAndGameCodesFollowTheTable)
{
    struct Case {
        Languages Language;
        // Empty for AutoDetected, which has no service code.
        std::optional<std::string> Service;
        std::string Game;
    };
    const std::vector<Case> cases = {
        {Languages::AutoDetected, std::nullopt, "Unknown"},
        {Languages::English, "en", "EN"},
        {Languages::Korean, "ko", "KR"},
        {Languages::Japan, "ja", "JP"},
        {Languages::ChineseSimplified, "zh-CN", "ZH"},
        {Languages::ChineseTraditional, "zh-TW", "ZH_TR"},
        {Languages::German, "de", "GE"},
        {Languages::French, "fr", "FR"},
        {Languages::Portuguese, "pt", "PR"},
        {Languages::Italian, "it", "IT"},
        {Languages::Hindi, "hi", "HN"},
        {Languages::Russian, "ru", "RU"},
        {Languages::Spanish, "es", "ES"},
        {Languages::Polish, "pl", "PL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Game);
        EXPECT_EQ(AutoTranslation::GetCountryCode(c.Language), c.Service);
        EXPECT_EQ(AutoTranslation::GetGameCountryCode(c.Language), c.Game);
        // AutoDetected has no service code to come back to; its game code, Unknown, is checked
        // after the loop and gives nothing, like a code outside the table.
        if (c.Service) {
            EXPECT_EQ(AutoTranslation::GetCountryCodeByGameCC(c.Game), c.Service);
        }
    }
    EXPECT_FALSE(AutoTranslation::GetCountryCodeByGameCC("XX"));
    EXPECT_FALSE(AutoTranslation::GetCountryCodeByGameCC("Unknown"));
}

} // namespace
