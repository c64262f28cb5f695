/*
 * Shows a switch for each notification kind and applies the result to the scheduled notifications.
 * Setup fills the list with one Config per kind, and the list hands these to its cells through
 * ScrollCellIndex. A tap changes the settings' set of disabled kinds, while the schedule itself is
 * renewed only by OnClickApply. The set names what is off, so a kind is switched on by removing
 * it.
 */
#include "client/ui/settings/NotificationSettingsPopup.hpp"

#include "client/services/NotificationsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/settings/SettingsControls.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

// A cell may be given another kind later, so each call replaces the stored Config, the label and
// the switch. Data of any type other than Config gives a null pointer from any_cast, and the row
// stays as it was.
void NotificationSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    const Config* config = std::any_cast<Config>(&data.Data);
    if (!config)
        return;
    _config = *config;
    if (Platform::Text* text = _notificationTypeText.Get())
        text->SetText(Harrowby::LanguageDictionary::Get(
            NotificationsManager::GetNotificationTextName(_config.notifiactionId).value_or("")));
    Velmora::NotificationsManager* notifications = GameMaster::NotificationsManager();
    // Without a notifications manager the row shows as off.
    const bool enabled = notifications
        && notifications->IsNotificationEnabled(
            static_cast<NotificationsManager::NotificationType>(_config.notifiactionId));
    if (Harrowby::SwitchBehaviour* view = _areEnabled.Get())
        view->SetValue(enabled, false);
}

void NotificationSlotBehaviour::SwitchNotifications()
{
    Harrowby::SwitchBehaviour* view = _areEnabled.Get();
    Velmora::Settings* settings = GameMaster::Settings();
    // Kind 0 is the default of a cell that has not received its data yet, and a tap on such a row
    // must not put 0 into the disabled set.
    if (!view || !settings || _config.notifiactionId == 0)
        return;
    // The switch is flipped first and its new value then decides the set. If kind 5 is on, a tap
    // turns the switch off and inserts 5; the next tap turns it on and erases 5.
    view->SetValue(!view->Value(), true);
    std::set<int>& disabled = settings->DisabledNotifications();
    if (view->Value())
        disabled.erase(_config.notifiactionId);
    else
        disabled.insert(_config.notifiactionId);
    settings->SetDisabledNotifications(disabled);
}

void NotificationSettingsPopup::Setup(const Harrowby::PopupParameter&)
{
    Platform::RecyclingListView* list = _list.Get();
    if (!list)
        return;
    // Old entries are cleared first, or opening the popup again would list each kind twice. The
    // loop includes LAST_KIND, and the cells are refilled only once the data is complete.
    list->Data().clear();
    for (int kind = NotificationsManager::FIRST_KIND; kind <= NotificationsManager::LAST_KIND; ++kind)
        list->Data().emplace_back(NotificationSlotBehaviour::Config{kind});
    list->RefillCells();
}

void NotificationSettingsPopup::OnClickApply()
{
    if (Velmora::NotificationsManager* notifications = GameMaster::NotificationsManager()) {
        // Cancelling must come before scheduling, or it would remove the notifications just
        // scheduled. Without a manager the popup still closes, and the switch changes are kept
        // because each tap already stored them.
        notifications->CancelAllNotifications();
        notifications->SheduleAll();
    }
    OnClickExitButton();
}

namespace {

constexpr float ROW_HEIGHT = 120.0f;
// The ten rows in sight between the title bar and the footer.
constexpr Kit::Vector2 WINDOW{
    936.0f, Theme::TitleBarHeight + 10.0f * (ROW_HEIGHT + Theme::RowGap) - Theme::RowGap + Theme::FooterHeight + 8.0f};

} // namespace

PopableObject* MakeNotificationSettingsPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = WINDOW;
    options.TitleKey = "NOTIFICATIONS";
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("NotificationSettings", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<NotificationSettingsPopup>();
    popup->SetCanvasGroup(frame.Group);
    Platform::Ref<NotificationSettingsPopup> self = popup;
    frame.Close->AddListener([self] {
        if (NotificationSettingsPopup* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    const float width = WINDOW.X - Theme::PanelPadding * 2.0f;
    // The builder only makes an empty row; its label and switch state come later from
    // ScrollCellIndex. The width is captured by value, so the builder does not depend on this
    // function's locals.
    const Kit::ListParts list = Kit::MakeList(
        "List", *content, ROW_HEIGHT,
        [width](Platform::SceneObject& cell) {
            SettingsControls::SwitchRow row
                = SettingsControls::MakeSwitchRow("Row", cell, {0.0f, 0.0f}, {width, ROW_HEIGHT}, "");
            auto* slot = cell.AddComponent<NotificationSlotBehaviour>();
            slot->_areEnabled = row.Switch;
            slot->_notificationTypeText = row.Label;
            // The listener holds the slot and not a kind, because the cell can be reused for
            // another row. SwitchNotifications reads the kind from _config at the moment of the
            // tap.
            Platform::Ref<NotificationSlotBehaviour> ref = slot;
            row.Button->AddListener([ref] {
                if (NotificationSlotBehaviour* s = ref.Get())
                    s->SwitchNotifications();
            });
        },
        "NO_NOTIFICATION_KINDS");
    popup->_list = list.List;
    Kit::FooterButton("Apply", frame, 0, 1, Kit::ButtonKind::Primary, "APPLY")->AddListener([self] {
        if (NotificationSettingsPopup* p = self.Get())
            p->OnClickApply();
    });
    return popup;
}

} // namespace Velmora
