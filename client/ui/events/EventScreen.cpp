/*
 * Drives the event popup: one popup serves every event and swaps in the top bar and content that
 * belong to the id it is given. RegisterEventDefinitions turns the configuration into a definition
 * per event, choosing builders by the event's kind; EventPopup::Setup fetches the definition and
 * Load instantiates its templates under the popup's holders. A part's Setup passes the event id
 * down to its additional components, which is how a banner or countdown attached by a builder
 * learns its event. The popup records which events were entered, so an event's exit actions run
 * once per entry, whether it is left by the button, by another event or by the popup being
 * disabled.
 */
#include "client/ui/events/EventScreen.hpp"

#include <algorithm>
#include <string>

#include "client/shell/Alerts.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/events/CardBoardContent.hpp"
#include "client/ui/events/EventContents.hpp"
#include "client/ui/events/EventGameTopBars.hpp"
#include "client/ui/events/SpinWheelContent.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "engine/resources/ResourceLoader.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

// ---- EventPopupComponent

void EventPopupComponent::Setup(int eventId)
{
    // The id is stored first because overriding Setups call this one and then look their event up
    // through Event(), which reads EventId. Parts that no longer exist are skipped.
    EventId = eventId;
    for (const auto& part : _additionalComponents)
        if (EventPopupComponent* p = part.Get())
            p->Setup(eventId);
}

std::shared_ptr<QuorlinLogic::Event> EventPopupComponent::Event()
{
    // A found event is kept for later calls; a failed lookup leaves the field null, so the next
    // call asks again. Callers must therefore handle null.
    if (!_event)
        _event = GameManager::Backend().NewEvents().GetEventById(EventId, true);
    return _event;
}

void EventPopupComponent::HoldInputBlock()
{
    // Holds are counted per component so that OnDisable can give back exactly as many as were
    // taken, for example two holds and one release leave one for OnDisable.
    ++_heldInputBlocks;
    InputBlocker::StartBlocking();
}

void EventPopupComponent::ReleaseInputBlock()
{
    // A release without a hold must not reach the blocker, or it would undo a block some other
    // component still needs. This also covers a late release that arrives after OnDisable has
    // already returned the holds.
    if (_heldInputBlocks <= 0)
        return;
    --_heldInputBlocks;
    InputBlocker::StartUnblocking();
}

void EventPopupComponent::RunExitAction()
{
    if (OnExitAction)
        OnExitAction();
}

void EventPopupComponent::OnDisable()
{
    // Input would stay blocked if a part were switched off in the middle of a hold. Overrides of
    // OnDisable have to call this one, as the bars below do. The loop ends because each release
    // lowers the count.
    while (_heldInputBlocks > 0)
        ReleaseInputBlock();
}

// ---- Top bars and the countdown

void ShopTopBar::Setup(int eventId)
{
    // The base call comes first: SetupItems asks Event() for the token and needs the new EventId.
    EventPopupComponent::Setup(eventId);
    SetupItems();
}

void ShopTopBar::SetupItems()
{
    ItemQuantityBehaviour* counter = _item.Get();
    if (!counter)
        return;
    // One template serves every shop event: the counter shows the event's token unless the
    // template names an item.
    if (counter->TemplateId <= 0)
        if (auto event = Event())
            if (const auto* config = event->Config(); config && config->ShopConfig)
                counter->TemplateId = config->ShopConfig->TokenId;
    // The token id chosen above is written into the counter, so later refreshes find an id above 0
    // and go straight to this redraw. If the event or its shop configuration is not there yet, the
    // id stays as it was and the next refresh tries again.
    counter->SetupItem();
}

void ShopTopBar::OnEnable()
{
    // Resetting before adding keeps a single subscription even if enabling happens twice in a row;
    // otherwise one progress refresh would redraw the counter twice.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnEventsProgressesRefreshed, [this] { SetupItems(); });
}

void ShopTopBar::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

void SpinEventShopTopBar::Refresh()
{
    if (ItemQuantityBehaviour* first = _item1.Get())
        first->SetupItem();
    if (ItemQuantityBehaviour* second = _item2.Get())
        second->SetupItem();
}

void SpinEventShopTopBar::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnEventsProgressesRefreshed, [this] { Refresh(); });
    // Progress may have changed while the bar was disabled and unsubscribed, so the counters are
    // redrawn at once instead of waiting for the next announcement.
    Refresh();
}

void SpinEventShopTopBar::OnDisable()
{
    _subscriptions.Reset();
    EventPopupComponent::OnDisable();
}

void EventTimerComponent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    // INT_MAX marks that nothing has been drawn. Without it, moving to an event with the same
    // number of seconds left as the last one drawn would leave the old text standing.
    _lastSec = INT_MAX;
}

int EventTimerComponent::SecondsOf(QuorlinLogic::Event& event)
{
    std::shared_ptr<QuorlinLogic::CalendarEvent> entry = event.CalendarEvent();
    if (!entry)
        return 0;
    // Before the start this counts down to the start, afterwards to the end. With 90 seconds to
    // the start it gives 90; once that value is 0 or less it gives the seconds to the end. An
    // event without a calendar entry gives 0.
    return entry->SecondsToStart() > 0 ? entry->SecondsToStart() : entry->SecondsToEnd();
}

void EventTimerComponent::Update()
{
    // Looked up on every frame: the registry makes its events anew at each load.
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(EventId, true);
    Platform::Text* text = _text.Get();
    if (!event) {
        if (text)
            Kit::ShowObject(Platform::Ref<Platform::SceneObject>(text->GetSceneObject()), false);
        // Forgetting the last second makes the label reappear and be rewritten as soon as the
        // event can be found again, even at an unchanged count.
        _lastSec = INT_MAX;
        return;
    }
    const int seconds = SecondsOf(*event);
    // The text is rebuilt when the second changes, not on each frame: if several frames in a row
    // give 75, the first writes the label and the others return here.
    if (seconds == _lastSec)
        return;
    _lastSec = seconds;
    if (text) {
        Kit::ShowObject(Platform::Ref<Platform::SceneObject>(text->GetSceneObject()), true);
        text->SetText(event->GetTimerText());
    }
}

void EventBannerComponent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    // The name is escaped because the label reads rich text: markup characters in a name should
    // show as characters. An event that is not found leaves the title empty.
    Kit::SetText(_title, event ? Platform::EscapeRichText(event->Name()) : std::string());
    if (Platform::Image* picture = _picture.Get()) {
        std::optional<ThingPicture> found = ThingPictures::Find(ThingKind::Event, eventId);
        picture->SetSprite(ThingPictures::SymbolSprite(found ? found->Symbol : ThingPictures::UNKNOWN_SYMBOL));
    }
}

// ---- EventPopup

void EventPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    // Parts stay in the maps by event id after their event is left, so those of every event shown
    // so far are switched off before the asked one's are turned on.
    for (Parts* parts : {&_loadeTopBars, &_loadedContents})
        for (auto& [id, part] : *parts)
            if (EventPopupComponent* p = part.Get())
                p->GetSceneObject()->SetActive(false);
    const int* id = parameter.Get<int>();
    // A parameter that holds no int gives event id 0, which then takes the same path as other ids.
    _eventId = id ? *id : 0;
    // Showing another event leaves the one shown before (its parts were deactivated above).
    for (int entered : std::vector<int>(_entered.begin(), _entered.end()))
        if (entered != _eventId)
            LeaveEvent(entered, false);
    // The id is entered before its definition is asked for. The callback below checks for it, so
    // leaving the event during the load keeps its parts from being shown afterwards.
    _entered.insert(_eventId);
    std::shared_ptr<QuorlinLogic::Event> shown = GameManager::Backend().NewEvents().GetEventById(_eventId, false);
    const std::string title = shown ? shown->Name() : std::string();
    // A missing event or an empty name falls back to the translated "EVENTS".
    Kit::SetText(_title, title.empty() ? Kit::Tr("EVENTS") : Platform::EscapeRichText(title));
    auto known = _loadedDefinitions.find(_eventId);
    if (known != _loadedDefinitions.end()) {
        // A definition already answered for this id is used directly, with no new load.
        SetupComponents(known->second);
        return;
    }
    // Events configured after start-up get their definitions now.
    RegisterEventDefinitions();
    // The callback needs its own copy, as _eventId may change before the answer. If 7 is asked for
    // and then 9, the answer for 7 is stored under 7 but not shown, because _eventId is 9 by then.
    const int requested = _eventId;
    Platform::Ref<EventPopup> self(this);
    // The loader answers only while this popup exists; the answer is kept for its own id and shown
    // only while that event is still the one asked for.
    Resources::LoadEventDefinition(
        requested,
        [self, requested](std::shared_ptr<EventDefinition> definition) {
            EventPopup* popup = self.Get();
            if (!popup)
                return;
            popup->_loadedDefinitions[requested] = definition;
            if (popup->_eventId == requested && popup->_entered.contains(requested))
                popup->SetupComponents(definition);
        },
        this);
}

void EventPopup::SetupComponents(const std::shared_ptr<EventDefinition>& definition)
{
    if (!definition) {
        Harrowby::Log::Warning("Event definition is null");
        // A failed load is not kept, so the next opening asks again.
        _loadedDefinitions.erase(_eventId);
        // The erase above has to come before this call, since leaving can bring another event back
        // and change _eventId. The definition argument may refer to the erased map entry, so it
        // must not be read after the erase.
        OnClickExitButton();
        return;
    }
    LoadTopBar(definition->TopBar, definition->EventId);
    LoadContent(definition->Content, definition->EventId);
}

void EventPopup::Load(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId,
    const Platform::Ref<Platform::SceneObject>& parent, Parts& parts)
{
    Platform::SceneObject* holder = parent.Get();
    // A definition without this template switches the holder off, so no empty area is left for it.
    if (holder)
        holder->SetActive(prefab != nullptr);
    if (!prefab || !holder)
        return;
    // The loader is handed the map together with the event id; TopBarOf and ContentOf look the
    // part up by that same id.
    EventPopupComponent* part = Harrowby::ResourceLoader::InstantiateComponent<EventPopupComponent>(
        prefab.get(), &holder->GetTransform(), eventId, &parts, false);
    if (!part)
        return;
    // A part shown earlier was switched off by the popup's Setup, so it is turned on again here.
    // Its own Setup runs on each showing, not just the first, which brings its data up to date.
    part->GetSceneObject()->SetActive(true);
    part->Setup(eventId);
}

void EventPopup::LoadTopBar(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId)
{
    Load(prefab, eventId, _topBarParent, _loadeTopBars);
}

void EventPopup::LoadContent(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId)
{
    Load(prefab, eventId, _contentParent, _loadedContents);
}

EventPopupComponent* EventPopup::TopBarOf(int eventId) const
{
    auto found = _loadeTopBars.find(eventId);
    return found == _loadeTopBars.end() ? nullptr : found->second.Get();
}

EventPopupComponent* EventPopup::ContentOf(int eventId) const
{
    auto found = _loadedContents.find(eventId);
    return found == _loadedContents.end() ? nullptr : found->second.Get();
}

void EventPopup::LeaveEvent(int eventId, bool deactivate)
{
    // Erasing doubles as the guard: a second call for the same entry finds nothing and returns, so
    // the exit actions do not run twice when the button and OnDisable both lead here.
    if (_entered.erase(eventId) == 0)
        return;
    for (EventPopupComponent* part : {TopBarOf(eventId), ContentOf(eventId)}) {
        if (!part)
            continue;
        // The exit action may destroy the part, so a reference is taken before it runs and checked
        // before the object is touched again.
        Platform::Ref<EventPopupComponent> kept(part);
        part->RunExitAction();
        if (deactivate && kept)
            kept->GetSceneObject()->SetActive(false);
    }
}

void EventPopup::OnClickExitButton()
{
    // The manager may bring an event opened beneath back while hiding: leave the one shown now.
    const int leaving = _eventId;
    PopableObject::OnClickExitButton();
    // If hiding has already left this event, through OnDisable or through Setup for another event,
    // this call does nothing.
    LeaveEvent(leaving, true);
}

// Runs the exit actions for closings that do not come from the exit button. The loop walks a copy
// of the ids because LeaveEvent erases from _entered as it goes.
void EventPopup::OnDisable()
{
    // The parts are disabled with the popup; their held input blocks go with them.
    for (int entered : std::vector<int>(_entered.begin(), _entered.end()))
        LeaveEvent(entered, false);
    PopableObject::OnDisable();
}

// ---- Definitions

namespace {

// The plain content: the event's picture and title on a card.
void BuildPlainContent(Platform::SceneObject& root, EventPopupComponent& part)
{
    Platform::SceneObject* card = Kit::TopBand("Card", root, 240.0f, 0.0f, 0.0f);
    Kit::Card(*card);
    auto* banner = card->AddComponent<EventBannerComponent>();
    Platform::SceneObject* picture
        = Kit::Anchored("Picture", *card, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {176.0f, 176.0f});
    Kit::Picture(*picture, Theme::FrameSprite, Theme::PanelRaised);
    banner->_picture = Kit::Picture(*Kit::Stretched("Symbol", *picture, Theme::Step * 3.0f),
        ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    Kit::LabelStyle title = Kit::Heading;
    title.Alignment = Platform::TextAnchor::MiddleLeft;
    banner->_title = Kit::Label(
        *Kit::Anchored("Title", *card, {0.0f, 0.5f}, {Theme::PanelPadding * 2.0f + 176.0f, 0.0f}, {640.0f, 96.0f}),
        title);
    // Registering the banner with the part is what gets it the event id; until that Setup it shows
    // the unknown symbol and no event name.
    part._additionalComponents.push_back(Platform::Ref<EventPopupComponent>(banner));
}

} // namespace

EventTimerComponent* AttachEventTimer(Platform::SceneObject& parent, EventPopupComponent& owner, float textSize)
{
    // The label is a child: the countdown hides it and goes on counting.
    Platform::SceneObject* object = Kit::Stretched("Timer", parent, Theme::PanelPadding);
    auto* timer = object->AddComponent<EventTimerComponent>();
    Kit::LabelStyle style = Kit::Amount;
    style.Alignment = Platform::TextAnchor::MiddleCenter;
    style.Size = textSize;
    timer->_text = Kit::Label(*Kit::Stretched("Text", *object), style);
    // The timer receives its event id through the owner's Setup, so it has to be attached before
    // the owner is set up.
    owner._additionalComponents.push_back(Platform::Ref<EventPopupComponent>(timer));
    return timer;
}

void BuildBasicTopBar(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* bar = root.AddComponent<EventTopComponentBasic>();
    AttachEventTimer(root, *bar);
}

void BuildShopTopBar(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* bar = root.AddComponent<ShopTopBar>();
    Kit::Card(root);
    // The token's icon and owned amount at the left, the countdown over the rest.
    Platform::SceneObject* counter
        = Kit::Anchored("Token", root, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {280.0f, 96.0f});
    auto* quantity = counter->AddComponent<ItemQuantityBehaviour>();
    if (auto* iconParent = Kit::Anchored("Icon", *counter, {0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f})
                               ->GetComponent<Platform::RectTransform>())
        if (Platform::SceneObject* icon = Resources::CreateIcon(*iconParent))
            quantity->itemIcon = icon->GetComponent<ItemIcon>();
    // The amount starts at 112, 16 past the 96 wide icon, and its width of 168 ends it at 280, the
    // counter's full width. Changing one of these numbers means changing the others and the
    // countdown's left offset below.
    quantity->_number
        = Kit::Label(*Kit::Anchored("Amount", *counter, {0.0f, 0.5f}, {112.0f, 0.0f}, {168.0f, 80.0f}), Kit::Amount);
    bar->_item = quantity;
    // The countdown takes all the room right of the counter, in body size: its longest form ("Starts
    // in 29d 23h 59m 59s") fits there without an ellipsis.
    Platform::SceneObject* timerArea = Kit::Stretched("Countdown", root);
    if (auto* rect = timerArea->GetComponent<Platform::RectTransform>()) {
        rect->SetOffsetMin({Theme::PanelPadding + 280.0f + Theme::Step, 0.0f});
        // The right offset is measured from the parent's right edge, so a negative value moves the
        // edge inwards.
        rect->SetOffsetMax({-Theme::Step, 0.0f});
    }
    AttachEventTimer(*timerArea, *bar, Theme::BodySize);
}

void BuildBaseEventContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    auto* content = root.AddComponent<BaseEventContent>();
    BuildPlainContent(root, *content);
}

const std::vector<EventScreenKind>& EventScreenKinds()
{
    // A null top bar stands for the basic one, which RegisterEventDefinitions puts in. A kind
    // without a row gets the basic bar and the plain content, so a new kind still opens before it
    // has a row here.
    static const std::vector<EventScreenKind> kinds = {
        {QuorlinLogic::EventModelType::Unknown, nullptr, BuildBaseEventContent},
        {QuorlinLogic::EventModelType::ExperienceBooster, nullptr, BuildBaseEventContent},
        {QuorlinLogic::EventModelType::Shop, BuildShopTopBar, BuildEventShopContent},
        {QuorlinLogic::EventModelType::CraftEvent, nullptr, BuildCraftEventContent},
        {QuorlinLogic::EventModelType::CardsEvent, BuildCardGameTopBar, BuildCardBoardEventContent},
        {QuorlinLogic::EventModelType::SpinEvent, BuildSpinWheelTopBar, BuildSpinWheelEventContent},
    };
    return kinds;
}

void RegisterEventDefinition(int eventId, EventPartBuilder topBar, EventPartBuilder content)
{
    const std::string path = Resources::PathOf(Resources::PATH_EVENT_DEFINITION_ELEMENTS, eventId);
    const std::string id = std::to_string(eventId);
    // A null builder gives a null template, which EventPopup::Load answers by hiding the holder.
    auto topBarTemplate
        = topBar ? std::make_shared<Harrowby::SceneObjectTemplate>("EventTopBar" + id, topBar) : nullptr;
    auto contentTemplate
        = content ? std::make_shared<Harrowby::SceneObjectTemplate>("EventContent" + id, content) : nullptr;
    Harrowby::ResourceRegistry::Register(
        path, std::make_shared<EventDefinition>(path, eventId, std::move(topBarTemplate), std::move(contentTemplate)));
    // Definitions cached before this registration are dropped, so a later load cannot be answered
    // with one that predates it.
    Resources::EventDefinitionsCache().Clear();
}

void RegisterEventDefinitions()
{
    const auto configuration = QuorlinLogic::ConfigurationStore::EventsConfig();
    // Without a configuration nothing is registered; the popup calls this again when it is asked
    // for an event whose definition it does not hold.
    if (!configuration)
        return;
    for (const auto& entry : configuration->Events) {
        // Events already registered are skipped, which makes repeated calls cheap and keeps
        // existing definitions, including one registered separately for a single event.
        if (Harrowby::ResourceRegistry::Contains(
                Resources::PathOf(Resources::PATH_EVENT_DEFINITION_ELEMENTS, entry.Id)))
            continue;
        // An entry without a configuration counts as Unknown, which has a row of its own with the
        // plain content.
        const QuorlinLogic::EventModelType kind = entry.EventConfig && entry.EventConfig->Config
            ? entry.EventConfig->Config->EventModelType
            : QuorlinLogic::EventModelType::Unknown;
        const EventScreenKind* row = nullptr;
        for (const EventScreenKind& candidate : EventScreenKinds())
            if (candidate.Kind == kind)
                row = &candidate;
        // A craft event with guild crafts shows the guild tabs and the guild's log.
        const auto* craft
            = entry.EventConfig && entry.EventConfig->Config ? entry.EventConfig->Config->CraftConfig.get() : nullptr;
        // One guild craft is enough: an event with five crafts, one of them for leaders only, gets
        // the guild screen. The null check comes first because other kinds may carry no craft
        // configuration.
        const bool guildCrafts = craft
            && std::any_of(craft->Crafts.begin(), craft->Crafts.end(),
                [](const QuorlinLogic::EventCraftModel& c) { return c.ToGuildInventory || c.IsLeaderOnlyCraft; });
        // This has to be tested before the row, since the table also holds a CraftEvent row and
        // would give the ordinary craft list.
        if (kind == QuorlinLogic::EventModelType::CraftEvent && guildCrafts)
            RegisterEventDefinition(entry.Id, BuildBasicTopBar, BuildGuildCraftEventContent);
        else if (row)
            RegisterEventDefinition(entry.Id, row->TopBar ? row->TopBar : BuildBasicTopBar, row->Content);
        else
            RegisterEventDefinition(entry.Id, BuildBasicTopBar, BuildBaseEventContent);
    }
}

PopableObject* MakeEventPopup(Platform::RectTransform& parent)
{
    RegisterEventDefinitions();
    const Kit::PopupFrame frame
        = ScreenParts::PopupWithClose("EventPopup", parent, "EVENTS", {1000.0f, 1640.0f}, false);
    auto* popup = frame.Root->AddComponent<EventPopup>();
    popup->SetCanvasGroup(frame.Group);
    ScreenParts::BindClose(frame, popup);
    Platform::SceneObject* area = Kit::ContentArea("Area", frame);
    Platform::SceneObject* topBar = Kit::TopBand("TopBar", *area, 120.0f, 0.0f, 0.0f);
    Platform::SceneObject* content = Kit::Stretched("Content", *area);
    // The content's top edge is lowered by the bar's height of 120 and a row gap, so the two do
    // not overlap. The 120 must match the band above.
    content->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(120.0f + Theme::RowGap)});
    popup->_topBarParent = topBar;
    popup->_contentParent = content;
    popup->_title = frame.Title;
    // The title is the shown event's, written by the popup, not the frame's translated key.
    if (frame.Title)
        if (auto* translator = frame.Title->GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->Destroy();
    return popup;
}

Harrowby::PopupParameter EventPopupExample()
{
    QuorlinLogic::NewEvents& events = GameManager::Backend().NewEvents();
    // An active event from the calendar is preferred, then the first loaded event whatever its
    // state, and 1 when there are none, so the example has an id in each case.
    for (const auto& entry : events.NewEventsCalendar.EventAbleToBeEntered())
        if (entry && entry->IsActive())
            return entry->Id();
    if (!events.Events().empty())
        return events.Events().front()->EventId();
    return 1;
}

void StretchRoot(Platform::SceneObject& root)
{
    auto* rect = root.GetComponent<Platform::RectTransform>();
    if (!rect)
        rect = root.AddComponent<Platform::RectTransform>();
    // With the anchors on opposite corners the offsets act as margins, and zero margins make the
    // root fill its holder and follow its size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}

} // namespace Velmora
