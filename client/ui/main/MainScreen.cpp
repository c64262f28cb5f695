#include "client/ui/main/MainScreen.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;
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

// A purse: its icon and, to the right of it, its amount.
Platform::Text* Purse(const char* name, SceneObject& bar, const char* sprite, float x)
{
    // Three columns of 320 with a gap of 16: the icon, then the amount, which shrinks before it
    // reaches the next purse.
    SceneObject* purse = Kit::Anchored(name, bar, {0.0f, 1.0f}, {x, -40.0f}, {320.0f, 120.0f});
    Kit::Picture(*Kit::Anchored("Icon", *purse, {0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}), sprite);
    SceneObject* label = Kit::Anchored("Label", *purse, {0.0f, 0.5f}, {108.0f, 0.0f}, {212.0f, 104.0f});
    return Kit::Label(*label, Kit::Amount);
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
    _changed.SetAction([this] {
        if (std::exchange(_redrawAll, false))
            Refresh();
        else
            UpdateEnergyPerSecond();
    });
    _subscriptions.MarkOn(events.OnIncomeStateChanged, _changed);
    _subscriptions.MarkOn(events.OnIncomeModifiersChanged, _changed);
    _subscriptions.MarkOn(events.OnGameStarted, _changed);
    _subscriptions.MarkOn(events.OnBigBangDone, _changed);
    _subscriptions.AddIgnoringArguments(events.OnNotationTypeChanged, [this] {
        _redrawAll = true;
        _changed.MarkDirty();
    });
    Refresh();
}

void TopBarBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void TopBarBehaviour::Update()
{
    _changed.Flush();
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
    Theme::RegisterSprites();
}

SceneObject* MainScreen::Build()
{
    SceneObject* canvas = Kit::RootCanvas("Canvas");
    if (!canvas)
        return nullptr;
    Kit::Picture(*Kit::Stretched("Background", *canvas), Theme::BackgroundSprite);

    SceneObject* tapArea = Kit::Stretched("TapArea", *canvas);
    tapArea->GetComponent<RectTransform>()->SetOffsetMax({0.0f, -360.0f});
    // Invisible, yet it takes the taps.
    Kit::Fill(*tapArea, Theme::Invisible, true);
    tapArea->AddComponent<ClickableAreaBehaviour>();
    Kit::Picture(*Kit::Centred("Planet", *tapArea, {0.0f, 60.0f}, {780.0f, 780.0f}), "planet");

    SceneObject* bar = Kit::TopBand("Bar", *canvas, 320.0f, Theme::EdgeMargin, Theme::EdgeMargin);
    // Wired while asleep, then woken: the bar's wake-up and enable see their labels.
    bar->SetActive(false);
    Platform::Color panel = Theme::Panel;
    panel.A = Theme::BarOpacity;
    Kit::Panel(*bar, panel);

    auto* topBar = bar->AddComponent<TopBarBehaviour>();
    topBar->JulesCurrencyLabel = Purse("Jules", *bar, "jules", 24.0f);
    topBar->WattsCurrencyLabel = Purse("Watts", *bar, "watts", 360.0f);
    topBar->OmegaCurrencyLabel = Purse("Gems", *bar, "gems", 696.0f);
    SceneObject* income = Kit::Anchored("Income", *bar, {0.5f, 0.0f}, {0.0f, 34.0f}, {940.0f, 100.0f});
    Kit::LabelStyle incomeStyle = Kit::Amount;
    incomeStyle.Alignment = Platform::TextAnchor::MiddleCenter;
    incomeStyle.Color = Theme::Jules;
    topBar->EnergyPerSecondLabel = Kit::Label(*income, incomeStyle);
    bar->SetActive(true);
    return canvas;
}

} // namespace Velmora
