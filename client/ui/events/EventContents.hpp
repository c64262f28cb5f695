#pragma once
// The contents of the event screen for shop and craft events, and the guild craft log's views.
// The rules (prices, limits, crafting, where the log comes from) are the event logic's: these parts
// show its state, forward taps to it and redraw when it announces changes.
//
//   EventShopContent        Grid/Slot[i] (Icon, Limit, Price, Buy), Exit
//   CraftEventContent       List/Content/Cell[n] (Reward, Owned, Required, Progress,
//                           Craft, Limit), Unavailable
//   GuildCraftEventContent  Tabs (Members, Leader, each with its Overlay), List/..., Log (Line[i],
//                           More)
//   EventLogPopup           Dim, Window: Title, Close, Content/Lines/Line[i]
//   LogAlert                the live line over the screens (a layer of its own): Line
//
// One purchase is in flight at a time over every shop slot (EventShopSlot::IsBuying): a second tap
// waits for the logic's callback, which comes exactly once on every path.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/events/EventScreen.hpp"
#include "client/ui/items/CraftsPanel.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class Tween;
}

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class EventShopOffer;
class IEventLogLine;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;

class EventShopSlot : public Platform::Component {
public:
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Text> _price;
    // The price item's symbol beside the price (the tokens have no text icon of their own).
    Platform::Ref<Platform::Image> _priceIcon;
    Platform::Ref<ItemIcon> _itemIcon;
    Platform::Ref<Platform::Text> _limit;

    void Setup(const std::shared_ptr<QuorlinLogic::EventShopOffer>& offer);
    void ShowItemPopup();
    void OnClickBuy();
    const std::shared_ptr<QuorlinLogic::EventShopOffer>& Offer() const { return _offer; }

    // A purchase of any slot waits for its answer.
    static bool IsBuying() { return _isBuying; }
    // The limit line: red once reached, else green, "LIMIT" with bought/limit.
    static std::string LimitText(int bought, int limit, bool reached);

private:
    static inline bool _isBuying = false;
    std::shared_ptr<QuorlinLogic::EventShopOffer> _offer;
};

class EventShopContent : public EventPopupComponent {
public:
    std::function<EventShopSlot*(Platform::SceneObject& grid, int index)> _slotTemplate;
    Platform::Ref<Platform::SceneObject> _shopSlotsGridParent;

    void Setup(int eventId) override;
    void Refresh();
    void OnClickExit();
    EventShopSlot* Slot(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<int, Platform::Ref<EventShopSlot>> _slots;
    Platform::Subscriptions _subscriptions;
};

class EventCraftSlotBehaviour : public CraftSlotBehaviour {
public:
    Platform::Ref<Platform::Text> _limit;

    void Setup() override;
    void RefreshRequiredItems() override;
    // Crafts only while the craft's event runs; else its countdown text as the alert.
    void OnClick() override;
    void SetupLimit();
    // "LIMIT" with "UNLIMITED" for a limit of 0 or below, else with count/limit.
    static std::string LimitText(int count, int limit);

protected:
    // The ingredients are mostly server items: besides the local inventory the cell redraws when a
    // user record (the server inventory) or the events progress (the craft counts) arrives, so every
    // cell shows the tokens a craft in another cell left.
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _serverSubscriptions;
};

class CraftEventContent : public EventPopupComponent {
public:
    Platform::Ref<Platform::RecyclingListView> _scrollRect;
    Platform::Ref<Platform::SceneObject> _unableToDownloadCraftsNoftification;

    void Setup(int eventId) override;
    void SetupCrafts();

private:
    int _eventId = 0;
};

class GuildCraftEventContent : public EventPopupComponent {
public:
    Platform::Ref<Platform::RecyclingListView> _scrollRect;
    Platform::Ref<Platform::SceneObject> _leaderCraftsButtonOverlay;
    Platform::Ref<Platform::SceneObject> _membersCraftsButtonOverlay;

    void Setup(int eventId) override;
    void SetupCraftsScroll();
    void SetupButtons();
    void OnClickLeaderCrafts();
    void OnClickMmeberCrafts();
    void Refresh();
    bool IsShowingLeaderCrafts() const { return _isShowingLeaderCrafts; }

private:
    bool _isShowingLeaderCrafts = false;
    int _eventId = 0;
};

class EventLogBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Ref<Platform::Image> _eventImage; // optional
    Platform::Ref<Platform::Text> _logText;
    bool _showTime = false;

    void Setup(const std::shared_ptr<QuorlinLogic::IEventLogLine>& line);
    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    // "HH:mm:ss UTC" of a Unix time in seconds (or milliseconds when too large for seconds).
    static std::string TimeText(double timestamp);
};

class EventLogComponent : public EventPopupComponent {
public:
    int _numberToDisplay = 3;
    std::function<EventLogBehaviour*(Platform::RectTransform& parent, int index)> _template;
    Platform::Ref<Platform::RectTransform> _parent;
    Platform::Ref<Platform::SceneObject> _emptyNote; // optional: shown while no line is

    void Setup(int eventId) override;
    void Setup(const std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>* lines);
    void OnClickLogPopup();
    EventLogBehaviour* View(int index) const;
    const std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>& Logs() const { return _logs; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<int, Platform::Ref<EventLogBehaviour>> _spawned;
    std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>> _logs;
    Platform::Subscriptions _subscriptions;
};

class EventLogPopupBehaviour : public PopableObject {
public:
    using Lines = std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>;
    std::function<EventLogBehaviour*(Platform::RectTransform& parent, int index)> _template;
    Platform::Ref<Platform::RectTransform> _parent;
    Platform::Ref<Platform::SceneObject> _emptyNote; // optional: shown while no line is

    // The parameter is a list of lines (EventLogPopupBehaviour::Lines).
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Setup();
    EventLogBehaviour* View(int index) const;

private:
    std::map<int, Platform::Ref<EventLogBehaviour>> _spawnedViews;
    Lines _logs;
};

// Pops each new guild craft line up for 4 s, one at a time, oldest first, over whatever is shown.
class LogAlertDisplayer : public Platform::Component {
public:
    static constexpr float SHOW_SECONDS = 4.0f;

    Platform::Ref<EventLogBehaviour> _log;

    void OnEventLogReceived(const std::shared_ptr<QuorlinLogic::IEventLogLine>& line);
    void TryShowNext();
    void Tween();
    // The pop's height over its progress (0..1): opens in the first tenth, closes in the last.
    static float Curve(float progress);
    const std::shared_ptr<QuorlinLogic::IEventLogLine>& Current() const { return _currentLog; }
    std::size_t Queued() const { return _logs.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::deque<std::shared_ptr<QuorlinLogic::IEventLogLine>> _logs;
    std::shared_ptr<QuorlinLogic::IEventLogLine> _currentLog;
    double _startTs = 0.0;
    std::shared_ptr<Harrowby::Tween> _tween;
    Platform::Subscriptions _subscriptions;
};

// The builders of the contents.
void BuildEventShopContent(Platform::SceneObject& root);
void BuildCraftEventContent(Platform::SceneObject& root);
void BuildGuildCraftEventContent(Platform::SceneObject& root);
// The live alert's layer under a root (the shell's popups root).
LogAlertDisplayer* BuildLogAlert(Platform::SceneObject& parent);

} // namespace Velmora
