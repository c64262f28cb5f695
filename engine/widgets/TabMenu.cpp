/*
 * Setup wires the buttons and must run before clicks have any effect here. A click goes through
 * OnClickButton, which stores the id, refreshes the buttons and then calls back.
 */
#include "engine/widgets/TabMenu.hpp"

#include "engine/core/Log.hpp"

namespace Harrowby {

void TabMenu::Setup(std::function<void(int)> onTabChanged, int initialTabId)
{
    _onTabChanged = std::move(onTabChanged);
    _currentTabId = initialTabId;
    for (std::size_t i = 0; i < Settings.size(); ++i) {
        Button* button = Settings[i].Button.Get();
        if (!button) {
            Log::Error("Button is null in tab setting");
            continue;
        }
        // Without this, a second Setup would leave two listeners on a button and one click would
        // call back twice.
        button->RemoveAllListeners();
        // A weak handle: a button that outlives its row does nothing when pressed.
        button->AddListener([self = Platform::Ref<TabMenu>(this), i] {
            TabMenu* menu = self.Get();
            // The row is found by index at the time of the click, so the index is checked again in
            // case Settings has shrunk.
            if (menu && i < menu->Settings.size())
                menu->OnClickButton(menu->Settings[i]);
        });
        button->SetInteractable(Settings[i].TabId != _currentTabId);
    }
    _wasSetup = true;
}

void TabMenu::SetCurrentId(int currentTab)
{
    _currentTabId = currentTab;
    RefreshButtons();
}

void TabMenu::OnClickButton(const TabSetting& setting)
{
    // Copied because the setting is a reference into Settings, which a handler may change.
    const int id = setting.TabId;
    _currentTabId = id;
    RefreshButtons();
    if (_onTabChanged)
        _onTabChanged(id);
}

void TabMenu::RefreshButtons()
{
    for (const auto& setting : Settings) {
        Button* button = setting.Button.Get();
        if (!button) {
            Log::Error("Button is null in tab setting");
            continue;
        }
        button->SetInteractable(setting.TabId != _currentTabId);
    }
}

void TabMenu::OnEnable()
{
    // Before Setup the current id is just the default 0, and a refresh would disable the button of
    // tab 0.
    if (_wasSetup)
        RefreshButtons();
}

} // namespace Harrowby
