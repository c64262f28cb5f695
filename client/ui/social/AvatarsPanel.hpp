#pragma once
// The avatars panel (kind Avatars, 37): a sliding grid of every avatar (grey while locked, the
// current one selected; a tap opens the avatar's item popup, whose second button makes it the
// current avatar), the unlock progress, and a frames tab where a VIP player picks the frame around
// the avatar. The frames tab logs in first; a player without VIP sees the VIP-only cover with its
// way to the shop, and a tapped frame only alerts.
//
//   Avatars        the panel (SlideAbleObject): Window (Dim, Panel: Title, Close,
//                  Top/Progress (Fill, Value), Top/GoToFrames, Top/BackToAvatars,
//                  Body/Area/Grid/Content/Item[n], Body/Area/Empty,
//                  Body/Frames/Frame[n] (Picture, Selected), Body/Frames/VipOnly (Text, GetVip))
#include <optional>
#include <vector>

#include "client/ui/items/Inventory.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Image;
class Text;
} // namespace Platform

namespace Velmora {

class FrameSelectButton : public Platform::Component {
public:
    Platform::Ref<Platform::Image> _frameImage;
    Platform::Ref<Platform::Image> _selectionMark;

    // Shows the frame of that id and whether it is the current one.
    void Setup(int frame);
    void SetSelection();
    // A VIP player's tap picks the frame; anybody else's alerts "YOU_NEED_TO_BE_VIP_TO_SELECT_FRAME".
    void OnClick();
    const std::optional<int>& FrameId() const { return _frameId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<int> _frameId;
    Platform::Subscriptions _subscriptions;
};

class AvatarsPanelBehaviour : public InventoryBehaviour {
public:
    enum class AvatarPanelTab { Avatars = 0, Frames = 1 };

    // Template settings.
    Platform::Ref<Platform::Image> _unlockProgress; // a filled image
    Platform::Ref<Platform::Text> _progressLabel;
    Platform::Ref<Platform::SceneObject> _backToAvatarsButtonObject;
    Platform::Ref<Platform::SceneObject> _goToFramesButtonObject;
    Platform::Ref<Platform::SceneObject> _vipOnlyOverlayObject;
    // The grid's area and the frames' area, shown one at a time.
    Platform::Ref<Platform::SceneObject> _avatarsArea;
    Platform::Ref<Platform::SceneObject> _framesArea;
    std::vector<Platform::Ref<FrameSelectButton>> _selectFrameButtons;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupAvatars();
    void SetupFrames();
    // Asks the users service for the frame (sent for a VIP player, announced on success).
    static void SetFrame(int frameId);

    void OnClickShowFramesPanel();
    void OnClickBackToAvatars();
    void OnClickShowShop();
    AvatarPanelTab Tab() const { return _avatarPanelTab; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void UpdateButtons();

    AvatarPanelTab _avatarPanelTab = AvatarPanelTab::Avatars;
    Platform::Subscriptions _panelSubscriptions;
};

} // namespace Velmora
