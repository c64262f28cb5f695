/*
 * Ties the subclass's popup handler to the engine's event hub while the component is enabled,
 * using the component itself as the key that OnDisable later removes.
 */
#include "engine/popups/PopupManagerListenerBehaviour.hpp"

#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"

namespace Harrowby {

void PopupManagerListenerBehaviour::OnEnable()
{
    if (auto* events = GameMaster::EventManager())
        events->OnPopupsStateChanged.Add(this, [this] { OnPopupsStateChanged(); });
}

void PopupManagerListenerBehaviour::OnDisable()
{
    if (!GameMaster::IsInitialized())
        return;
    if (auto* events = GameMaster::EventManager())
        events->OnPopupsStateChanged.Remove(this);
}

} // namespace Harrowby
