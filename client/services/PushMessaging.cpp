/*
 * Obtains the messaging token once per run and logs what arrives. Initialize reuses the stored
 * token or makes a new one through the answers helper, and OnTokenReceived logs it masked and
 * stores it.
 */
#include "client/services/PushMessaging.hpp"

#include <optional>
#include <random>

#include "client/shell/ClientSettings.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

PushMessaging::PushMessaging(Settings& settings, ServiceAnswers answers)
    : _settings(settings)
    , _answers(answers)
{ }

void PushMessaging::Initialize()
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Push messaging starts");
    // Repeated calls are logged but ask for no second token.
    if (_initialized)
        return;
    _initialized = true;
    // Copied before the request, so the function that makes the answer does not touch the
    // settings.
    std::optional<std::string> stored = _settings.MessagingToken();
    _answers.Ask<std::string>([stored] { return stored && !stored->empty() ? *stored : MakeToken(); },
        [this](std::string token) { OnTokenReceived(token); });
}

void PushMessaging::OnTokenReceived(const std::string& token)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Push messaging token received: " + Mask(token));
    _settings.SetMessagingToken(token);
}

void PushMessaging::OnMessageReceived(const std::string& rawData)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Push message received: " + rawData);
}

std::string PushMessaging::MakeToken()
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    token.reserve(32);
    for (int word = 0; word < 4; ++word) {
        // Four words of eight digits give 32, lowest four bits first: 0x1F becomes "f1000000".
        std::uint32_t bits = source();
        for (int digit = 0; digit < 8; ++digit, bits >>= 4)
            token += HEX[bits & 0xF];
    }
    return token;
}

std::string PushMessaging::Mask(const std::string& token)
{
    return token.substr(0, 6) + "...";
}

} // namespace Velmora
