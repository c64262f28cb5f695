#pragma once
// The local notifications' settings (popup kind NotificationSettings, 60): one row per kind from
// ResearchFinished to StaminaFull with its on/off switch; a switch change is stored at once.
// Apply cancels every notification, schedules all enabled kinds again and closes the popup.
//
//   NotificationSettings     the popup frame, titled "NOTIFICATIONS", with its close button
//     Window/Content/List/Content/Cell[i]   a switch row: Label, Switch (On, Off)
//     Window/Apply           the footer's button
#include "client/ui/main/PopupBases.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class RecyclingListView;
}

namespace Velmora {

// One row of the list.
class NotificationSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    struct Config {
        int notifiactionId = 0;
    };

    Platform::Ref<Harrowby::SwitchBehaviour> _areEnabled;
    Platform::Ref<Platform::Text> _notificationTypeText;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void SwitchNotifications();
    int Kind() const { return _config.notifiactionId; }

private:
    Config _config;
};

class NotificationSettingsPopup : public PopableObject {
public:
    Platform::Ref<Platform::RecyclingListView> _list;

    // One row for each kind from 2 to 11, in value order.
    void Setup(const Harrowby::PopupParameter&) override;
    void OnClickApply();
};

} // namespace Velmora
