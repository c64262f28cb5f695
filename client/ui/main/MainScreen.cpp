#include "client/ui/main/MainScreen.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;
using Platform::Vector2;
using QuorlinLogic::GameManager;

constexpr double PURSE_STEP = 0.005;

std::string FillFormat(const char* format, const std::string& value)
{
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

// An element anchored to a point of its parent (anchors 0..1), its pivot there, at an offset.
SceneObject* Element(const char* name, SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size)
{
    SceneObject* object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return object;
}

SceneObject* Stretched(const char* name, SceneObject& parent, float inset = 0.0f)
{
    SceneObject* object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object->AddComponent<RectTransform>()->Stretch(inset);
    return object;
}

Platform::Image* Picture(SceneObject& object, const char* sprite, bool raycast = false)
{
    auto* image = object.AddComponent<Platform::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(raycast);
    return image;
}

Platform::Text* Label(SceneObject& object, float size, Platform::TextAnchor alignment)
{
    auto* label = object.AddComponent<Platform::Text>();
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetAlignment(alignment);
    label->SetWordWrap(false);
    label->SetOverflow(Platform::TextOverflow::Ellipsis);
    label->SetAutoSize(true);
    label->SetMinFontSize(size * 0.5f);
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return label;
}

// A purse: its icon and, to the right of it, its amount.
Platform::Text* Purse(const char* name, SceneObject& bar, const char* sprite, float x)
{
    SceneObject* purse = Element(name, bar, {0.0f, 1.0f}, {x, -40.0f}, {330.0f, 120.0f});
    Picture(*Element("Icon", *purse, {0.0f, 0.5f}, {0.0f, 0.0f}, {104.0f, 104.0f}), sprite);
    SceneObject* label = Element("Label", *purse, {0.0f, 0.5f}, {116.0f, 0.0f}, {214.0f, 104.0f});
    return Label(*label, 54.0f, Platform::TextAnchor::MiddleLeft);
}

} // namespace

void TopBarBehaviour::Awake()
{
    // As the bar wakes: zeros until the first poll finds the amounts.
    for (auto* label : {JulesCurrencyLabel.Get(), WattsCurrencyLabel.Get(), OmegaCurrencyLabel.Get()})
        if (label)
            label->SetText("0");
    if (Platform::Text* income = EnergyPerSecondLabel.Get())
        income->SetText(FillFormat(ENERGY_PER_SECOND_FORMAT, "0"));
}

void TopBarBehaviour::OnEnable()
{
    auto& events = GameManager::EventManager();
    events.OnIncomeStateChanged.Add(this, [this] { UpdateEnergyPerSecond(); });
    events.OnIncomeModifiersChanged.Add(this, [this] { UpdateEnergyPerSecond(); });
    events.OnGameStarted.Add(this, [this] { UpdateEnergyPerSecond(); });
    events.OnBigBangDone.Add(this, [this] { UpdateEnergyPerSecond(); });
    events.OnNotationTypeChanged.Add(this, [this] { Refresh(); });
    Refresh();
}

void TopBarBehaviour::OnDisable()
{
    auto& events = GameManager::EventManager();
    events.OnIncomeStateChanged.Remove(this);
    events.OnIncomeModifiersChanged.Remove(this);
    events.OnGameStarted.Remove(this);
    events.OnBigBangDone.Remove(this);
    events.OnNotationTypeChanged.Remove(this);
}

void TopBarBehaviour::Update()
{
    UpdatePurses(false);
}

void TopBarBehaviour::Refresh()
{
    UpdatePurses(true);
    UpdateEnergyPerSecond();
}

void TopBarBehaviour::UpdatePurses(bool force)
{
    auto& pocket = GameManager::Pocket();
    struct Purse {
        QuorlinLogic::Currency& Currency;
        double& Last;
        Platform::Text* Label;
    };
    const Purse purses[] = {{pocket.Jules(), _jules, JulesCurrencyLabel.Get()},
        {pocket.Watts(), _watts, WattsCurrencyLabel.Get()}, {pocket.Premium(), _gems, OmegaCurrencyLabel.Get()}};
    for (const Purse& purse : purses) {
        const double amount = purse.Currency.Amount();
        if (!force && std::abs(amount - purse.Last) < PURSE_STEP)
            continue;
        purse.Last = amount;
        if (purse.Label)
            purse.Label->SetText(purse.Currency.ToString());
    }
}

void TopBarBehaviour::UpdateEnergyPerSecond()
{
    Platform::Text* label = EnergyPerSecondLabel.Get();
    if (!label)
        return;
    const double income
        = GameManager::Pocket().GetIncomePerSecondForCurrencyType(QuorlinLogic::CurrencyType::Basic, false);
    label->SetText(FillFormat(ENERGY_PER_SECOND_FORMAT, QuorlinLogic::StringFormat::FormatCurrency(income)));
}

void ClickableAreaBehaviour::OnPointerClick(Platform::PointerEventData&)
{
    ++_taps;
    GameManager::Pocket().Click(false);
}

void MainScreen::RegisterSprites()
{
    using Platform::SpriteSource;
    using Kind = SpriteSource::Kind;
    Platform::SpriteCatalog::Register("background", {Kind::Svg, "sprites/background.svg", {1080, 1920}});
    Platform::SpriteCatalog::Register("panel", {Kind::Svg, "sprites/panel.svg", {100, 100}});
    Platform::SpriteCatalog::Register("planet", {Kind::Svg, "sprites/planet.svg", {512, 512}});
    Platform::SpriteCatalog::Register("jules", {Kind::Svg, "sprites/jules.svg", {128, 128}});
    Platform::SpriteCatalog::Register("watts", {Kind::Svg, "sprites/watts.svg", {128, 128}});
    Platform::SpriteCatalog::Register("gems", {Kind::Svg, "sprites/gems.svg", {128, 128}});
    // The text icons, in the order of their indexes: the three currencies are our drawings, the
    // others colour emoji.
    std::vector<SpriteSource> icons = {{Kind::Svg, "sprites/jules.svg", {128, 128}},
        {Kind::Svg, "sprites/watts.svg", {128, 128}}, {Kind::Svg, "sprites/gems.svg", {128, 128}}};
    const char* emoji[] = {"🎬", "⭐", "⏰", "⬜", "✅", "🪙", "🎟", "🙏", "🚀", "🎫", "🎡", "🌸", "🃏", "🔮", "🔨", "🪨", "💧",
        "⛏", "⚗", "🧪", "🪶", "🐦", "🌱", "🌿", "🌼", "🐰", "🥚"};
    for (const char* e : emoji)
        icons.push_back({Kind::Emoji, e, {136, 128}});
    Platform::SpriteCatalog::RegisterSheet("text_icons", std::move(icons));
}

SceneObject* MainScreen::Build()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return nullptr;
    SceneObject* canvas = host->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>();
    canvas->AddComponent<Platform::GraphicRaycaster>();

    Picture(*Stretched("Background", *canvas), "background");

    SceneObject* tapArea = Stretched("TapArea", *canvas);
    tapArea->GetComponent<RectTransform>()->SetOffsetMax({0.0f, -360.0f});
    // Invisible, yet it takes the taps.
    Picture(*tapArea, "", true)->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    tapArea->AddComponent<ClickableAreaBehaviour>();
    Picture(*Element("Planet", *tapArea, {0.5f, 0.5f}, {0.0f, 60.0f}, {780.0f, 780.0f}), "planet");

    SceneObject* bar = canvas->GetScene().CreateObject("Bar", &canvas->GetTransform());
    // Wired while asleep, then woken: the bar's wake-up and enable see their labels.
    bar->SetActive(false);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect->SetPivot({0.5f, 1.0f});
    barRect->SetSizeDelta({-48.0f, 320.0f});
    barRect->SetAnchoredPosition({0.0f, -24.0f});
    Picture(*bar, "panel")->SetColor({1.0f, 1.0f, 1.0f, 0.92f});

    auto* topBar = bar->AddComponent<TopBarBehaviour>();
    topBar->JulesCurrencyLabel = Purse("Jules", *bar, "jules", 24.0f);
    topBar->WattsCurrencyLabel = Purse("Watts", *bar, "watts", 362.0f);
    topBar->OmegaCurrencyLabel = Purse("Gems", *bar, "gems", 700.0f);
    SceneObject* income = Element("Income", *bar, {0.5f, 0.0f}, {0.0f, 34.0f}, {940.0f, 100.0f});
    Platform::Text* incomeLabel = Label(*income, 50.0f, Platform::TextAnchor::MiddleCenter);
    incomeLabel->SetColor({1.0f, 0.93f, 0.55f, 1.0f});
    topBar->EnergyPerSecondLabel = incomeLabel;
    bar->SetActive(true);
    return canvas;
}

} // namespace Velmora
