#pragma once
// A component that hears OnPopupsStateChanged of the engine event hub while it is enabled.
#include "platform/scene/Component.hpp"

namespace Harrowby {

class PopupManagerListenerBehaviour : public Platform::Component {
protected:
    virtual void OnPopupsStateChanged() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Harrowby
