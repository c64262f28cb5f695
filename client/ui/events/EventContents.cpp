/*
 * Fills the parts of an event's screen: the shop grid, the craft lists, the craft log with its
 * popup, and the alert bar that shows newly logged lines one at a time. A content's Setup looks
 * the event up by id and hands its offers, crafts or log lines to small views; shop slots and log
 * lines are built once per index from a template and then reused. EventManager signals drive the
 * later refreshes. Their handlers capture a raw this, so they are added in OnEnable and dropped in
 * OnDisable. The builders at the end create the scene objects and must set the parents and
 * templates before Setup runs, because without them no new view is made.
 */
#include "client/ui/events/EventContents.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/ItemPopups.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// The result can be null, and each caller tests it before use. The returned shared_ptr keeps the
// event alive while the caller reads its shop, crafts or log.
std::shared_ptr<QuorlinLogic::Event> FindEvent(int id)
{
    return GameManager::Backend().NewEvents().GetEventById(id, true);
}

// A whole amount without decimals, else as the invariant culture writes it.
std::string Invariant(double value)
{
    // With %g trailing zeros and a bare point are dropped: 10.0 gives "10" and 2.5 gives "2.5".
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". From 1e15 upwards
    // the text switches to exponent form, "1e+15".
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

// ---- EventShopSlot

std::string EventShopSlot::LimitText(int bought, int limit, bool reached)
{
    // The caller decides the colour through reached; the two counts are only printed. With bought
    // 3, limit 5 and reached false, the LIMIT text receives "3/5" and is wrapped in green.
    return std::string(reached ? "<color=red>" : "<color=green>")
        + Kit::Tr("LIMIT", {std::to_string(bought) + "/" + std::to_string(limit)}) + "</color>";
}

// Can run again on the same slot: EventShopContent calls it for every offer at each refresh, so
// text, pictures and the click handler are all written anew from the offer given.
void EventShopSlot::Setup(const std::shared_ptr<QuorlinLogic::EventShopOffer>& offer)
{
    if (!offer) {
        GetSceneObject()->SetActive(false);
        return;
    }
    _offer = offer;
    if (ItemIcon* icon = _itemIcon.Get()) {
        icon->SetItem(QuorlinLogic::Item::Create(offer->ItemId().Amount, offer->ItemId().TemplateId));
        // The handler is stored in the icon, a separate component, so it holds a Ref to the slot
        // and checks it at the click instead of keeping a bare pointer.
        Platform::Ref<EventShopSlot> self(this);
        icon->OnClick = [self] {
            if (EventShopSlot* slot = self.Get())
                slot->ShowItemPopup();
        };
    }
    if (Platform::Text* label = ButtonLabel(_button))
        label->SetText(Kit::Tr("BUY"));
    // The price item's picture stands beside the amount; an item without one keeps its text icon.
    const std::shared_ptr<QuorlinLogic::Item>& price = offer->PriceItem();
    // Stays empty for an offer without a price item as well as for an item without a picture; both
    // cases then hide the picture object below.
    const std::optional<ThingPicture> picture
        = price ? ThingPictures::Find(ThingKind::Item, price->Id()) : std::optional<ThingPicture>();
    if (Platform::Image* icon = _priceIcon.Get()) {
        if (picture)
            icon->SetSprite(ThingPictures::SymbolSprite(picture->Symbol));
        // Hiding matters on reuse: the sprite is replaced only when a picture was found, so
        // without this a slot given another offer would go on showing the earlier price symbol.
        icon->GetSceneObject()->SetActive(picture.has_value());
    }
    // The text icon is the fallback, used when the item has no picture or the slot has no image to
    // put it in. Exactly one of the two forms is chosen, so the price item isn't drawn twice. An
    // empty result also drops the separating space: "25" rather than "25 ".
    const std::string textIcon = price && !(picture && _priceIcon) ? IconStringGetter::GetIcon(price->Icon()) : "";
    Kit::SetText(_price, Invariant(offer->Price().Amount) + (textIcon.empty() ? "" : " " + textIcon));
    Kit::SetText(_limit, LimitText(offer->BoughtCount(), offer->Limit(), offer->IsLimitReached()));
}

void EventShopSlot::ShowItemPopup()
{
    if (!_offer || !_offer->CraftItem())
        return;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::ItemPopup, ItemPopupBehaviour::SetupConfig{_offer->CraftItem(), false});
}

void EventShopSlot::OnClickBuy()
{
    // The flag is static, as the answer below clears it without capturing a slot. One running
    // purchase therefore blocks the buy buttons of all slots, not just the one pressed.
    if (_isBuying || !_offer)
        return;
    // Must be set before Buy is called: if the answer came during the call, setting it afterwards
    // would leave the flag true and block every later purchase.
    _isBuying = true;
    // The logic answers exactly once on every path; the offer is kept alive until it has.
    std::shared_ptr<QuorlinLogic::EventShopOffer> offer = _offer;
    offer->Buy([offer] { _isBuying = false; });
}

// ---- EventShopContent

void EventShopContent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(eventId);
    std::shared_ptr<QuorlinLogic::EventShop> shop = event ? event->Shop() : nullptr;
    // Covers both an unknown event and an event without a shop. Slots from an earlier Setup are
    // left as they are.
    if (!shop) {
        Harrowby::Log::Warning("recived list of offers is null");
        return;
    }
    const auto& offers = shop->ShopOffers();
    Platform::SceneObject* grid = _shopSlotsGridParent.Get();
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
        // Slots are looked up by position in the offer list, so a refresh rewrites slot 0 with the
        // offer now at index 0 instead of adding a second row of slots. A slot is built only if
        // none is alive for that index and both the grid and the template are set.
        EventShopSlot* slot = Slot(i);
        if (!slot && grid && _slotTemplate) {
            slot = _slotTemplate(*grid, i);
            _slots[i] = slot;
        }
        if (slot)
            slot->Setup(offers[i]);
    }
}

// Null has two causes, an index never built and a view that no longer exists; Setup treats both
// the same and builds a new slot.
EventShopSlot* EventShopContent::Slot(int index) const
{
    auto found = _slots.find(index);
    return found == _slots.end() ? nullptr : found->second.Get();
}

void EventShopContent::Refresh()
{
    Setup(EventId);
}

void EventShopContent::OnClickExit()
{
    RunExitAction();
}

void EventShopContent::OnEnable()
{
    // Clearing first keeps one subscription per signal even if enabling runs twice in a row;
    // otherwise each signal would rebuild the shop several times.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnEventsProgressesRefreshed, [this] { Refresh(); });
}

void EventShopContent::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

// ---- EventCraftSlotBehaviour

std::string EventCraftSlotBehaviour::LimitText(int count, int limit)
{
    // A limit of zero or less means no limit, and the count is then left out. With count 2, a
    // limit of 0 gives the word for unlimited and a limit of 5 gives "2/5".
    if (limit <= 0)
        return Kit::Tr("LIMIT", {Kit::Tr("UNLIMITED")});
    return Kit::Tr("LIMIT", {std::to_string(count) + "/" + std::to_string(limit)});
}

void EventCraftSlotBehaviour::Setup()
{
    CraftSlotBehaviour::Setup();
    SetupLimit();
}

// Both server signals end here, so the limit text is renewed together with the ingredient counts.
// A craft changes both, and refreshing only the base part would leave the old count on screen.
void EventCraftSlotBehaviour::RefreshRequiredItems()
{
    CraftSlotBehaviour::RefreshRequiredItems();
    SetupLimit();
}

void EventCraftSlotBehaviour::OnEnable()
{
    CraftSlotBehaviour::OnEnable();
    _serverSubscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Two signals are needed because the cell shows two kinds of data: what the user owns and how
    // often the event's craft was made. Either can change without the other being announced.
    _serverSubscriptions.Add(events.OnUserRefreshed, [this] { RefreshRequiredItems(); });
    _serverSubscriptions.Add(events.OnEventsProgressesRefreshed, [this] { RefreshRequiredItems(); });
}

void EventCraftSlotBehaviour::OnDisable()
{
    _serverSubscriptions.Reset();
    CraftSlotBehaviour::OnDisable();
}

void EventCraftSlotBehaviour::SetupLimit()
{
    // A recycled cell can be refreshed by a signal before it has been given a craft.
    if (!_craft)
        return;
    Kit::SetText(_limit, LimitText(_craft->GetCraftCount(), _craft->GetLimit()));
}

void EventCraftSlotBehaviour::OnClick()
{
    if (!_craft)
        return;
    // The event is looked up at the click, not remembered from Setup, so one that ended while the
    // screen stayed open is noticed. If it can't be found, the click does nothing.
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(_craft->GetEventId());
    if (!event)
        return;
    // Only an active event lets the base class start the craft. Otherwise the player sees the
    // event's timer text, which goes through the untranslated alert because it is finished text
    // and not a translation key.
    if (event->IsActive())
        CraftSlotBehaviour::OnClick();
    else
        QuorlinLogic::AlertManager::ShowUntranslated(event->GetTimerText());
}

// ---- The craft contents

namespace {

void FillCrafts(Platform::RecyclingListView& list, const QuorlinLogic::EventCrafts::CraftList& crafts)
{
    // The old entries go first, so filling the list again replaces its content instead of
    // appending to it.
    list.Data().clear();
    // Each craft is stored as a shared_ptr to ICraft, not to its own class. A reader that unpacks
    // an entry with std::any_cast must name exactly the stored type, so changing it here means
    // changing the reader too.
    for (const auto& craft : crafts)
        list.Data().emplace_back(std::shared_ptr<QuorlinLogic::ICraft>(craft));
    // The cells don't follow the data by themselves here; the refill comes last, when the data is
    // complete.
    list.RefillCells();
}

} // namespace

void CraftEventContent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    _eventId = eventId;
    SetupCrafts();
}

// An event that can't be found and an event without crafts both show the notice. An existing but
// empty craft list does not: it goes to the list, which has its own text for that.
void CraftEventContent::SetupCrafts()
{
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(_eventId);
    std::shared_ptr<QuorlinLogic::EventCrafts> crafts = event ? event->Crafts() : nullptr;
    Kit::ShowObject(_unableToDownloadCraftsNoftification, !crafts);
    if (!crafts)
        return;
    if (Platform::RecyclingListView* list = _scrollRect.Get())
        FillCrafts(*list, crafts->Crafts());
}

void GuildCraftEventContent::Setup(int eventId)
{
    _eventId = eventId;
    EventPopupComponent::Setup(eventId);
    SetupCraftsScroll();
    SetupButtons();
}

// Chooses between the two craft lists by the selected tab. If the crafts or the list view are
// missing, it returns and the list keeps what it showed before.
void GuildCraftEventContent::SetupCraftsScroll()
{
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(_eventId);
    std::shared_ptr<QuorlinLogic::EventCrafts> crafts = event ? event->Crafts() : nullptr;
    Platform::RecyclingListView* list = _scrollRect.Get();
    if (!crafts || !list)
        return;
    FillCrafts(*list, _isShowingLeaderCrafts ? crafts->GuildLeaderCrafts() : crafts->GuildAndNormalCrafts());
}

// Exactly one of the two overlays is visible, both following the same flag as the list, so tab and
// content can't disagree as long as they are refreshed together.
void GuildCraftEventContent::SetupButtons()
{
    Kit::ShowObject(_leaderCraftsButtonOverlay, _isShowingLeaderCrafts);
    Kit::ShowObject(_membersCraftsButtonOverlay, !_isShowingLeaderCrafts);
}

// The flag has to change before Refresh, which reads it for the list as well as for the overlays.
// Pressing the tab already selected just fills the list again.
void GuildCraftEventContent::OnClickLeaderCrafts()
{
    _isShowingLeaderCrafts = true;
    Refresh();
}

void GuildCraftEventContent::OnClickMmeberCrafts()
{
    _isShowingLeaderCrafts = false;
    Refresh();
}

void GuildCraftEventContent::Refresh()
{
    SetupCraftsScroll();
    SetupButtons();
}

// ---- The log's line view

std::string EventLogBehaviour::TimeText(double timestamp)
{
    // Seconds unless the value is too large to be a date in seconds (then milliseconds).
    double seconds = timestamp;
    if (std::fabs(seconds) > 253402300799.0)
        seconds /= 1000.0;
    // Rounding down instead of towards zero keeps times before the epoch in the right second: -0.5
    // becomes -1.
    const long long whole = static_cast<long long>(std::floor(seconds));
    // Gives the second within the UTC day. For 1700000000 the remainder is 80000, which prints as
    // 22:13:20.
    long long ofDay = whole % 86400;
    // In C++ the remainder of a negative number is negative. A time of -1 leaves -1, and adding a
    // day makes it 86399, or 23:59:59.
    if (ofDay < 0)
        ofDay += 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld UTC", ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
    return text;
}

void EventLogBehaviour::Setup(const std::shared_ptr<QuorlinLogic::IEventLogLine>& line)
{
    if (!line) {
        Kit::SetText(_logText, "");
        return;
    }
    // The description escapes the member's nickname itself; nothing else in the line is foreign.
    const std::string description = line->Describe();
    Kit::SetText(_logText,
        _showTime ? "<color=purple>" + TimeText(line->Timestamp()) + "</color>: " + description : description);
    if (Platform::Image* image = _eventImage.Get()) {
        std::shared_ptr<QuorlinLogic::Event> event
            = GameManager::Backend().NewEvents().GetEventById(line->EventId(), false);
        std::optional<ThingPicture> picture
            = event ? ThingPictures::Find(ThingKind::Event, line->EventId()) : std::nullopt;
        if (picture)
            image->SetSprite(ThingPictures::SymbolSprite(picture->Symbol));
        // A line whose event is unknown or has no picture hides the image, so a reused view
        // doesn't show the picture of the line it held before.
        image->GetSceneObject()->SetActive(picture.has_value());
    }
}

void EventLogBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast answers null for a different stored type instead of throwing;
    // Setup then gets a null line and blanks the text.
    const auto* line = std::any_cast<std::shared_ptr<QuorlinLogic::IEventLogLine>>(&data.Data);
    Setup(line ? *line : nullptr);
}

// ---- EventLogComponent

void EventLogComponent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(eventId);
    // An event without a craft log hides the whole log panel, whereas one with an empty log keeps
    // the panel and shows the empty note.
    if (!event || !event->CraftLog) {
        GetSceneObject()->SetActive(false);
        return;
    }
    std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>> lines;
    for (const auto& line : event->CraftLog->Logs())
        lines.push_back(line);
    Setup(&lines);
}

// A null pointer clears the view just like an empty list: the kept lines go, all views are hidden
// and the empty note appears. The lines are copied, as the log button later passes the whole list
// to the popup and not only the few shown here.
void EventLogComponent::Setup(const std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>* lines)
{
    _logs = lines ? *lines : std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>{};
    // All views are hidden first and only those in use are shown again below. Views of older
    // lines, which drop out of the newest few as the log grows, would otherwise stay visible.
    for (auto& [index, view] : _spawned)
        if (EventLogBehaviour* v = view.Get())
            v->GetSceneObject()->SetActive(false);
    Kit::ShowObject(_emptyNote, _logs.empty());
    if (!lines)
        return;
    Platform::RectTransform* parent = _parent.Get();
    int shown = 0;
    // Walks from the end of the list, where the newest line stands, towards older ones. Views are
    // keyed by the line's index in the log, not by the row on screen, so a line keeps its view
    // when newer ones arrive.
    for (int i = static_cast<int>(_logs.size()) - 1; i >= 0 && shown <= _numberToDisplay; --i, ++shown) {
        EventLogBehaviour* view = View(i);
        if (!view && parent && _template) {
            view = _template(*parent, i);
            _spawned[i] = view;
        }
        if (!view)
            continue;
        view->Setup(_logs[i]);
        view->GetSceneObject()->SetActive(true);
        // Newest on top.
        view->GetSceneObject()->GetTransform().SetAsLastSibling();
    }
}

EventLogBehaviour* EventLogComponent::View(int index) const
{
    auto found = _spawned.find(index);
    return found == _spawned.end() ? nullptr : found->second.Get();
}

void EventLogComponent::OnClickLogPopup()
{
    if (_logs.empty()) {
        QuorlinLogic::AlertManager::Show("ALERT_NOTHING_TO_SHOW_YET");
        return;
    }
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::EventLogPopup, _logs);
}

void EventLogComponent::OnEnable()
{
    // New lines arrive while the screen is open: the view follows them.
    _subscriptions.Reset();
    // The line in the signal serves only to tell whether it belongs to this event. Setup then
    // reads the full log again, so the line appears only if the event's log already holds it when
    // the signal fires.
    _subscriptions.Add(GameManager::EventManager().OnEventLogReceived,
        [this](const std::shared_ptr<QuorlinLogic::IEventLogLine>& line) {
            if (line && line->EventId() == EventId)
                Setup(EventId);
        });
}

void EventLogComponent::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

// ---- EventLogPopupBehaviour

void EventLogPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    _logs.clear();
    // A missing parameter and an empty list end alike, with no lines and the empty note shown.
    if (const Lines* lines = parameter.Get<Lines>(); lines && !lines->empty())
        _logs = *lines;
    Setup();
}

void EventLogPopupBehaviour::Setup()
{
    for (auto& [index, view] : _spawnedViews)
        if (EventLogBehaviour* v = view.Get())
            v->GetSceneObject()->SetActive(false);
    Kit::ShowObject(_emptyNote, _logs.empty());
    Platform::RectTransform* parent = _parent.Get();
    // Runs from oldest to newest and puts each view first, so the last one handled, the newest,
    // ends on top. The small log reaches the same order from the other side, newest first and each
    // moved last.
    for (int i = 0; i < static_cast<int>(_logs.size()); ++i) {
        EventLogBehaviour* view = View(i);
        if (!view && parent && _template) {
            view = _template(*parent, i);
            _spawnedViews[i] = view;
        }
        if (!view)
            continue;
        view->GetSceneObject()->SetActive(true);
        view->Setup(_logs[i]);
        view->GetSceneObject()->GetTransform().SetAsFirstSibling();
    }
}

EventLogBehaviour* EventLogPopupBehaviour::View(int index) const
{
    auto found = _spawnedViews.find(index);
    return found == _spawnedViews.end() ? nullptr : found->second.Get();
}

// ---- LogAlertDisplayer

float LogAlertDisplayer::Curve(float progress)
{
    // The shape is zero at both ends, so the bar finishes closed although the tween runs towards
    // full height. It opens over the first tenth, stays open, and closes over the last: 0.05 gives
    // 0.5, 0.5 gives 1 and 0.95 gives 0.5.
    if (progress <= 0.0f || progress >= 1.0f)
        return 0.0f;
    if (progress < 0.1f)
        return progress / 0.1f;
    if (progress > 0.9f)
        return (1.0f - progress) / 0.1f;
    return 1.0f;
}

void LogAlertDisplayer::Awake()
{
    // The moment of waking is the cut-off for alerts: lines stamped earlier are dropped on
    // arrival, so old log entries delivered later don't pop up as news.
    _startTs = QuorlinLogic::Timer::ServerTimestamp();
}

void LogAlertDisplayer::OnEnable()
{
    // The bar is hidden by a height scale of zero and not by deactivating it, because OnDisable
    // drops the subscriptions and no further line would reach it.
    GetSceneObject()->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
    _subscriptions.Reset();
    auto& events = GameManager::EventManager();
    _subscriptions.Add(events.OnEventLogReceived,
        [this](const std::shared_ptr<QuorlinLogic::IEventLogLine>& line) { OnEventLogReceived(line); });
    _subscriptions.Add(events.OnGameStarted, [this] { TryShowNext(); });
}

void LogAlertDisplayer::OnDisable()
{
    _subscriptions.Reset();
    // A pop cut short by disabling ends here; the queue waits for the next line or game start.
    if (_tween)
        _tween->StopAndDestroy(true);
    _tween.reset();
    _currentLog.reset();
}

void LogAlertDisplayer::OnEventLogReceived(const std::shared_ptr<QuorlinLogic::IEventLogLine>& line)
{
    if (!line || line->Timestamp() < _startTs)
        return;
    _logs.push_back(line);
    TryShowNext();
}

void LogAlertDisplayer::TryShowNext()
{
    // Lets one line through at a time and none before play has begun. Lines that arrive earlier
    // wait in the queue, and OnGameStarted calls this again to release the first.
    if (_currentLog || _logs.empty() || !GameManager::IsPlaying())
        return;
    _currentLog = _logs.front();
    _logs.pop_front();
    if (EventLogBehaviour* view = _log.Get())
        view->Setup(_currentLog);
    Tween();
}

void LogAlertDisplayer::Tween()
{
    // Two tweens on the same transform would both write its scale, so an earlier one is ended
    // before the new one is made.
    if (_tween)
        _tween->StopAndDestroy(true);
    auto tween = std::make_shared<Harrowby::TweenScale>(
        &GetSceneObject()->GetTransform(), Platform::Vector3{1.0f, 0.0f, 1.0f}, Platform::Vector3{1.0f, 1.0f, 1.0f});
    _tween = tween;
    _tween->SetAnimationCurve(&LogAlertDisplayer::Curve);
    _tween->SetTime(SHOW_SECONDS);
    _tween->SetCreator(this);
    Platform::Ref<LogAlertDisplayer> self(this);
    _tween->SetOnFinished([self] {
        if (LogAlertDisplayer* displayer = self.Get()) {
            // Clearing the current line comes first, since TryShowNext refuses to start while one
            // is set. The call then chains to the next queued line, or does nothing when the queue
            // is empty.
            displayer->_currentLog.reset();
            displayer->TryShowNext();
        }
    });
    _tween->Play();
}

// ---- The builders

namespace {

EventShopSlot* BuildShopSlot(Platform::SceneObject& grid, int index)
{
    Platform::SceneObject* object = Kit::Element(("Slot[" + std::to_string(index) + "]").c_str(), grid);
    Kit::Card(*object);
    auto* slot = object->AddComponent<EventShopSlot>();
    Platform::SceneObject* iconArea = Kit::Anchored("Icon", *object, {0.5f, 1.0f}, {0.0f, -16.0f}, {150.0f, 150.0f});
    if (Platform::SceneObject* icon = Resources::CreateIcon(*iconArea->GetComponent<Platform::RectTransform>()))
        slot->_itemIcon = icon->GetComponent<ItemIcon>();
    slot->_limit
        = Kit::Label(*Kit::Anchored("Limit", *object, {0.5f, 1.0f}, {0.0f, -176.0f}, {260.0f, 40.0f}), Kit::Caption);
    Kit::LabelStyle price = Kit::Amount;
    price.Alignment = Platform::TextAnchor::MiddleCenter;
    price.Size = Theme::BodySize;
    // The amount ends just left of the middle and the price item's symbol starts just right of it.
    price.Alignment = Platform::TextAnchor::MiddleRight;
    // The buy button's lower edge is placed at 16, so 24 plus its height leaves a gap of 8 between
    // the button and the price row.
    constexpr float priceY = 24.0f + Theme::ButtonHeight;
    // The label is 120 wide around -64 and ends at -4; the picture is 48 wide around 28 and starts
    // at 4. Changing a width means moving its centre too, or the gap of 8 at the middle is lost.
    slot->_price = Kit::Label(*Kit::Anchored("Price", *object, {0.5f, 0.0f}, {-64.0f, priceY}, {120.0f, 48.0f}), price);
    slot->_priceIcon = Kit::Picture(
        *Kit::Anchored("PriceIcon", *object, {0.5f, 0.0f}, {28.0f, priceY}, {48.0f, 48.0f}), Platform::SpriteRef());
    slot->_priceIcon->SetPreserveAspect(true);
    Platform::Button* buy
        = Kit::TextButton("Buy", *object, {0.0f, 0.0f}, {240.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUY");
    PlaceAt(*buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 16.0f});
    slot->_button = buy;
    Bind(buy, slot, &EventShopSlot::OnClickBuy);
    return slot;
}

void BuildEventCraftCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<EventCraftSlotBehaviour>();
    // The reward spans 24 to 184 from the left and the ingredients 216 to 504, which leaves 32
    // between them; the button, limit and progress bar are measured from the right edge instead.
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {0.0f, 1.0f}, {24.0f, -24.0f}, {160.0f, 160.0f});
    slot->_reward = BuildRewardRow(*reward, 160.0f, 1);
    Kit::LabelStyle owned = Kit::Caption;
    owned.Alignment = Platform::TextAnchor::MiddleLeft;
    slot->_ownedText = Kit::Label(*Kit::Anchored("Owned", cell, {0.0f, 0.0f}, {24.0f, 16.0f}, {288.0f, 40.0f}), owned);
    // Ingredient icons wide enough for their "owned/needed" counters ("200/20"), clear of the bar.
    Platform::SceneObject* required = Kit::Anchored("Required", cell, {0.0f, 1.0f}, {216.0f, -24.0f}, {288.0f, 140.0f});
    slot->_requiredItems = BuildRewardRow(*required, 140.0f, 2);
    slot->_craftButton = ScreenButton::Make("Craft", cell, {0.0f, 0.0f}, {296.0f, Theme::ButtonHeight});
    PlaceAt(*slot->_craftButton.Button->GetSceneObject(), {1.0f, 1.0f}, {-24.0f, -24.0f});
    Bind(slot->_craftButton.Button.Get(), slot, &EventCraftSlotBehaviour::OnClick);
    Kit::LabelStyle limit = Kit::Caption;
    limit.Alignment = Platform::TextAnchor::MiddleRight;
    slot->_limit = Kit::Label(*Kit::Anchored("Limit", cell, {1.0f, 1.0f}, {-24.0f, -132.0f}, {296.0f, 40.0f}), limit);
    slot->_reqProgress = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {584.0f, Theme::ProgressHeight});
    PlaceAt(*slot->_reqProgress.Root, {1.0f, 0.0f}, {-24.0f, 16.0f});
}

EventLogBehaviour* BuildLogLine(Platform::RectTransform& parent, int index, bool showTime)
{
    Platform::SceneObject* object
        = Kit::Element(("Line[" + std::to_string(index) + "]").c_str(), *parent.GetSceneObject());
    auto* line = object->AddComponent<EventLogBehaviour>();
    line->_showTime = showTime;
    auto* layout = object->AddComponent<Platform::LayoutElement>();
    layout->PreferredHeight = 56.0f;
    Kit::LabelStyle text = Kit::Small;
    text.Alignment = Platform::TextAnchor::MiddleLeft;
    text.Color = Theme::Text;
    // Each line has a fixed height of 56, so the text must stay on one row; wrapped text would run
    // into the next line.
    text.Wrap = false;
    line->_logText = Kit::Label(*Kit::Stretched("Text", *object, 4.0f), text);
    return line;
}

// The vertical stack the log lines go into.
Platform::RectTransform* LinesParent(Platform::SceneObject& object)
{
    auto* layout = object.AddComponent<Platform::VerticalLayoutGroup>();
    layout->Spacing = Theme::Step;
    layout->ChildForceExpandHeight = false;
    layout->ChildControlHeight = true;
    layout->ChildControlWidth = true;
    layout->ChildAlignment = Platform::TextAnchor::UpperLeft;
    return object.GetComponent<Platform::RectTransform>();
}

// The list of crafts over the area; answers the list.
Platform::RecyclingListView* CraftList(Platform::SceneObject& area)
{
    Kit::ListParts list = Kit::MakeList("List", area, 232.0f, BuildEventCraftCell, "EVENT_NO_CRAFTS");
    return list.List;
}

} // namespace

void BuildEventShopContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* content = root.AddComponent<EventShopContent>();
    Platform::SceneObject* grid = Kit::Stretched("Grid", root);
    auto* layout = grid->AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {290.0f, 400.0f};
    layout->Spacing = {Theme::RowGap, Theme::RowGap};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->ConstraintCount = 3;
    layout->ChildAlignment = Platform::TextAnchor::UpperCenter;
    content->_shopSlotsGridParent = grid;
    content->_slotTemplate = BuildShopSlot;
}

void BuildCraftEventContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* content = root.AddComponent<CraftEventContent>();
    // The list is made before the notice, so the notice lies later in the same parent. It starts
    // hidden, and SetupCrafts shows it when the event has no crafts to offer.
    content->_scrollRect = CraftList(root);
    Platform::SceneObject* notice = Kit::Stretched("Unavailable", root);
    Kit::KeyLabel(*notice, "EVENT_CRAFTS_UNAVAILABLE", Kit::Body);
    notice->SetActive(false);
    content->_unableToDownloadCraftsNoftification = notice;
}

void BuildGuildCraftEventContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* content = root.AddComponent<GuildCraftEventContent>();
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", root, Theme::ButtonHeight, 0.0f, 0.0f);
    Platform::Ref<Platform::SceneObject> membersOverlay;
    Platform::Ref<Platform::SceneObject> leaderOverlay;
    Platform::SceneObject* members
        = BuildTabWithOverlay("Members", *tabs, -210.0f, "EVENT_MEMBER_CRAFTS", membersOverlay);
    Platform::SceneObject* leader = BuildTabWithOverlay("Leader", *tabs, 210.0f, "EVENT_LEADER_CRAFTS", leaderOverlay);
    // The overlay dims the tab that is not selected: the members' overlay shows on the leader tab.
    content->_membersCraftsButtonOverlay = leaderOverlay;
    content->_leaderCraftsButtonOverlay = membersOverlay;
    Bind(members->GetComponent<Platform::Button>(), content, &GuildCraftEventContent::OnClickMmeberCrafts);
    Bind(leader->GetComponent<Platform::Button>(), content, &GuildCraftEventContent::OnClickLeaderCrafts);
    constexpr float LOG_HEIGHT = 300.0f;
    Platform::SceneObject* area = Kit::Stretched("Crafts", root);
    // The list area is cut at both ends to make room: the tab height plus a gap at the top, the
    // log's 300 plus a gap at the bottom.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(Theme::ButtonHeight + Theme::RowGap)});
    area->GetComponent<Platform::RectTransform>()->SetOffsetMin({0.0f, LOG_HEIGHT + Theme::RowGap});
    content->_scrollRect = CraftList(*area);
    // The guild's recent crafts under the list, the whole log behind its button.
    Platform::SceneObject* logArea = Kit::BottomBand("Log", root, LOG_HEIGHT, 0.0f, 0.0f);
    Kit::Panel(*logArea, Theme::Track);
    auto* log = logArea->AddComponent<EventLogComponent>();
    log->_numberToDisplay = 3;
    Platform::SceneObject* lines = Kit::Stretched("Lines", *logArea, Theme::Step * 2.0f);
    // The right inset of 300 keeps the lines clear of the 260 wide button placed at that edge.
    lines->GetComponent<Platform::RectTransform>()->SetOffsetMax({-300.0f, -Theme::Step * 2.0f});
    log->_parent = LinesParent(*lines);
    log->_template = [](Platform::RectTransform& parent, int index) { return BuildLogLine(parent, index, false); };
    Platform::SceneObject* empty = Kit::Stretched("Empty", *lines);
    // The note is a child of the vertical stack, which would otherwise size and place it like a
    // log line. In the popup it stands beside the stack and needs no such exception.
    empty->AddComponent<Platform::LayoutElement>()->IgnoreLayout = true;
    Kit::KeyLabel(*empty, "EVENT_LOG_EMPTY", Kit::Small);
    log->_emptyNote = empty;
    Platform::Button* more = Kit::TextButton(
        "More", *logArea, {0.0f, 0.0f}, {260.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "EVENT_LOG_MORE");
    PlaceAt(*more->GetSceneObject(), {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f});
    Bind(more, log, &EventLogComponent::OnClickLogPopup);
    // This entry is the log's only link to the content; GuildCraftEventContent's own methods never
    // touch it, and switching tabs leaves it as it is.
    content->_additionalComponents.push_back(Platform::Ref<EventPopupComponent>(log));
}

PopableObject* MakeEventLogPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("EventLogPopup", parent, "EVENT_LOG", {1000.0f, 1400.0f}, false);
    auto* popup = frame.Root->AddComponent<EventLogPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* lines = Kit::Stretched("Lines", *content);
    popup->_parent = LinesParent(*lines);
    popup->_template = [](Platform::RectTransform& p, int index) { return BuildLogLine(p, index, true); };
    Platform::SceneObject* empty = Kit::Stretched("Empty", *content);
    Kit::KeyLabel(*empty, "EVENT_LOG_EMPTY", Kit::Small);
    popup->_emptyNote = empty;
    return popup;
}

Harrowby::PopupParameter EventLogPopupExample()
{
    EventLogPopupBehaviour::Lines lines;
    // Joins the logs event by event, without sorting by time, so lines of different events are not
    // mixed into one time order.
    for (const auto& event : GameManager::Backend().NewEvents().Events())
        if (event && event->CraftLog)
            for (const auto& line : event->CraftLog->Logs())
                lines.push_back(line);
    return lines;
}

LogAlertDisplayer* BuildLogAlert(Platform::SceneObject& parent)
{
    Platform::SceneObject* object = Kit::TopBand("LogAlert", parent, 96.0f, 120.0f, 220.0f);
    // The bar is layered 20 below the banners, so a banner covers it where they overlap.
    Kit::Layer(*object, ShellScreen::BANNER_ORDER - 20);
    Kit::Panel(*object, Theme::PanelRaised);
    auto* displayer = object->AddComponent<LogAlertDisplayer>();
    Platform::SceneObject* line = Kit::Stretched("Line", *object, Theme::Step * 2.0f);
    auto* view = line->AddComponent<EventLogBehaviour>();
    Kit::LabelStyle text = Kit::Body;
    text.Wrap = false;
    view->_logText = Kit::Label(*Kit::Stretched("Text", *line), text);
    displayer->_log = view;
    return displayer;
}

} // namespace Velmora
