#pragma once
// The cached on/off switch of the in-game banner that shows the automatic research's texts. The
// first read takes the client setting "ingame_notifications"; the setting's writer switches this
// first, so the banner follows the player's choice at once.
#include <optional>

namespace Velmora {

class Settings;

class InGameNotificationsManager {
public:
    explicit InGameNotificationsManager(Settings& settings)
        : _settings(settings)
    { }

    // The cached value; the first call reads the setting (default on).
    std::optional<bool> AreEnabled();
    void SetNotifications(bool value) { _cashedIsEnabledValue = value; }

private:
    Settings& _settings;
    std::optional<bool> _cashedIsEnabledValue;
};

} // namespace Velmora
