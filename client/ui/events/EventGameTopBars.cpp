#include "client/ui/events/EventGameTopBars.hpp"

#include <tuple>

#include "client/shell/Resources.hpp"
#include "client/ui/events/CardBoardParts.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventKindConfigs.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/ServerItem.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

// A counter that names no item shows the given one (none: it stays empty).
void Fallback(const Platform::Ref<ItemQuantityBehaviour>& counter, int templateId)
{
    if (ItemQuantityBehaviour* c = counter.Get(); c && c->TemplateId <= 0 && templateId > 0)
        c->TemplateId = templateId;
}

void Refresh(const Platform::Ref<ItemQuantityBehaviour>& counter)
{
    if (ItemQuantityBehaviour* c = counter.Get())
        c->SetupItem();
}

// The card event's token and reveal item, from its configuration (0 when it has none).
std::pair<int, int> CardItemsOf(const std::shared_ptr<QuorlinLogic::Event>& event)
{
    std::shared_ptr<QuorlinLogic::CardGame> cards = event ? event->CardGame() : nullptr;
    const QuorlinLogic::EventCardsBackendConfig* config = cards ? cards->Data().get() : nullptr;
    return config ? std::pair{config->TokenId, config->ActionItem.TemplateId} : std::pair{0, 0};
}

} // namespace

// ---- The card board's bar

void CardGameEventTopBar::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    const auto [token, collectable] = CardItemsOf(Event());
    Fallback(_token, token);
    Fallback(_collectables, collectable);
    Velmora::Refresh(_token);
    Velmora::Refresh(_collectables);
}

void CardGameEventTopBar::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnEventsProgressesRefreshed, [this] { Refresh(); });
}

void CardGameEventTopBar::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

// ---- The card event's shop bar

std::shared_ptr<QuorlinLogic::CardGame> CardGameEventShopTopBar::CardGameLogic()
{
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    return event ? event->CardGame() : nullptr;
}

void CardGameEventShopTopBar::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    SetupItems();
}

void CardGameEventShopTopBar::SetupItems()
{
    const auto [token, collectable] = CardItemsOf(EventId > 0 ? Event() : nullptr);
    Fallback(_numberOfTokens, token);
    Fallback(_numberOfCollectables, collectable);
    Velmora::Refresh(_numberOfCollectables);
    Velmora::Refresh(_numberOfTokens);
}

void CardGameEventShopTopBar::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnEventsProgressesRefreshed, [this] { SetupItems(); });
    SetupItems();
}

void CardGameEventShopTopBar::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

// ---- The wheel's bar

void SpinWheelTopBar::Setup(int eventId)
{
    SpinEventShopTopBar::Setup(eventId);
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    std::shared_ptr<QuorlinLogic::SpinEvent> spin = event ? event->Spin() : nullptr;
    std::shared_ptr<QuorlinLogic::ServerItem> token = spin ? spin->Token() : nullptr;
    Fallback(_item1, token && token->GetItem() ? token->GetItem()->Id() : 0);
    Refresh();
}

// ---- The builders

namespace {

constexpr float COUNTER_WIDTH = 180.0f;
constexpr float COUNTER_HEIGHT = 80.0f;
// The countdown takes the rest of the bar, in a smaller size than the bar-less screens' one.
constexpr float COUNTDOWN_WIDTH = 540.0f;
constexpr float COUNTDOWN_SIZE = 34.0f;

// An item counter at the left of the bar, the index-th from the left: its icon and owned amount.
ItemQuantityBehaviour* Counter(const char* name, Platform::SceneObject& root, int index, int templateId = 0)
{
    Platform::SceneObject* counter = Kit::Anchored(name, root, {0.0f, 0.5f},
        {Theme::PanelPadding + static_cast<float>(index) * (COUNTER_WIDTH + Theme::Step), 0.0f},
        {COUNTER_WIDTH, COUNTER_HEIGHT});
    auto* quantity = counter->AddComponent<ItemQuantityBehaviour>();
    quantity->TemplateId = templateId;
    if (auto* iconParent = Kit::Anchored("Icon", *counter, {0.0f, 0.5f}, {0.0f, 0.0f}, {COUNTER_HEIGHT, COUNTER_HEIGHT})
                               ->GetComponent<Platform::RectTransform>())
        if (Platform::SceneObject* icon = Resources::CreateIcon(*iconParent, true)) {
            // The icon at its own size scaled down to the counter, so that its symbol keeps its
            // share of the frame.
            const float scale = COUNTER_HEIGHT / (Theme::TouchTarget * 2.0f);
            icon->GetTransform().SetLocalScale({scale, scale, 1.0f});
            quantity->itemIcon = icon->GetComponent<ItemIcon>();
        }
    quantity->_number
        = Kit::Label(*Kit::Anchored("Amount", *counter, {0.0f, 0.5f}, {COUNTER_HEIGHT + Theme::Step, 0.0f},
                         {COUNTER_WIDTH - COUNTER_HEIGHT - Theme::Step, 80.0f}),
            Kit::Amount);
    return quantity;
}

// The bar's card and its countdown at the right.
void Frame(Platform::SceneObject& root, EventPopupComponent& bar)
{
    Platform::SceneObject* timerArea
        = Kit::Anchored("Countdown", root, {1.0f, 0.5f}, {-Theme::Step, 0.0f}, {COUNTDOWN_WIDTH, COUNTER_HEIGHT});
    AttachEventTimer(*timerArea, bar, COUNTDOWN_SIZE);
}

// A bar of the kind: its card, two counters at the left (the second may name its item) and the
// countdown at the right.
template <class Bar>
std::tuple<Bar*, ItemQuantityBehaviour*, ItemQuantityBehaviour*> TwoCounterBar(
    Platform::SceneObject& root, const char* first, const char* second, int secondTemplateId = 0)
{
    StretchRoot(root);
    Kit::Card(root);
    auto* bar = root.AddComponent<Bar>();
    ItemQuantityBehaviour* one = Counter(first, root, 0);
    ItemQuantityBehaviour* two = Counter(second, root, 1, secondTemplateId);
    Frame(root, *bar);
    return {bar, one, two};
}

int GemsTemplateId()
{
    std::shared_ptr<QuorlinLogic::Item> gems = GameManager::Items().GetPremiumCurrencyTemplateItem();
    return gems ? gems->Id() : 0;
}

} // namespace

void BuildCardGameTopBar(Platform::SceneObject& root)
{
    auto [bar, token, collectables] = TwoCounterBar<CardGameEventTopBar>(root, "Token", "Collectables");
    bar->_token = token;
    bar->_collectables = collectables;
}

void BuildCardGameShopTopBar(Platform::SceneObject& root)
{
    auto [bar, collectables, tokens] = TwoCounterBar<CardGameEventShopTopBar>(root, "Collectables", "Tokens");
    bar->_numberOfCollectables = collectables;
    bar->_numberOfTokens = tokens;
}

void BuildSpinWheelTopBar(Platform::SceneObject& root)
{
    auto [bar, token, gems] = TwoCounterBar<SpinWheelTopBar>(root, "Token", "Gems", GemsTemplateId());
    bar->_item1 = token;
    bar->_item2 = gems;
}

} // namespace Velmora
