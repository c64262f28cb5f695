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
        button->RemoveAllListeners();
        button->AddListener([this, i] {
            if (i < Settings.size())
                OnClickButton(Settings[i]);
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
    if (_wasSetup)
        RefreshButtons();
}

} // namespace Harrowby
