#pragma once
// A row of tab buttons: the current tab's button is not interactable, the others are; a click
// makes its tab current and calls back with its id.
#include <functional>
#include <vector>

#include "engine/popups/Button.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {

class TabMenu : public Platform::Component {
public:
    struct TabSetting {
        int TabId = 0;
        Platform::Ref<Platform::Button> Button;
    };

    // Editor settings.
    std::vector<TabSetting> Settings;

    void Setup(std::function<void(int)> onTabChanged, int initialTabId);
    // Sets the current tab and refreshes the buttons, without the callback.
    void SetCurrentId(int currentTab);
    int GetId() const { return _currentTabId; }
    void OnClickButton(const TabSetting& setting);
    void RefreshButtons();

protected:
    void OnEnable() override;

private:
    int _currentTabId = 0;
    bool _wasSetup = false;
    std::function<void(int)> _onTabChanged;
};

} // namespace Harrowby
