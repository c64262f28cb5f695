#pragma once
// Push messaging: the messaging token, which the client keeps in its settings and sends with every
// backend request. The stand-in hands out one random 128-bit token per installation (it keeps the
// stored one), answered on the worker and taken in on the main thread. Messages only get logged.
#include <string>

#include "client/services/MainThreadDelivery.hpp"

namespace Velmora {

class Settings;

class PushMessaging {
public:
    PushMessaging(Settings& settings, ServiceAnswers answers);

    void Initialize();
    // Logs the token masked (its first 6 characters) and stores it.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& rawData);

    // 32 lower-case hexadecimal digits from the system's random source.
    static std::string MakeToken();
    // The first 6 characters followed by "...".
    static std::string Mask(const std::string& token);

private:
    Settings& _settings;
    ServiceAnswers _answers;
    bool _initialized = false;
};

} // namespace Velmora
