#pragma once
// The engine-level event hub: six multicast callbacks, empty at first. Raisers call the Raise...
// operations, which do nothing when nobody listens.
#include <string>

#include "engine/core/Multicast.hpp"

namespace Harrowby {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

class EventManager {
public:
    Multicast<const std::string&> OnInventoryStateChanged;
    Multicast<> OnNotationTypeChanged;
    Multicast<ScreenOrientation> OnDeviceOrientationChanged;
    Multicast<> OnPopupsStateChanged;
    Multicast<> OnNetworkRequestFailed;
    Multicast<> OnTranslationChanged;

    void RaiseInventoryStateChanged(const std::string& inventoryName) { OnInventoryStateChanged.Invoke(inventoryName); }
    void RaiseNotationTypeChanged() { OnNotationTypeChanged.Invoke(); }
    void RaiseDeviceOrientationChanged(ScreenOrientation orientation)
    {
        OnDeviceOrientationChanged.Invoke(orientation);
    }
    void RaisePopupsStateChanged() { OnPopupsStateChanged.Invoke(); }
    void RaiseNetworkRequestFailed() { OnNetworkRequestFailed.Invoke(); }
    void RaiseTranslationChanged() { OnTranslationChanged.Invoke(); }
};

} // namespace Harrowby
