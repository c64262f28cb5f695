#pragma once
// What the logic uses of the client's shell that is not a registered service of the facade: the
// short alerts. The client registers its implementation at start-up; until then every alert is
// dropped with the error line "Alert manager is null".
#include <memory>
#include <string>
#include <vector>

namespace QuorlinLogic {

// The client's alert display.
class IAlerts {
public:
    virtual ~IAlerts() = default;
    // Shows the localised text of the key formatted with the arguments; returns at once.
    virtual void Show(const std::string& key, const std::vector<std::string>& args) = 0;
    // Shows a literal text (server texts, countdowns).
    virtual void ShowUntranslated(const std::string& text) = 0;
};

class AlertManager {
public:
    // Replaces the registered implementation; none unregisters it.
    static void Register(std::shared_ptr<IAlerts> alerts);
    static IAlerts* Registered();

    static void Show(const std::string& key, const std::vector<std::string>& args = {});
    static void ShowUntranslated(const std::string& text);
};

} // namespace QuorlinLogic
