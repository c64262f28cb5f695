#pragma once
// A clickable UI element as far as popups need it: click listeners and whether it takes clicks.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"

namespace Harrowby {

class Button : public Platform::Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // A click: every listener in order, when the button is interactable and active.
    void Click()
    {
        if (!_interactable || !IsActiveAndEnabled())
            return;
        auto listeners = _listeners; // a listener may change the list
        for (auto& listener : listeners)
            if (listener)
                listener();
    }

private:
    bool _interactable = true;
    std::vector<std::function<void()>> _listeners;
};

} // namespace Harrowby
