#pragma once
// The guild party popup (kind GuildPartyPopup): the player's party ingredients as draggable icons,
// a drop zone with its information panel that chooses the amount and sends the insert, the party
// log, today's and the season's scores, the party timer and the buttons to the milestones, the
// season ranking, the members' ranking and the party's special offer. The party's rules are the
// logic's (GuildParty); the popup only draws them and asks for inserts.
//
// Every frame the popup keeps the guild fresh (one refresh at a time, at most once per the network
// configuration's SecondsBetweenGuildPartyRefresh) and redraws the timer only when its seconds or
// its colour change. The pending flags (a refresh under way, an insert's confirmation open) are
// cleared when their answer comes, when a server alert takes the answer away, and whenever the
// popup is enabled, so a lost answer never stops the refreshes or the insert button for good.
//
//   GuildPartyPopup  Dim, Window: Title, Close, Milestones, Ranking, Members, Offer,
//     Content/NormalBg, Content/BoostedBg, Content/Timer (Title, Value), Content/Scores (Today/Value,
//     Season/Value), Content/Zone (Slot (Empty, Icon, Fx, BoostedFx), Info (Empty, Details: Name,
//     Owned, PointsPerItem, PointsToGet, CooldownToGet, Amount, Max, Slider, Insert, Cooldown
//     (Timer, Bar))), Content/Items, Content/Log/Line[n]
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class GuildPartyIngredient;
class GuildPartyLogLine;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

class GuildPartyIngredientInformationBehaviour;
class ItemListBehaviour;

// The points-per-item text's figures: `Points` for `Items` items, the points scaled by ten (and the
// items with them) until they reach 0.999, at most 100 times and never past what a 32-bit count
// holds. None for points of 0 or less (or not a number): such an ingredient pays no points.
struct PartyPointsPerItem {
    double Points = 0;
    std::int32_t Items = 1;
};
std::optional<PartyPointsPerItem> ScalePointsPerItem(double pointsPerItem);

// The insert slider's range: the smallest amount worth a point (1 / points + 1 below one point an
// item, else 1; 1 for an ingredient paying no points) up to the smaller of the owned amount and
// the insert's limit (1 without an ingredient or item). An insert is offered only while the
// maximum reaches the minimum.
struct PartyInsertRange {
    float Min = 1;
    float Max = 1;
    bool CanInsert = false;
};
PartyInsertRange InsertRange(bool hasIngredient, bool hasItem, double pointsPerItem, double owned, double possible);

// The party timer: the seconds to the party's end, or to the daily reset once it ended (0 or
// less left); the colour entry (1 while active under 120 s, 2 while not active under 1800 s,
// else 0) and the title key.
struct PartyTimer {
    int Seconds = 0;
    int ColorIndex = 0;
    const char* TitleKey = "";
};
PartyTimer PartyTimerFor(bool active, int secondsLeftTillFinish, int secondsLeftToNextDay);

// The cooldown an amount starts: CooldownPerItem times the amount rounded half to even, cut down,
// in single precision (held to what an int holds).
int CooldownForAmount(float cooldownPerItem, float amount);
// Today's party's ingredient of that item template, none when the party has no such ingredient.
std::shared_ptr<QuorlinLogic::GuildPartyIngredient> FindPartyIngredient(int itemId);

class GuildPartyLogLineBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _logText;

    // "HH:mm:ss UTC" of Unix seconds (a value too large for seconds is taken as milliseconds).
    static std::string TimeOfDay(double timestamp);
    // The line's text (empty without a line, or with the warning when its ingredient is gone).
    static std::string TextOf(const QuorlinLogic::GuildPartyLogLine* line);

    void Setup(const std::shared_ptr<QuorlinLogic::GuildPartyLogLine>& line);
    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
};

class GuildPartyLogBehaviour : public Platform::Component {
public:
    // Template settings.
    int _numberToDisplay = 6;
    Platform::Ref<Platform::RectTransform> _parent;
    float _lineHeight = 56.0f;

    void Setup(const std::vector<std::shared_ptr<QuorlinLogic::GuildPartyLogLine>>* lines);
    int ShownCount() const;

private:
    GuildPartyLogLineBehaviour* LineAt(int index);

    std::map<int, Platform::Ref<GuildPartyLogLineBehaviour>> _spawned;
};

class GuildPartyIngredientInformationBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _itemName;
    Platform::Ref<Platform::Text> _ownedAmount;
    Platform::Ref<Platform::Text> _pointsToGet;
    Platform::Ref<Platform::Text> _cooldownToGet;
    Platform::Ref<Platform::Text> _pointsPerItem;
    Platform::Ref<Platform::Text> _currentAmountToInsert;
    Platform::Ref<Platform::Text> _maxAmountToInsert;
    Platform::Ref<Platform::Slider> _amountToInsert;
    Platform::Ref<Harrowby::SwitchBehaviour> _isCooldownActive;
    Platform::Ref<Platform::Text> _cooldownTimer;
    Kit::ProgressBar _cooldownProgressBar;
    Platform::Ref<Harrowby::SwitchBehaviour> _isEmpty;
    Platform::Ref<Platform::Button> _insertButton;
    // The effects played by a successful insert (the particles' objects).
    std::vector<Platform::Ref<Platform::ParticleSystem>> _insertFx;

    void Setup(std::shared_ptr<QuorlinLogic::GuildPartyIngredient> ingredient);
    void InvalidateValue(float value);
    void OnClickInsert();

    const std::shared_ptr<QuorlinLogic::GuildPartyIngredient>& Ingredient() const { return _ingredient; }
    bool IsConfirmationOpen() const { return _isPutIngredientAttepmtInProgress; }
    const PartyInsertRange& Range() const { return _range; }
    // How many successful inserts played their effects.
    int InsertsPlayed() const { return _insertsPlayed; }
    // Whether the insert's question was asked since the last call (the question conceals the
    // popup; the drop zone keeps its choice across that one concealment only).
    bool ConsumeQuestionAsked() { return std::exchange(_questionAsked, false); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<QuorlinLogic::GuildPartyIngredient> _ingredient;
    int _lastSeconds = -1;
    bool _isPutIngredientAttepmtInProgress = false;
    bool _questionAsked = false;
    PartyInsertRange _range;
    int _insertsPlayed = 0;
    // Counts the panel's set-ups: an insert's answer for an ingredient chosen before is not drawn.
    int _generation = 0;
};

class GuildPartyIngredientDropZoneBehaviour : public ItemDropZoneBehaviour {
public:
    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _isEmpty;
    Platform::Ref<Platform::RectTransform> _itemIconParent;
    Platform::Ref<GuildPartyIngredientInformationBehaviour> _information;
    Platform::Ref<Platform::SceneObject> _insertedItemFx;
    Platform::Ref<Platform::SceneObject> _boostedInsertedItemFx;

    void OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>& item) override;
    void Setup();
    const std::shared_ptr<QuorlinLogic::GuildPartyIngredient>& InsertedIngredient() const
    {
        return _insertedIngredient;
    }
    ItemIcon* Icon() const { return _itemIcon.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Held by its own pointer and looked up again by id at every set-up: a new party record
    // replaces the party's ingredient objects.
    std::shared_ptr<QuorlinLogic::GuildPartyIngredient> _insertedIngredient;
    // The popup was concealed, not closed, when the zone was disabled.
    bool _keepChoice = false;
    Platform::Ref<ItemIcon> _itemIcon;
    Platform::Subscriptions _subscriptions;
};

class GuildPartyPopupBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<GuildPartyLogBehaviour> _log;
    Platform::Ref<ItemListBehaviour> _items;
    Platform::Ref<Platform::Text> _totalScore;
    Platform::Ref<Platform::Text> _seasonScore;
    Platform::Ref<Platform::Text> _timeLeftLabel;
    Platform::Ref<Platform::Text> _timeLeftTitleLabel;
    std::vector<Platform::Color> _timerColors;
    Platform::Ref<Platform::SceneObject> _normalBg;
    Platform::Ref<Platform::SceneObject> _boostedBg;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void OnClickMilestones();
    void OnClickLeaderboardButton();
    void OnClickSpecialOffer();
    void OnClickShowGuildMembersRanking();

    bool IsRefreshing() const { return _isRefreshing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshGuildWhenDue();
    void DrawTimer();

    int _lastSeconds = -1;
    double _lastRefreshTimestamp = 0;
    bool _isRefreshing = false;
    int _refreshNumber = 0;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
