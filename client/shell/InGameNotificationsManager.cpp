/*
 * Fills the cache only while it is empty, so a value set beforehand wins over the setting.
 */
#include "client/shell/InGameNotificationsManager.hpp"

#include "client/shell/ClientSettings.hpp"

namespace Velmora {

std::optional<bool> InGameNotificationsManager::AreEnabled()
{
    if (!_cashedIsEnabledValue)
        _cashedIsEnabledValue = _settings.AreAutoresearchNotificationsEnabled();
    return _cashedIsEnabledValue;
}

} // namespace Velmora
