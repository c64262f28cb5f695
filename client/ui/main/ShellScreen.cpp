#include "client/ui/main/ShellScreen.hpp"

#include <string>

#include "client/services/PrivacyPolicyPopup.hpp"
#include "client/shell/Alerts.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/shell/RootCanvasBehaviour.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/TestVideoOverlay.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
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
using Platform::Vector2;

SceneObject* Child(const char* name, SceneObject& parent)
{
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}

SceneObject* Stretched(const char* name, SceneObject& parent)
{
    SceneObject* object = Child(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

SceneObject* Centred(const char* name, SceneObject& parent, Vector2 offset, Vector2 size)
{
    SceneObject* object = Child(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return object;
}

// A layer of its own above the screens.
void Layer(SceneObject& object, int order)
{
    auto* canvas = object.AddComponent<Platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    object.AddComponent<Platform::GraphicRaycaster>();
}

Platform::Image* Fill(SceneObject& object, Platform::Color color, bool takesTouches)
{
    auto* image = object.AddComponent<Platform::Image>();
    image->SetSprite("panel");
    image->SetColor(color);
    image->SetRaycastTarget(takesTouches);
    return image;
}

Platform::Text* Label(SceneObject& object, float size)
{
    auto* label = object.AddComponent<Platform::Text>();
    label->SetFontSize(size);
    label->SetAlignment(Platform::TextAnchor::MiddleCenter);
    label->SetWordWrap(true);
    label->SetColor({0.96f, 0.95f, 1.0f, 1.0f}); // the shell's panels are dark
    return label;
}

Platform::Button* TextButton(const char* name, SceneObject& parent, Vector2 offset, const char* key)
{
    SceneObject* object = Centred(name, parent, offset, {300.0f, 120.0f});
    Fill(*object, {0.36f, 0.27f, 0.72f, 1.0f}, true);
    Platform::Text* text = Label(*Stretched("Label", *object), 50.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetText(Harrowby::LanguageDictionary::Get(key));
    return object->AddComponent<Platform::Button>();
}

// A popup's object, asleep until first shown: its own canvas, a group that starts hidden, a dim
// backdrop that takes the touches around the window, and the window.
SceneObject* PopupObject(const char* name, SceneObject& root, SceneObject*& window)
{
    SceneObject* object = Stretched(name, root);
    object->SetActive(false);
    Layer(*object, 0);
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    Fill(*Stretched("Dim", *object), {0.0f, 0.0f, 0.0f, 0.55f}, true);
    window = Centred("Window", *object, {0.0f, 0.0f}, {900.0f, 620.0f});
    Fill(*window, {1.0f, 1.0f, 1.0f, 0.97f}, true);
    return object;
}

// The popups of the table, as the loading panel prepares them.
std::vector<LoadingPanelBehaviour::PopupToLoad> PreparedPopups()
{
    std::vector<LoadingPanelBehaviour::PopupToLoad> popups;
    for (const PopupKind& row : PopupKinds())
        if (row.Build)
            popups.push_back({row.Kind, row.Build});
    return popups;
}

void BuildLoading(SceneObject& shell, SceneObject& popups)
{
    SceneObject* layer = Stretched("Loading", shell);
    layer->SetActive(false);
    Layer(*layer, ShellScreen::LOADING_ORDER);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    Fill(*layer, {0.09f, 0.06f, 0.2f, 1.0f}, true);
    Platform::Text* title = Label(*Centred("Text", *layer, {0.0f, 120.0f}, {900.0f, 160.0f}), 72.0f);
    title->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    title->SetText("Velmora");
    SceneObject* bar = Centred("Bar", *layer, {0.0f, -120.0f}, {800.0f, 48.0f});
    Fill(*bar, {1.0f, 1.0f, 1.0f, 0.25f}, false);
    SceneObject* fill = Child("Fill", *bar);
    auto* fillRect = fill->AddComponent<RectTransform>();
    fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    Fill(*fill, {1.0f, 0.86f, 0.4f, 1.0f}, false);
    auto* progress = bar->AddComponent<Harrowby::UIProgressBar>();
    progress->Mask = fillRect;
    auto* panel = layer->AddComponent<LoadingPanelBehaviour>();
    panel->_canvasGroup = group;
    panel->_progressBar = progress;
    panel->_uuiRoot = popups.GetComponent<RectTransform>();
    panel->_popupsToPrepare = PreparedPopups();
    if (GameMaster* root = GameMaster::Instance())
        root->SetLoading(layer);
}

void BuildBanner(SceneObject& shell)
{
    SceneObject* layer = Stretched("Banner", shell);
    Layer(*layer, ShellScreen::BANNER_ORDER);
    SceneObject* banner = Child("Panel", *layer);
    banner->SetActive(false);
    auto* rect = banner->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({980.0f, 170.0f});
    Fill(*banner, {0.18f, 0.14f, 0.36f, 0.94f}, false);
    Platform::Text* text = Label(*Stretched("Text", *banner), 40.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetBold(true);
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
    layer->SetActive(false);
    Layer(*layer, ShellScreen::TRANSITION_ORDER);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    Fill(*layer, {0.05f, 0.03f, 0.12f, 1.0f}, true);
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
    auto* group = toast->AddComponent<Platform::CanvasGroup>();
    Fill(*toast, {0.1f, 0.08f, 0.2f, 0.9f}, false);
    Platform::Text* text = Label(*Stretched("Text", *toast), 44.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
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
    screen->SetActive(false);
    Fill(*screen, {0.0f, 0.0f, 0.0f, 0.92f}, true);
    Platform::Text* text = Label(*Centred("Countdown", *screen, {0.0f, 80.0f}, {900.0f, 160.0f}), 64.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto* overlay = layer->AddComponent<TestVideoOverlay>();
    overlay->_screen = screen;
    overlay->_countdown = text;
    Platform::Ref<TestVideoOverlay> self = overlay;
    TextButton("Close", *screen, {0.0f, -160.0f}, "CLOSE")->AddListener([self] {
        if (TestVideoOverlay* o = self.Get())
            o->OnClickClose();
    });
}

void BuildBlocker(SceneObject& shell)
{
    SceneObject* layer = Stretched("Blocker", shell);
    layer->SetActive(false);
    Layer(*layer, ShellScreen::BLOCKER_ORDER);
    SceneObject* plain = Stretched("Plain", *layer);
    Fill(*plain, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    SceneObject* counted = Stretched("Counted", *layer);
    Fill(*counted, {0.0f, 0.0f, 0.0f, 0.25f}, true);
    auto* blocker = layer->AddComponent<InputBlocker>();
    blocker->_blockerV1 = plain;
    blocker->_blockerV2 = counted;
    layer->SetActive(true);
}

} // namespace

namespace {

SceneObject* BuildLayer(std::shared_ptr<QuorlinLogic::IAlerts> echo, bool forStartUp)
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return nullptr;
    SceneObject* shell = host->CreateObject("Shell");
    shell->AddComponent<RectTransform>();
    auto* canvas = shell->AddComponent<Platform::Canvas>();
    canvas->SetSortingOrder(GameMaster::BaseSortingOrder);
    shell->AddComponent<Platform::CanvasScaler>();
    shell->AddComponent<Platform::GraphicRaycaster>();

    SceneObject* popups = Stretched("Popups", *shell);
    // The popups keep to the safe area and the player's top-bar adjustment.
    popups->AddComponent<RootCanvasBehaviour>();
    if (forStartUp) {
        BuildLoading(*shell, *popups);
    } else {
        for (const PopupKind& row : PopupKinds())
            SpawnPopup(row, *popups->GetComponent<RectTransform>());
    }
    BuildBanner(*shell);
    BuildTransition(*shell);
    BuildAlert(*shell);
    BuildBlocker(*shell);
    BuildTestVideo(*shell);

    QuorlinLogic::AlertManager::Register(std::make_shared<ScreenAlerts>(std::move(echo)));
    QuorlinLogic::InputBlocker::Register(std::make_shared<InputBlockerLayers>());
    return shell;
}

} // namespace

PopableObject* MakeConfirmPopup(Platform::RectTransform& parent)
{
    SceneObject& root = *parent.GetSceneObject();
    SceneObject* window = nullptr;
    SceneObject* object = PopupObject("ConfirmPopup", root, window);
    auto* popup = object->AddComponent<ConfirmPopup>();
    popup->SetCanvasGroup(object->GetComponent<Platform::CanvasGroup>());
    SceneObject* text = Centred("Text", *window, {0.0f, 90.0f}, {820.0f, 340.0f});
    popup->SetText(Label(*text, 56.0f));
    Platform::Ref<ConfirmPopup> self = popup;
    TextButton("Yes", *window, {-180.0f, -200.0f}, "YES")->AddListener([self] {
        if (ConfirmPopup* p = self.Get())
            p->OnClickYes();
    });
    TextButton("No", *window, {180.0f, -200.0f}, "NO")->AddListener([self] {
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
    SceneObject& root = *parent.GetSceneObject();
    SceneObject* window = nullptr;
    SceneObject* object = PopupObject("PrivacyPolicyPopup", root, window);
    auto* popup = object->AddComponent<PrivacyPolicyPopup>();
    popup->SetCanvasGroup(object->GetComponent<Platform::CanvasGroup>());
    popup->CameraCullingMode = QuorlinLogic::CameraCullingMode::Nothing;
    SceneObject* text = Centred("Text", *window, {0.0f, 90.0f}, {820.0f, 340.0f});
    Label(*text, 46.0f)->SetText(Harrowby::LanguageDictionary::Get("PRIVACY_POLICY_TEXT"));
    Platform::Ref<PrivacyPolicyPopup> self = popup;
    TextButton("Accept", *window, {0.0f, -200.0f}, "ACCEPT")->AddListener([self] {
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
