/*
 * Assembles the shell's canvas tree out of kit widgets and hands each behaviour the widgets it
 * drives. Both public builders run BuildLayer, which makes the root canvas, the popups' root and
 * the fixed layers, then registers the alerts and the input blocker with the logic. The start-up
 * variant adds a loading layer that receives the list of popup builders, while the plain one
 * spawns those popups at once. Several layers are switched off while their behaviour is added and
 * its fields are set, and on again afterwards, so that they wake with their references in place.
 * Button listeners hold a Ref to their popup or overlay and check it before the call.
 */
#include "client/ui/main/ShellScreen.hpp"

#include <string>

#include "client/services/PrivacyPolicyPopup.hpp"
#include "client/shell/Alerts.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/shell/RootCanvasBehaviour.hpp"
#include "client/ui/economy/SpeciesPanel.hpp"
#include "client/ui/events/EventContents.hpp"
#include "client/ui/guild/GuildMembersList.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/items/SoulOfTheGodViews.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/TestVideoOverlay.hpp"
#include "engine/widgets/UIProgressBar.hpp"
#include "logic/core/ClientServices.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;

using Kit::Centred;
using Kit::Element;
using Kit::Fill;
using Kit::Layer;
using Kit::Stretched;

// The shell's popups: a window of the standard frame, without a title.
Kit::PopupFrame PopupObject(const char* name, SceneObject& root)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 560.0f};
    return Kit::MakePopupFrame(name, root, options);
}

// The popups of the table, as the loading panel prepares them.
std::vector<LoadingPanelBehaviour::PopupToLoad> PreparedPopups()
{
    // Rows without a builder are left out. The list carries the kind and the builder, so nothing
    // is created until the loading panel works through it.
    std::vector<LoadingPanelBehaviour::PopupToLoad> popups;
    for (const PopupKind& row : PopupKinds())
        if (row.Build)
            popups.push_back({row.Kind, row.Build});
    return popups;
}

// Unlike the transition and alert layers, this one is still off when the function returns: it goes
// to the GameMaster, which decides when loading starts.
void BuildLoading(SceneObject& shell, SceneObject& popups)
{
    SceneObject* layer = Stretched("Loading", shell);
    layer->SetActive(false);
    Layer(*layer, ShellScreen::LOADING_ORDER);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    Fill(*layer, Theme::Cover, true);
    Kit::LabelStyle title = Kit::Heading;
    title.Size = Theme::TitleSize;
    Kit::Label(*Centred("Text", *layer, {0.0f, 120.0f}, {900.0f, 160.0f}), title)->SetText("Velmora");
    const Kit::ProgressBar bar = Kit::MakeProgressBar("Bar", *layer, {0.0f, -120.0f}, {800.0f, Theme::ProgressHeight});
    // The engine's bar moves the fill's right edge: the fill shows whole, its mask does the work.
    bar.Fill->SetImageType(Platform::Image::Type::Simple);
    auto* fillRect = bar.Fill->GetSceneObject()->GetComponent<RectTransform>();
    // With the pivot on the left edge, a change of width moves the right end and leaves the left
    // end in place.
    fillRect->SetPivot({0.0f, 0.5f});
    // The kit's bar comes with a value label, which is switched off here so that the bar shows
    // progress by its length alone.
    bar.Value->GetSceneObject()->SetActive(false);
    auto* progress = bar.Root->AddComponent<Harrowby::UIProgressBar>();
    progress->Mask = fillRect;
    progress->MarginOfMask = Theme::Step * 0.5f;
    auto* panel = layer->AddComponent<LoadingPanelBehaviour>();
    panel->_canvasGroup = group;
    panel->_progressBar = progress;
    // The prepared popups belong under the common popups' root, not under the loading layer, which
    // is a separate branch of the shell.
    panel->_uuiRoot = popups.GetComponent<RectTransform>();
    panel->_popupsToPrepare = PreparedPopups();
    if (GameMaster* root = GameMaster::Instance())
        root->SetLoading(layer);
}

void BuildBanner(SceneObject& shell)
{
    SceneObject* layer = Stretched("Banner", shell);
    Layer(*layer, ShellScreen::BANNER_ORDER);
    SceneObject* banner = Element("Panel", *layer);
    // The panel sleeps until its text, transform and both positions are set; the layer around it
    // stays active.
    banner->SetActive(false);
    auto* rect = banner->GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top centre, so the two positions below measure the panel's
    // top edge from the canvas's top. Hidden at 200, the 170-high panel has its lower edge 30
    // above the canvas; shown at -360, its top edge lies 360 below the canvas's top.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({980.0f, 170.0f});
    Platform::Color panel = Theme::PanelRaised;
    panel.A = Theme::BarOpacity;
    Kit::Panel(*banner, panel);
    Kit::LabelStyle style = Kit::Body;
    style.Bold = true;
    Platform::Text* text = Kit::Label(*Stretched("Text", *banner, Theme::PanelPadding), style);
    auto* behaviour = banner->AddComponent<NotificationPopupBehaviour>();
    behaviour->_upperBoldedText = text;
    behaviour->Transform = rect;
    behaviour->_hiddenPosition = {0.0f, 200.0f};
    behaviour->_shownPosition = {0.0f, -360.0f};
    banner->SetActive(true);
}

void BuildTransition(SceneObject& shell)
{
    SceneObject* layer = Stretched("Transition", shell);
    // Off only while it is wired: the last line wakes the layer, and from then on the panel
    // controls the cover through the canvas group it was given.
    layer->SetActive(false);
    Layer(*layer, ShellScreen::TRANSITION_ORDER);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    Fill(*layer, Theme::Cover, true);
    auto* panel = layer->AddComponent<TransitionPanel>();
    panel->SetCanvasGroup(group);
    layer->SetActive(true);
}

void BuildAlert(SceneObject& shell)
{
    SceneObject* layer = Stretched("Alert", shell);
    layer->SetActive(false);
    Layer(*layer, ShellScreen::ALERT_ORDER);
    SceneObject* toast = Centred("Toast", *layer, {0.0f, 0.0f}, {900.0f, 150.0f});
    // The group sits on the toast and not on the layer, because the toast is what moves and fades
    // while the layer with the AlertManager stays active.
    auto* group = toast->AddComponent<Platform::CanvasGroup>();
    Platform::Color panel = Theme::PanelRaised;
    panel.A = Theme::BarOpacity;
    Kit::Panel(*toast, panel);
    Platform::Text* text = Kit::Label(*Stretched("Text", *toast, Theme::PanelPadding), Kit::Body);
    auto* alerts = layer->AddComponent<AlertManager>();
    alerts->_toAnimate = toast->GetComponent<RectTransform>();
    alerts->_text = text;
    alerts->_canvasGroupToAnimate = group;
    layer->SetActive(true);
}

void BuildTestVideo(SceneObject& shell)
{
    SceneObject* layer = Stretched("TestVideo", shell);
    Layer(*layer, TestVideoOverlay::ORDER);
    SceneObject* screen = Stretched("Screen", *layer);
    // The overlay behaviour lives on the layer, which stays active, while this child holds
    // everything visible. Switching the one child therefore shows or hides the cover, the
    // countdown and the close button together.
    screen->SetActive(false);
    Fill(*screen, Theme::VideoCover, true);
    Kit::LabelStyle style = Kit::Heading;
    style.Size = Theme::TitleSize;
    Platform::Text* text = Kit::Label(*Centred("Countdown", *screen, {0.0f, 80.0f}, {900.0f, 160.0f}), style);
    auto* overlay = layer->AddComponent<TestVideoOverlay>();
    overlay->_screen = screen;
    overlay->_countdown = text;
    // The listener keeps a Ref instead of the raw pointer, so a click that arrives after the
    // overlay is gone finds null and does nothing.
    Platform::Ref<TestVideoOverlay> self = overlay;
    Kit::TextButton(
        "Close", *screen, {0.0f, -160.0f}, {360.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CLOSE")
        ->AddListener([self] {
            if (TestVideoOverlay* o = self.Get())
                o->OnClickClose();
        });
}

void BuildBlocker(SceneObject& shell)
{
    SceneObject* layer = Stretched("Blocker", shell);
    layer->SetActive(false);
    Layer(*layer, ShellScreen::BLOCKER_ORDER);
    // Both children fill the screen and take touches; they differ in that this one is invisible
    // and the counted one draws a veil. The InputBlocker behaviour receives them as separate
    // objects and can switch them independently.
    SceneObject* plain = Stretched("Plain", *layer);
    Fill(*plain, Theme::Invisible, true);
    SceneObject* counted = Stretched("Counted", *layer);
    Fill(*counted, Theme::Veil, true);
    auto* blocker = layer->AddComponent<InputBlocker>();
    blocker->_blockerV1 = plain;
    blocker->_blockerV2 = counted;
    layer->SetActive(true);
}

// Returns null before anything is registered when no root canvas can be made. Otherwise the caller
// gets the shell object, and `echo` is moved into the registered alerts.
SceneObject* BuildLayer(std::shared_ptr<QuorlinLogic::IAlerts> echo, bool forStartUp)
{
    SceneObject* shell = Kit::RootCanvas("Shell", GameMaster::BaseSortingOrder);
    if (!shell)
        return nullptr;
    SceneObject* popups = Stretched("Popups", *shell);
    // The popups keep to the safe area and the player's top-bar adjustment.
    popups->AddComponent<RootCanvasBehaviour>();
    // At start-up the popups' root stays empty here, since the loading panel got the builders. In
    // the other case the popups are spawned now, under the same root, and the guild invitation
    // banner is added.
    if (forStartUp) {
        BuildLoading(*shell, *popups);
    } else {
        for (const PopupKind& row : PopupKinds())
            SpawnPopup(row, *popups->GetComponent<RectTransform>());
        // The automatic guild invitation slides in over the popups.
        BuildGuildAutoInviteBanner(*shell);
    }
    // The one soul stone every soul view draws.
    SoulOfTheGodRendererBehaviour::Create(*shell);
    // The reward presentation over the popups, below the banner.
    RewardPopupBehaviour::Build(*shell);
    SpeciesUnlockPanel::Build(*shell);
    // The guild's new craft lines pop up over the screens.
    BuildLogAlert(*shell);
    // The layers stack by the sorting order given to Layer and not by the sequence of these calls:
    // Loading, at 1500, is built before Alert, at 1000, and still lies above it.
    BuildBanner(*shell);
    BuildTransition(*shell);
    BuildAlert(*shell);
    BuildBlocker(*shell);
    BuildTestVideo(*shell);

    // Registration comes last, when the toast and blocker layers already exist, so an alert or a
    // block requested by the logic from here on has its layer in the tree.
    QuorlinLogic::AlertManager::Register(std::make_shared<ScreenAlerts>(std::move(echo)));
    QuorlinLogic::InputBlocker::Register(std::make_shared<InputBlockerLayers>());
    return shell;
}

} // namespace

// The popup receives the question's label through SetText and the frame's canvas group, so the
// wording can change with each opening. It is returned as its base type for the popup table to
// handle.
PopableObject* MakeConfirmPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupObject("ConfirmPopup", *parent.GetSceneObject());
    auto* popup = frame.Root->AddComponent<ConfirmPopup>();
    popup->SetCanvasGroup(frame.Group);
    Kit::LabelStyle question = Kit::Body;
    question.Size = Theme::HeadingSize;
    popup->SetText(Kit::Label(*Kit::ContentArea("Text", frame), question));
    Platform::Ref<ConfirmPopup> self = popup;
    // The two numbers are the button's place and the count of buttons in the footer: Yes takes
    // place 0 of 2, No place 1 of 2. Both answers are passed to the popup, which decides what
    // follows.
    Kit::FooterButton("Yes", frame, 0, 2, Kit::ButtonKind::Primary, "YES")->AddListener([self] {
        if (ConfirmPopup* p = self.Get())
            p->OnClickYes();
    });
    Kit::FooterButton("No", frame, 1, 2, Kit::ButtonKind::Secondary, "NO")->AddListener([self] {
        if (ConfirmPopup* p = self.Get())
            p->OnClickNo();
    });
    return popup;
}

Harrowby::PopupParameter ConfirmPopupExample()
{
    return ConfirmPopup::SetupConfig(nullptr, "CONFIRM_QUIT");
}

PopableObject* MakePrivacyPolicyPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupObject("PrivacyPolicyPopup", *parent.GetSceneObject());
    auto* popup = frame.Root->AddComponent<PrivacyPolicyPopup>();
    popup->SetCanvasGroup(frame.Group);
    popup->CameraCullingMode = QuorlinLogic::CameraCullingMode::Nothing;
    // The text is bound to a fixed key here, whereas the confirm popup hands its label to the
    // behaviour to be filled later.
    Kit::KeyLabel(*Kit::ContentArea("Text", frame), "PRIVACY_POLICY_TEXT", Kit::Body);
    Platform::Ref<PrivacyPolicyPopup> self = popup;
    Kit::FooterButton("Accept", frame, 0, 1, Kit::ButtonKind::Primary, "ACCEPT")->AddListener([self] {
        if (PrivacyPolicyPopup* p = self.Get())
            p->OnClickAccept();
    });
    return popup;
}

SceneObject* ShellScreen::Build(std::shared_ptr<QuorlinLogic::IAlerts> echo)
{
    return BuildLayer(std::move(echo), false);
}

SceneObject* ShellScreen::BuildForStartUp(std::shared_ptr<QuorlinLogic::IAlerts> echo)
{
    return BuildLayer(std::move(echo), true);
}

} // namespace Velmora
