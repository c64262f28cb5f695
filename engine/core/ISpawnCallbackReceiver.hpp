#pragma once

namespace Harrowby {

// Called once on a component right after the loading steps created its object from a template.
class ISpawnCallbackReceiver {
public:
    virtual ~ISpawnCallbackReceiver() = default;
    virtual void OnSpawned() = 0;
};

} // namespace Harrowby
