/*
 * Runs a two-tab panel, avatars in an icon grid and frames on a fixed set of buttons, and builds
 * its object tree. SetupAvatars and SetupFrames are the two redraws: each stores its tab, then
 * lets UpdateButtons show the matching area, switch button and cover. Picking a frame changes
 * nothing here directly; the request goes to the users service, and the panel and the buttons
 * redraw when the frame event arrives. The builder fills the panel's references and leaves the
 * parts of the frames tab switched off, matching the tab the panel starts on.
 */
#include "client/ui/social/AvatarsPanel.hpp"

#include <set>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/SlidePanelTree.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/Users.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

// --- A frame button ---------------------------------------------------------------------------

void FrameSelectButton::Setup(int frame)
{
    // The id is kept even when no config is found for it; the picture then keeps its previous
    // sprite, but the selection mark and the tap still work with the new id.
    _frameId = frame;
    if (FramesManager* frames = GameMaster::FrameManager())
        if (std::optional<FramesConfig::FrameConfig> config = frames->GetFrameConfig(frame))
            if (Platform::Image* image = _frameImage.Get())
                image->SetSprite(config->Frame);
    SetSelection();
}

void FrameSelectButton::SetSelection()
{
    // An optional keeps "not set up yet" apart from frame id 0, so an unassigned button stays
    // unmarked even while the current frame is 0.
    if (Platform::Image* mark = _selectionMark.Get())
        mark->GetSceneObject()->SetActive(_frameId && *_frameId == GameManager::Settings().CurrentFrameId());
}

// The mark isn't moved here. SetFrame only sends the request, and SetSelection runs again on
// OnFrameChanged, so the button never shows a choice that hasn't been announced.
void FrameSelectButton::OnClick()
{
    if (!_frameId)
        return;
    // A missing player is treated like one without VIP and gets the alert.
    QuorlinLogic::Player* player = GameManager::Player();
    if (player && player->IsVip())
        AvatarsPanelBehaviour::SetFrame(*_frameId);
    else
        QuorlinLogic::AlertManager::Show("YOU_NEED_TO_BE_VIP_TO_SELECT_FRAME");
}

void FrameSelectButton::OnEnable()
{
    // Clearing first keeps a second enable from adding a second handler.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnFrameChanged, [this] { SetSelection(); });
    // Frame changes raised while the button was disabled didn't reach it, so the mark is brought
    // up to date here. This can run before Setup has given an id; SetSelection then just hides the
    // mark.
    SetSelection();
}

void FrameSelectButton::OnDisable()
{
    _subscriptions.Reset();
}

// --- The panel --------------------------------------------------------------------------------

void AvatarsPanelBehaviour::OnCreated()
{
    // A change made elsewhere redraws the panel even while it is hidden.
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _panelSubscriptions.Reset();
    // Both handlers also choose the tab: an avatar change brings up the avatars tab and a frame
    // change the frames tab, whichever was showing.
    _panelSubscriptions.Add(events.OnAvatarChanged, [this] { SetupAvatars(); });
    _panelSubscriptions.Add(events.OnFrameChanged, [this] { SetupFrames(); });
}

void AvatarsPanelBehaviour::OnDestroy()
{
    // The handlers capture a plain this, so they must be gone before the panel is.
    _panelSubscriptions.Reset();
    InventoryBehaviour::OnDestroy();
}

// The parameter is ignored: a set-up starts on the avatars tab even if the frames tab was showing
// before.
void AvatarsPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupAvatars();
}

// Reads _avatarPanelTab, so callers must store the new tab first.
void AvatarsPanelBehaviour::UpdateButtons()
{
    const bool frames = _avatarPanelTab == AvatarPanelTab::Frames;
    Kit::ShowObject(_backToAvatarsButtonObject, frames);
    Kit::ShowObject(_goToFramesButtonObject, !frames);
    Kit::ShowObject(_avatarsArea, !frames);
    Kit::ShowObject(_framesArea, frames);
    QuorlinLogic::Player* player = GameManager::Player();
    const bool vip = player && player->IsVip();
    // The cover needs three things at once: the frames tab, no VIP (having no player counts as
    // that) and a users service that isn't emulating the server on frames.
    Kit::ShowObject(
        _vipOnlyOverlayObject, frames && !vip && !GameManager::Backend().Users().IsEmulatingServerOnFrames());
}

void AvatarsPanelBehaviour::SetupAvatars()
{
    for (const auto& button : _selectFrameButtons)
        if (FrameSelectButton* b = button.Get())
            b->GetSceneObject()->SetActive(false);
    _avatarPanelTab = AvatarPanelTab::Avatars;
    UpdateButtons();
    const Items avatars = GameManager::Items().GetAvatars();
    Settings* settings = GameMaster::Settings();
    // Points at the settings' own set, not a copy, so whatever SetupItemIcons adds to it is
    // already in the settings; null without settings.
    std::set<int>* seen = settings ? &settings->SeenAvatars() : nullptr;
    SetupItemIcons(
        &avatars, [](const std::shared_ptr<QuorlinLogic::Item>& item) { ItemExtensions::ShowPopup(item, true); }, seen,
        [](ItemIcon* icon, const std::shared_ptr<QuorlinLogic::Item>& item) {
            if (!icon) {
                Platform::LogSink::Write(Platform::LogLevel::Error, "icon is null in setup item icon callback");
                return;
            }
            if (!item) {
                Platform::LogSink::Write(Platform::LogLevel::Error, "item is null in setup item icon calllback");
                return;
            }
            // Grey needs both conditions, so an item of another type is never greyed, whatever its
            // unlock state.
            icon->SetBlackAndWhite(item->Type() == QuorlinLogic::ItemType::Avatar && !item->IsAvatarUnlocked());
            icon->SetSelected(item->IsCurrentAvatar());
        });
    int unlocked = 0;
    for (const auto& item : avatars)
        if (item && item->IsAvatarUnlocked())
            ++unlocked;
    // An empty list counts as one, which avoids dividing by zero below: the label gets 0 and 1 and
    // the bar is empty. With 3 of 12 unlocked the bar is filled to 0.25.
    const int total = avatars.empty() ? 1 : static_cast<int>(avatars.size());
    Kit::SetText(_progressLabel, Kit::Tr("CURRENT_AVATRS_PROGRESS", {std::to_string(unlocked), std::to_string(total)}));
    if (Platform::Image* bar = _unlockProgress.Get())
        bar->SetFillAmount(static_cast<float>(unlocked) / static_cast<float>(total));
    // Passes the set back through the setter only after the icons are set up, so that ids added
    // meanwhile are included. The badge is refreshed after this for the same reason.
    if (settings)
        settings->SetSeenAvatars(settings->SeenAvatars());
    if (BadgeBehaviour* badge = _badge.Get(); badge && badge->GetSceneObject()->ActiveSelf())
        badge->RefreshManually();
}

void AvatarsPanelBehaviour::SetupFrames()
{
    EmptyContent();
    _avatarPanelTab = AvatarPanelTab::Frames;
    UpdateButtons();
    FramesManager* manager = GameMaster::FrameManager();
    // Without a frames manager the list is empty and the loop below switches every button off.
    const std::vector<FramesConfig::FrameConfig> frames
        = manager ? manager->GetAllFramesConfigs() : std::vector<FramesConfig::FrameConfig>{};
    for (std::size_t i = 0; i < _selectFrameButtons.size(); ++i) {
        FrameSelectButton* button = _selectFrameButtons[i].Get();
        if (!button)
            continue;
        // Buttons and configs are paired by position. With 4 configs, buttons 0 to 3 are shown and
        // 4 and 5 are switched off.
        const bool shown = i < frames.size();
        button->GetSceneObject()->SetActive(shown);
        if (shown)
            button->Setup(frames[i].Id);
    }
}

// Static, so that a frame button can call it without knowing its panel.
void AvatarsPanelBehaviour::SetFrame(int frameId)
{
    GameManager::Backend().Users().ChangeCurrentFrame(frameId, nullptr, false);
}

void AvatarsPanelBehaviour::OnClickShowFramesPanel()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        SetupFrames();
        return;
    }
    // The login answer may come after the panel is gone, so the callback holds a Ref and looks the
    // panel up then. A failed login alerts either way and leaves the tab as it was.
    Platform::Ref<AvatarsPanelBehaviour> self = this;
    backend.LogIn([self](bool ok) {
        if (!ok) {
            QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
            return;
        }
        if (AvatarsPanelBehaviour* panel = self.Get())
            panel->SetupFrames();
    });
}

void AvatarsPanelBehaviour::OnClickBackToAvatars()
{
    SetupAvatars();
}

void AvatarsPanelBehaviour::OnClickShowShop()
{
    // Stored before ShowShop so that the choice is already in place when the shop is asked for.
    ShopScreenBehaviour::TabToOpenOn = ShopScreenBehaviour::Tab::InAppPayments;
    if (SceneManager* scenes = GameMaster::SceneManager())
        scenes->ShowShop();
}

// --- The builder ------------------------------------------------------------------------------

namespace {

constexpr float PANEL_HEIGHT = 1360.0f;
constexpr float TOP_HEIGHT = Theme::ButtonHeight;
// The upper limit of frames the panel can show: SetupFrames fills only the buttons built here, so
// a seventh config would get none.
constexpr int FRAME_BUTTONS = 6;
constexpr float FRAME_CELL = 240.0f;

// The listener resolves the Ref at each tap, so a tap does nothing once the panel is gone.
template <class Action> void Bind(Platform::Button* button, Platform::Ref<AvatarsPanelBehaviour> self, Action action)
{
    button->AddListener([self, action] {
        if (AvatarsPanelBehaviour* panel = self.Get())
            (panel->*action)();
    });
}

} // namespace

PopableObject* MakeAvatarsPanel(Platform::RectTransform& parent)
{
    const SlidePanelTree<AvatarsPanelBehaviour> tree
        = BuildSlidePanel<AvatarsPanelBehaviour>("Avatars", parent, "AVATARS", PANEL_HEIGHT);
    AvatarsPanelBehaviour* panel = tree.Behaviour;
    panel->ToShowAndHide = PopAbleType::Avatars;
    Platform::Ref<AvatarsPanelBehaviour> self = panel;
    Platform::SceneObject* content = tree.Body;

    // The top row: the unlock progress and the tab switch.
    Platform::SceneObject* top = Kit::TopBand("Top", *content, TOP_HEIGHT, 0.0f, 0.0f);
    const float width = 1080.0f - 2.0f * Theme::EdgeMargin - 2.0f * Theme::PanelPadding;
    const float switchWidth = 320.0f;
    // The bar, one RowGap and the switch add up to the full width: the bar starts at the left edge
    // and the switch ends at the right edge.
    const float progressWidth = width - switchWidth - Theme::RowGap;
    Kit::ProgressBar progress = Kit::MakeProgressBar(
        "Progress", *top, {-width * 0.5f + progressWidth * 0.5f, 0.0f}, {progressWidth, Theme::ProgressHeight * 1.5f});
    panel->_unlockProgress = progress.Fill;
    panel->_progressLabel = progress.Value;
    const Platform::Vector2 switchAt{width * 0.5f - switchWidth * 0.5f, 0.0f};
    // Both switch buttons take the same place, which works because UpdateButtons shows just one of
    // them at a time.
    Platform::Button* toFrames = Kit::TextButton("GoToFrames", *top, switchAt, {switchWidth, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "AVATARS_SHOW_FRAMES");
    panel->_goToFramesButtonObject = toFrames->GetSceneObject();
    Bind(toFrames, self, &AvatarsPanelBehaviour::OnClickShowFramesPanel);
    Platform::Button* toAvatars = Kit::TextButton("BackToAvatars", *top, switchAt, {switchWidth, Theme::ButtonHeight},
        Kit::ButtonKind::Secondary, "AVATARS_BACK_TO_AVATARS");
    panel->_backToAvatarsButtonObject = toAvatars->GetSceneObject();
    Bind(toAvatars, self, &AvatarsPanelBehaviour::OnClickBackToAvatars);
    toAvatars->GetSceneObject()->SetActive(false);

    // The avatars' grid.
    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // Lowers the area's top edge by the row's height and a gap, so the grid starts below the top
    // row. The frames area gets the same offset.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(TOP_HEIGHT + Theme::RowGap)});
    Platform::SceneObject* grid = BuildIconGrid("Grid", *area, 224.0f);
    panel->_gridForItemIcons = grid->GetComponent<Platform::RectTransform>();
    Platform::SceneObject* empty = Kit::Centred("Empty", *area, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*empty, "INVENTORY_EMPTY", Kit::Small);
    empty->SetActive(false);
    panel->_empty = empty;
    panel->_avatarsArea = area;

    // The frames: three across, with the VIP-only cover over them.
    Platform::SceneObject* frames = Kit::Stretched("Frames", *content);
    frames->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(TOP_HEIGHT + Theme::RowGap)});
    const float gap = Theme::PanelPadding * 2.0f;
    for (int i = 0; i < FRAME_BUTTONS; ++i) {
        const std::string name = "Frame[" + std::to_string(i) + "]";
        const int column = i % 3;
        const int row = i / 3;
        // Cells hang from the top centre, with column 1 in the middle. For i = 4 the column is 1
        // and the row is 1, so the cell sits at x = 0, one cell and one gap down.
        Platform::SceneObject* cell = Kit::Anchored(name.c_str(), *frames, {0.5f, 1.0f},
            {(column - 1) * (FRAME_CELL + gap), -row * (FRAME_CELL + gap)}, {FRAME_CELL, FRAME_CELL});
        Platform::Image* fill = Kit::Card(*cell, true);
        auto* frameButton = cell->AddComponent<FrameSelectButton>();
        Platform::SceneObject* picture = Kit::Stretched("Picture", *cell, Theme::Step * 2.0f);
        frameButton->_frameImage = Kit::Picture(*picture, "avatar_frame_0");
        Platform::SceneObject* selected = Kit::Stretched("Selected", *cell, -Theme::Step);
        Platform::Image* mark = Kit::Picture(*selected, Theme::OutlineSprite, Theme::Positive);
        selected->SetActive(false);
        frameButton->_selectionMark = mark;
        auto* button = cell->AddComponent<Platform::Button>();
        button->TargetGraphic = fill;
        Platform::Ref<FrameSelectButton> frameRef = frameButton;
        button->AddListener([frameRef] {
            if (FrameSelectButton* b = frameRef.Get())
                b->OnClick();
        });
        // Cells start switched off with no id; SetupFrames turns on those that have a config and
        // gives them theirs.
        cell->SetActive(false);
        panel->_selectFrameButtons.push_back(frameButton);
    }
    Platform::SceneObject* vipOnly = Kit::BottomBand("VipOnly", *frames, 320.0f, 0.0f, 0.0f);
    Kit::Card(*vipOnly, true);
    Platform::SceneObject* vipText = Kit::TopBand("Text", *vipOnly, 120.0f, Theme::PanelPadding, Theme::PanelPadding);
    Kit::KeyLabel(*vipText, "AVATARS_VIP_ONLY", Kit::Body);
    Platform::Button* getVip = Kit::TextButton(
        "GetVip", *vipOnly, {0.0f, -64.0f}, {480.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "AVATARS_GET_VIP");
    Bind(getVip, self, &AvatarsPanelBehaviour::OnClickShowShop);
    vipOnly->SetActive(false);
    panel->_vipOnlyOverlayObject = vipOnly;
    frames->SetActive(false);
    panel->_framesArea = frames;
    return panel;
}

} // namespace Velmora
