/*
 * Runs a popup in which the player drags an item onto a slot, chooses an amount and inserts it
 * into the guild's party. A drop finds the ingredient for the item and passes it to the
 * information panel, which works out the slider's range, the points and the cooldown, asks for
 * confirmation and sends the insert. The popup itself refreshes the guild at an interval, and
 * OnGuildRefreshed then redraws both the popup and the slot. The arithmetic stands in plain
 * functions at the top; the builders at the bottom create the objects and connect the parts.
 */
#include "client/ui/guild/GuildPartyPopup.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/guild/GuildPartyButton.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Item.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/UserScore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// Makes a one-line icon row exactly as wide as its icons (one cell when empty), no wider than its
// parent: anchored at its middle, the line then stands centred.
void SizeRowToItems(ItemListBehaviour& row, std::size_t count)
{
    Platform::SceneObject* object = row.GetSceneObject();
    auto* grid = object->GetComponent<Platform::GridLayoutGroup>();
    auto* rect = object->GetComponent<Platform::RectTransform>();
    if (!grid || !rect)
        return;
    // An empty row counts as one column, which also keeps the number of gaps from going below
    // zero. Three icons in cells 128 wide give 384 plus two gaps and the padding.
    const float columns = static_cast<float>(std::max<std::size_t>(count, 1));
    float width
        = columns * grid->CellSize.X + (columns - 1.0f) * grid->Spacing.X + grid->Padding.Left + grid->Padding.Right;
    // A parent whose width is still 0 sets no limit; taking it as one would shrink the row to
    // nothing.
    if (Platform::RectTransform* parent = rect->ParentRect())
        if (parent->Size().X > 0.0f)
            width = std::min(width, parent->Size().X);
    rect->SetSizeDelta({width, rect->SizeDelta().Y});
}

// Asked from the backend at every use and not kept in a member, so callers work on the party the
// backend has now.
QuorlinLogic::GuildParty& Party()
{
    return GameManager::Backend().GuildParty();
}

// Points as the texts show them: the shortest form of two decimals ("2.5", "3").
std::string PointsText(double points)
{
    return Harrowby::StringFormatter::Round(std::isfinite(points) ? points : 0.0, 2);
}

std::string Currency(double value)
{
    return QuorlinLogic::StringFormat::FormatCurrency(value);
}

// A whole number written in plain digits, rounded down; 0 for what is not a number.
std::string WholeDigits(double value)
{
    if (!std::isfinite(value))
        return "0";
    // Room for the longest finite double: about 309 digits before the point, a sign and the
    // terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(value));
    return buffer;
}

} // namespace

// ---- The arithmetic

std::optional<PartyPointsPerItem> ScalePointsPerItem(double pointsPerItem)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pointsPerItem > 0) || !std::isfinite(pointsPerItem))
        return std::nullopt;
    PartyPointsPerItem scaled{pointsPerItem, 1};
    // Multiplies points and items by ten together until about one whole point is reached: 0.05
    // points for 1 item becomes 0.5 for 10 and then 5 for 100. The limit of 0.999 accepts a
    // product that rounding left just below 1, which would otherwise be scaled once more.
    for (int round = 0; round < 100 && scaled.Points < 0.999; ++round) {
        // Stops before the item count would overflow: 100,000,000 may still grow to 1,000,000,000,
        // but the next step would not fit into 32 bits.
        if (scaled.Items > std::numeric_limits<std::int32_t>::max() / 10)
            break;
        scaled.Points *= 10;
        scaled.Items *= 10;
    }
    return scaled;
}

// Gives the slider its limits and tells whether an insert is possible at all. Without an
// ingredient or its item CanInsert is false, whatever the limits are.
PartyInsertRange InsertRange(bool hasIngredient, bool hasItem, double pointsPerItem, double owned, double possible)
{
    PartyInsertRange range;
    // Items worth less than a point need a least amount: at 0.5 points each, 1 / 0.5 + 1 gives 3.
    // From one point per item upwards the default minimum stays.
    if (hasIngredient && pointsPerItem > 0 && pointsPerItem < 1) {
        const float min = static_cast<float>(1.0 / pointsPerItem + 1.0);
        range.Min = std::isfinite(min) ? min : std::numeric_limits<float>::max();
    }
    if (hasIngredient && hasItem) {
        // The smaller of what is owned and what the party still takes: 40 owned and 25 possible
        // give 25. A value that is not finite counts as 0.
        const double most = std::min(owned, possible);
        const float max = static_cast<float>(std::isfinite(most) ? most : 0.0);
        range.Max = std::isfinite(max) ? max : std::numeric_limits<float>::max();
    }
    // An owned amount below the minimum refuses the insert: with 2 items at 0.5 points the range
    // would run from 3 to 2.
    range.CanInsert = hasIngredient && hasItem && range.Max >= range.Min;
    return range;
}

// Picks the countdown, its colour and its title. The time to the finish is preferred while it is
// above 0, else the time to the next day is shown. An active party with 119 seconds left gets
// colour 1, with 120 it keeps the default; an inactive one gets colour 2 below 1800 seconds. The
// indices refer to _timerColors, so both must be changed together.
PartyTimer PartyTimerFor(bool active, int secondsLeftTillFinish, int secondsLeftToNextDay)
{
    PartyTimer timer;
    timer.Seconds = secondsLeftTillFinish > 0 ? secondsLeftTillFinish : secondsLeftToNextDay;
    if (active && timer.Seconds < 120)
        timer.ColorIndex = 1;
    else if (!active && timer.Seconds < 1800)
        timer.ColorIndex = 2;
    timer.TitleKey = active ? "GUILD_PARTY_TIME_LEFT" : "GUILD_PARTY_CLOSING_IN";
    return timer;
}

int CooldownForAmount(float cooldownPerItem, float amount)
{
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and put back afterwards for the code that runs later.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(amount);
    std::fesetround(mode);
    const float seconds = std::floor(cooldownPerItem * rounded);
    if (std::isnan(seconds) || seconds <= 0)
        return 0;
    // The largest int becomes 2147483648 as a float, one more than fits. Comparing with >= catches
    // that value too, before a cast whose result would be undefined.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

// Returns a shared pointer, so the caller's ingredient stays alive even if the party's list is
// replaced. Null when the item is no ingredient of the present party.
std::shared_ptr<QuorlinLogic::GuildPartyIngredient> FindPartyIngredient(int itemId)
{
    for (const auto& ingredient : Party().Ingredients())
        if (ingredient && ingredient->ItemId() == itemId)
            return ingredient;
    return nullptr;
}

// ---- GuildPartyLogLineBehaviour

std::string GuildPartyLogLineBehaviour::TimeOfDay(double timestamp)
{
    if (!std::isfinite(timestamp))
        timestamp = 0;
    // Seconds of this era stay below 1e11 for the next thousands of years; more is milliseconds.
    if (std::fabs(timestamp) >= 1e11)
        timestamp /= 1000.0;
    // Keeps the part within a day: 1,700,000,000 leaves 80,000 seconds, which is written as
    // 22:13:20 UTC. The same moment in milliseconds gives the same text.
    double seconds = std::fmod(std::floor(timestamp), 86400.0);
    // fmod keeps the sign of its first operand, so a time before the epoch is moved into the day:
    // -1 becomes 86399, or 23:59:59.
    if (seconds < 0)
        seconds += 86400.0;
    const int total = static_cast<int>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d UTC", total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

std::string GuildPartyLogLineBehaviour::TextOf(const QuorlinLogic::GuildPartyLogLine* line)
{
    if (!line)
        return {};
    QuorlinLogic::GuildPartyIngredient* ingredient = Party().GetIngredientById(line->ItemId());
    // A log entry can name an ingredient the present party does not have. Its line then stays
    // blank and a warning is written, since neither the name nor the points could be given.
    if (!ingredient || !ingredient->Item()) {
        Platform::LogSink::Write(
            Platform::LogLevel::Warning, "Didn;t found ingredient with id: " + std::to_string(line->ItemId()));
        return {};
    }
    const std::shared_ptr<QuorlinLogic::Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    const std::string nick = guild ? guild->GetNickForUserId(line->UserId()) : std::string("N/A");
    // The boost changes the translation key alone; both formats get the same five values in the
    // same order: time, nick, amount, item name and points.
    return Translate(line->IsBoosted() ? "GUILD_PARTY_LOG_BOOST_FORMAT" : "GUILD_PARTY_LOG_FORMAT",
        {TimeOfDay(line->Timestamp()), nick, Currency(line->Amount()), ingredient->Item()->GetName(),
            PointsText(ingredient->GetPointsForAmount(line->Amount(), false))});
}

void GuildPartyLogLineBehaviour::Setup(const std::shared_ptr<QuorlinLogic::GuildPartyLogLine>& line)
{
    SetText(_logText, TextOf(line.get()));
}

void GuildPartyLogLineBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // Setup turns that into an empty line. The stored type must be exactly this shared pointer.
    const auto* line = std::any_cast<std::shared_ptr<QuorlinLogic::GuildPartyLogLine>>(&data.Data);
    Setup(line ? *line : nullptr);
}

// ---- GuildPartyLogBehaviour

GuildPartyLogLineBehaviour* GuildPartyLogBehaviour::LineAt(int index)
{
    // A line is made once per position and used again. If its object is gone, the search falls
    // through and a new line replaces the entry.
    if (auto found = _spawned.find(index); found != _spawned.end())
        if (GuildPartyLogLineBehaviour* line = found->second.Get())
            return line;
    Platform::RectTransform* parent = _parent.Get();
    if (!parent)
        return nullptr;
    const std::string name = "Line[" + std::to_string(index) + "]";
    Platform::SceneObject* object = Kit::Anchored(name.c_str(), *parent->GetSceneObject(), {0.5f, 1.0f},
        {0.0f, -_lineHeight * static_cast<float>(index)}, {0.0f, _lineHeight});
    auto* rect = object->GetComponent<Platform::RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, -_lineHeight * static_cast<float>(index + 1)});
    rect->SetOffsetMax({0.0f, -_lineHeight * static_cast<float>(index)});
    auto* line = object->AddComponent<GuildPartyLogLineBehaviour>();
    Kit::LabelStyle style = Kit::Caption;
    style.Alignment = Platform::TextAnchor::MiddleLeft;
    style.Wrap = false;
    line->_logText = Kit::Label(*Kit::Stretched("Text", *object, 4.0f), style);
    _spawned[index] = line;
    return line;
}

// Null, as passed when the player has no guild, hides the lines and leaves it at that. Hiding
// first also clears the surplus when the new log is shorter than the last one.
void GuildPartyLogBehaviour::Setup(const std::vector<std::shared_ptr<QuorlinLogic::GuildPartyLogLine>>* lines)
{
    for (auto& [index, line] : _spawned)
        if (GuildPartyLogLineBehaviour* shown = line.Get())
            shown->GetSceneObject()->SetActive(false);
    if (!lines)
        return;
    // The entries are taken from the front of the log in the order it has them; what lies beyond
    // _numberToDisplay is not drawn.
    const int count = std::min(_numberToDisplay, static_cast<int>(lines->size()));
    for (int i = 0; i < count; ++i)
        if (GuildPartyLogLineBehaviour* line = LineAt(i)) {
            line->Setup((*lines)[static_cast<std::size_t>(i)]);
            line->GetSceneObject()->SetActive(true);
        }
}

int GuildPartyLogBehaviour::ShownCount() const
{
    int shown = 0;
    // Counts by the line's own active flag, which Setup sets, and not by whether the popup around
    // it is active.
    for (const auto& [index, line] : _spawned)
        if (const GuildPartyLogLineBehaviour* l = line.Get(); l && l->GetSceneObject()->ActiveSelf())
            ++shown;
    return shown;
}

// ---- GuildPartyIngredientInformationBehaviour

void GuildPartyIngredientInformationBehaviour::OnEnable()
{
    // A confirmation that closed unanswered (or whose answer went by while this was closed) leaves
    // no insert waiting.
    _isPutIngredientAttepmtInProgress = false;
}

// Redraws the whole panel for an ingredient, or for none when given null. It is called for a new
// choice, after a guild refresh and after the answer to an insert, so it has to leave no state
// from the previous ingredient behind.
void GuildPartyIngredientInformationBehaviour::Setup(std::shared_ptr<QuorlinLogic::GuildPartyIngredient> ingredient)
{
    _ingredient = std::move(ingredient);
    // Marks a question that is still open as outdated. Each Setup counts, also one with the same
    // ingredient, because OnClickInsert compares the number and not the ingredient.
    ++_generation;
    // No cooldown equals -1, so the next Update writes the countdown again even if the new
    // ingredient has the same number of seconds left.
    _lastSeconds = -1;
    QuorlinLogic::GuildPartyIngredient* chosen = _ingredient.get();
    const std::shared_ptr<QuorlinLogic::Item> item = chosen ? chosen->Item() : nullptr;

    std::string perItem;
    if (chosen)
        if (const std::optional<PartyPointsPerItem> scaled = ScalePointsPerItem(chosen->PointsPerItem()))
            perItem = Translate("GUILD_PARTY_POINTS_PER_ITEM", {PointsText(scaled->Points), Currency(scaled->Items)});
    SetText(_pointsPerItem, perItem);
    if (Harrowby::SwitchBehaviour* empty = _isEmpty.Get())
        empty->SetValue(chosen == nullptr, true);
    SetText(_itemName, item ? item->GetName() : std::string());
    const double owned = item ? item->GetOwnedAmount() : 0.0;
    SetText(_ownedAmount, item ? Harrowby::StringFormatter::FormatCurrency(owned) : std::string("0"));

    _range = InsertRange(chosen != nullptr, item != nullptr, chosen ? chosen->PointsPerItem() : 0.0, owned,
        chosen ? chosen->PossibleAmountToInsert() : 0.0);
    if (Platform::Slider* slider = _amountToInsert.Get()) {
        // The slider outlives the ingredient, so the listener of the previous Setup is removed
        // first; otherwise each Setup would add one more call per movement.
        slider->OnValueChanged().Clear();
        Platform::Ref<GuildPartyIngredientInformationBehaviour> self(this);
        slider->OnValueChanged().Add(this, [self](float value) {
            if (GuildPartyIngredientInformationBehaviour* panel = self.Get())
                panel->InvalidateValue(value);
        });
        // Whole numbers and the range come before the position: normalized 0 stands for the
        // minimum of the range just set, so every Setup puts the slider back to its lowest amount.
        slider->SetWholeNumbers(true);
        slider->SetRange(_range.Min, _range.Max);
        slider->SetNormalizedValue(0.0f);
    }
    SetButtonEnabled(_insertButton, _range.CanInsert);
    // Called directly as well, because the slider need not report a change when its value stays
    // the same, and without a slider nobody would call it. The texts must still follow the new
    // ingredient.
    InvalidateValue(0.0f);
    SetText(_maxAmountToInsert, chosen ? Currency(chosen->PossibleAmountToInsert()) : std::string());
}

// The argument is ignored and the value read from the slider itself, so the listener and the
// direct call in Setup give the same result. Without a slider the amount is 0.
void GuildPartyIngredientInformationBehaviour::InvalidateValue(float)
{
    const Platform::Slider* slider = _amountToInsert.Get();
    const float value = slider ? slider->Value() : 0.0f;
    QuorlinLogic::GuildPartyIngredient* chosen = _ingredient.get();
    const std::shared_ptr<QuorlinLogic::Item> item = chosen ? chosen->Item() : nullptr;
    SetText(_pointsToGet,
        chosen ? Translate("GUILD_PARTY_POINTS_TO_GET_FORMAT", {PointsText(chosen->GetPointsForAmount(value, false))})
               : std::string());
    SetText(_cooldownToGet,
        chosen ? Harrowby::StringFormatter::Stopper(CooldownForAmount(chosen->CooldownPerItem(), value))
               : std::string());
    SetText(_currentAmountToInsert,
        chosen && item ? Currency(value) + "/" + Currency(item->GetOwnedAmount()) : std::string());
}

void GuildPartyIngredientInformationBehaviour::Update()
{
    const int cooldown = _ingredient ? _ingredient->GetCooldown() : 0;
    // Compared before setting, so that the switch is touched when the cooldown starts or ends and
    // not in every frame.
    if (Harrowby::SwitchBehaviour* active = _isCooldownActive.Get(); active && active->Value() != (cooldown > 0))
        active->SetValue(cooldown > 0, true);
    // Past this point the cooldown is not 0, which also means that _ingredient is set; the
    // progress line below relies on it.
    if (cooldown == 0 || cooldown == _lastSeconds)
        return;
    _lastSeconds = cooldown;
    SetText(_cooldownTimer, Harrowby::StringFormatter::Stopper(cooldown));
    SetBar(_cooldownProgressBar, _ingredient->GetCooldownProgress());
}

// Asks for confirmation and inserts on a yes. It does nothing without an ingredient, while an
// earlier question is still waiting, or when the range allows no insert.
void GuildPartyIngredientInformationBehaviour::OnClickInsert()
{
    if (!_ingredient || _isPutIngredientAttepmtInProgress || !_range.CanInsert)
        return;
    const Platform::Slider* slider = _amountToInsert.Get();
    const double amount = std::floor(slider ? slider->Value() : 0.0f);
    const std::shared_ptr<QuorlinLogic::Item> item = _ingredient->Item();
    _isPutIngredientAttepmtInProgress = true;
    // Tells the drop zone that the popup is about to be covered by this question, so that its next
    // OnEnable can keep the chosen ingredient.
    _questionAsked = true;
    Platform::Ref<GuildPartyIngredientInformationBehaviour> self(this);
    // Copied into the callback, where it is compared with the panel's number at the time of the
    // answer.
    const int generation = _generation;
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [self, generation](bool yes) {
            GuildPartyIngredientInformationBehaviour* panel = self.Get();
            if (!panel)
                return;
            // Cleared ahead of the checks, so that a no or an outdated answer also lets the player
            // ask again.
            panel->_isPutIngredientAttepmtInProgress = false;
            // No, or the panel shows another ingredient since the question was asked.
            if (!yes || !panel->_ingredient || panel->_generation != generation)
                return;
            const Platform::Slider* answered = panel->_amountToInsert.Get();
            // Read again at the answer: what is sent is the slider's position at that moment,
            // while the amount captured by the question's text was taken when it was asked.
            const double amount = std::floor(answered ? answered->Value() : 0.0f);
            const int itemId = panel->_ingredient->ItemId();
            Party().InsertIngredient(itemId, amount, [self, itemId](bool success) {
                GuildPartyIngredientInformationBehaviour* done = self.Get();
                if (!done)
                    return;
                // The ingredient looked up again: the party's objects may have been replaced.
                done->Setup(done->_ingredient ? FindPartyIngredient(done->_ingredient->ItemId()) : nullptr);
                // The panel was redrawn for a failure too, so that owned amount, limits and
                // cooldown are current; the particles are for a success.
                if (!success)
                    return;
                ++done->_insertsPlayed;
                // Emitters inside an inactive object are passed over. The insert counts in
                // _insertsPlayed even when none of them is active.
                for (const auto& fx : done->_insertFx)
                    if (Platform::ParticleSystem* emitter = fx.Get();
                        emitter && emitter->GetSceneObject()->ActiveInHierarchy())
                        emitter->Emit(50);
                (void)itemId;
            });
        },
        "GUILD_PARTY_CONFIRM_INSERT", {Currency(amount), item ? item->GetName() : std::string()});
}

// ---- GuildPartyIngredientDropZoneBehaviour

void GuildPartyIngredientDropZoneBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGuildRefreshed, [this] { Setup(); });
    // Every opening starts with an empty zone; coming back from under the insert's question
    // does not (any other popup over this one gives an empty zone too).
    GuildPartyIngredientInformationBehaviour* information = _information.Get();
    // Called before the test and not within it: && would skip the call when _keepChoice is false,
    // and the mark of an earlier question could then be left for a later opening.
    const bool question = information && information->ConsumeQuestionAsked();
    if (!(_keepChoice && question))
        _insertedIngredient.reset();
    _keepChoice = false;
    Setup();
}

void GuildPartyIngredientDropZoneBehaviour::OnDisable()
{
    _subscriptions.Reset();
    // Concealed under another popup (the insert's question) the party popup stays open.
    const PopupManager* popups = GameMaster::PopupManager();
    _keepChoice = popups && popups->IsOpened(PopAbleType::GuildPartyPopup);
}

// Takes the dropped item as the new choice. An item that is no ingredient of the party gives null
// and so empties the zone, even if another ingredient lay there before.
void GuildPartyIngredientDropZoneBehaviour::OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>& item)
{
    if (!item)
        return;
    _insertedIngredient = FindPartyIngredient(item->Id());
    Setup();
}

// Brings the zone and its panel in line with the party as it is now. It runs on a drop, on
// enabling and on every OnGuildRefreshed while enabled.
void GuildPartyIngredientDropZoneBehaviour::Setup()
{
    // Looked up again by item id, because a refresh may have replaced the party's objects. An
    // ingredient the party no longer has becomes null and leaves the zone empty.
    if (_insertedIngredient)
        _insertedIngredient = FindPartyIngredient(_insertedIngredient->ItemId());
    if (_insertedIngredient) {
        const std::shared_ptr<QuorlinLogic::Item> item = _insertedIngredient->Item();
        // After an insert or a refresh the player may not own enough of the item any more; the
        // choice is then dropped before anything is drawn from it.
        if (!item || !item->IsEnough(false))
            _insertedIngredient.reset();
    }
    // Passed on even when null, since that is what switches the panel back to its hint.
    if (GuildPartyIngredientInformationBehaviour* information = _information.Get())
        information->Setup(_insertedIngredient);
    const std::shared_ptr<QuorlinLogic::Item> item = _insertedIngredient ? _insertedIngredient->Item() : nullptr;
    if (Platform::RectTransform* parent = _itemIconParent.Get()) {
        if (item) {
            // The icon is created with the first item and then kept; for an empty zone its parent
            // is merely switched off.
            if (!_itemIcon)
                _itemIcon = CreateItemIcon(*parent, true);
            if (ItemIcon* icon = _itemIcon.Get())
                icon->SetItem(item, {}, false, false);
        }
        parent->GetSceneObject()->SetActive(item != nullptr);
    }
    if (Harrowby::SwitchBehaviour* empty = _isEmpty.Get())
        empty->SetValue(_insertedIngredient == nullptr, false);
    const bool chosen = _insertedIngredient != nullptr;
    const bool boosted = Party().IsBoosted();
    // At most one of the two effects shows. A boosted party that is not opened shows neither, as
    // the first asks for an opened party and the second for one without a boost.
    Kit::ShowObject(_boostedInsertedItemFx, chosen && Party().IsOpened() && boosted);
    Kit::ShowObject(_insertedItemFx, chosen && !boosted);
}

// ---- GuildPartyPopupBehaviour

void GuildPartyPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // A refresh whose answer a server alert took (or that went by while closed) is not waited for.
    _isRefreshing = false;
    // Forces DrawTimer to write the time again after opening, even if the seconds equal those
    // drawn last.
    _lastSeconds = -1;
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGuildRefreshed, [this] { Refresh(); });
}

void GuildPartyPopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

void GuildPartyPopupBehaviour::Refresh()
{
    Setup({});
}

// The parameter is not used: the content comes from the backend, which lets Refresh pass an empty
// one. The timer is not drawn here but in Update.
void GuildPartyPopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    QuorlinLogic::GuildParty& party = Party();
    if (ItemListBehaviour* items = _items.Get()) {
        const ItemListBehaviour::Items owned = party.GetAllPossibleItemsToInsertFromInventory();
        // Uses the same list as SetItems below, so the row's width fits the number of icons it is
        // about to get.
        SizeRowToItems(*items, owned.size());
        items->SetItems(owned, true, false);
    }
    SetText(_totalScore, std::to_string(party.GuildPartyScore()));
    const std::shared_ptr<QuorlinLogic::Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    // The log is handed over as a pointer into the guild's save; it is read during this call and
    // not kept.
    if (GuildPartyLogBehaviour* log = _log.Get())
        log->Setup(guild ? &guild->GuildPartySave().Log() : nullptr);
    const bool boosted = party.IsBoosted();
    // Follows the same rule as the zone's effects: the boosted background needs an opened party,
    // the normal one needs no boost, and a boosted party that is not open shows neither.
    Kit::ShowObject(_boostedBg, party.IsOpened() && boosted);
    Kit::ShowObject(_normalBg, !boosted);
    SetText(_seasonScore, guild ? WholeDigits(guild->GuildPartyTotalScore()) : std::string());
}

void GuildPartyPopupBehaviour::Update()
{
    RefreshGuildWhenDue();
    DrawTimer();
}

// Requests the guild at most once per interval, counted from the end of the last request and not
// from its start: with 30 seconds and an answer after 4, two requests start 34 seconds apart. The
// answer itself draws nothing here; the redraw comes through OnGuildRefreshed.
void GuildPartyPopupBehaviour::RefreshGuildWhenDue()
{
    if (_isRefreshing)
        return;
    const auto network = GameManager::Backend().NetworkConfiguration();
    const double interval = network ? network->SecondsBetweenGuildPartyRefresh : 30.0;
    if (QuorlinLogic::Timer::Timestamp() < _lastRefreshTimestamp + interval)
        return;
    _isRefreshing = true;
    // Reopening the popup clears _isRefreshing, so a second request can start while the first is
    // still out. If request 1 answers after request 2 began, its number no longer matches and it
    // cannot end request 2 early.
    const int number = ++_refreshNumber;
    Platform::Ref<GuildPartyPopupBehaviour> self(this);
    // Answered or taken by an alert, the refresh is over: the next one follows after the interval.
    auto finished = [self, number] {
        GuildPartyPopupBehaviour* popup = self.Get();
        if (!popup || popup->_refreshNumber != number)
            return;
        popup->_isRefreshing = false;
        popup->_lastRefreshTimestamp = QuorlinLogic::Timer::Timestamp();
    };
    // Both callbacks are the same function, so a failure also clears the flag and waits a full
    // interval before the next try.
    GameManager::Backend().Guilds().RefreshGuild(finished, finished);
}

void GuildPartyPopupBehaviour::DrawTimer()
{
    QuorlinLogic::GuildParty& party = Party();
    const PartyTimer timer
        = PartyTimerFor(party.IsActive(), party.SecondsLeftTillFinish(), party.SecondsLeftToNextDay());
    // An index outside the palette falls back to the plain text colour, which also covers a popup
    // whose colours were not filled.
    const Platform::Color colour = timer.ColorIndex < static_cast<int>(_timerColors.size())
        ? _timerColors[static_cast<std::size_t>(timer.ColorIndex)]
        : Theme::Text;
    Platform::Text* label = _timeLeftLabel.Get();
    // Runs every frame, so the texts are written again only if the seconds or the colour changed.
    // The colour is compared as well because it can change while the seconds stay the same.
    if (!label || (timer.Seconds == _lastSeconds && label->Color() == colour))
        return;
    SetText(_timeLeftTitleLabel, Translate(timer.TitleKey));
    label->SetColor(colour);
    // The countdown stops at 0 for display, while _lastSeconds keeps the raw number so that the
    // comparison above still works.
    label->SetText(Harrowby::StringFormatter::TimeWithSymbols(std::max(0, timer.Seconds)));
    _lastSeconds = timer.Seconds;
}

// Copies the shared pointers into a vector of exactly the type that the milestones popup reads
// from its parameter.
void GuildPartyPopupBehaviour::OnClickMilestones()
{
    std::vector<std::shared_ptr<QuorlinLogic::Milestone>> milestones;
    for (const auto& milestone : Party().Milestones())
        milestones.push_back(milestone);
    ShowOrArrivesLater(PopAbleType::Milestones, Harrowby::PopupParameter(std::move(milestones)));
}

void GuildPartyPopupBehaviour::OnClickLeaderboardButton()
{
    ShowOrArrivesLater(PopAbleType::GuildLeaderboardParty);
}

void GuildPartyPopupBehaviour::OnClickSpecialOffer()
{
    // Without an offer the button does nothing, so the sale popup is not opened empty.
    if (std::shared_ptr<QuorlinLogic::SpecialOffer> offer = GameManager::SpecialOffersManager().GetGuildPartyOffer())
        ShowOrArrivesLater(PopAbleType::FlashSalePopup, Harrowby::PopupParameter(std::move(offer)));
}

void GuildPartyPopupBehaviour::OnClickShowGuildMembersRanking()
{
    // An empty ranking opens nothing.
    const auto& ranking = Party().Leaderboard();
    if (!ranking.empty())
        ShowOrArrivesLater(PopAbleType::UserScores, Harrowby::PopupParameter(ranking));
}

// ---- The builder

namespace {

void BuildTimerAndScores(GuildPartyPopupBehaviour& popup, Platform::SceneObject& content)
{
    Platform::SceneObject* timer = Kit::TopBand("Timer", content, 64.0f, 0.0f, 0.0f);
    Kit::LabelStyle title = Kit::Small;
    title.Alignment = Platform::TextAnchor::MiddleRight;
    title.Wrap = false;
    popup._timeLeftTitleLabel
        = Kit::Label(*Kit::Anchored("Title", *timer, {0.5f, 0.5f}, {-220.0f, 0.0f}, {440.0f, 64.0f}), title);
    Kit::LabelStyle value = Kit::Amount;
    value.Alignment = Platform::TextAnchor::MiddleLeft;
    value.Wrap = false;
    popup._timeLeftLabel
        = Kit::Label(*Kit::Anchored("Value", *timer, {0.5f, 0.5f}, {220.0f + 16.0f, 0.0f}, {400.0f, 64.0f}), value);
    // The order is fixed by ColorIndex in PartyTimerFor: 0 for the usual time, 1 for an active
    // party about to end, 2 for an inactive one close to the end of its time.
    popup._timerColors = {Theme::Text, Theme::Negative, Theme::Jules};

    Platform::SceneObject* scores = Kit::TopBand("Scores", content, 112.0f, 0.0f, 80.0f);
    // Each entry points at the popup's own member, so the loop below both builds the card and
    // stores its value label where Setup writes the score.
    const struct {
        const char* Name;
        const char* Key;
        float X;
        Platform::Ref<Platform::Text>* Label;
    } cards[] = {{"Today", "GUILD_PARTY_TODAY_SCORE", -228.0f, &popup._totalScore},
        {"Season", "GUILD_PARTY_SEASON_SCORE", 228.0f, &popup._seasonScore}};
    for (const auto& card : cards) {
        Platform::SceneObject* object = Kit::Centred(card.Name, *scores, {card.X, 0.0f}, {440.0f, 112.0f});
        Kit::Card(*object);
        Kit::LabelStyle caption = Kit::Caption;
        caption.Wrap = false;
        Kit::KeyLabel(*Kit::TopBand("Caption", *object, 40.0f, 16.0f, 8.0f), card.Key, caption);
        Kit::LabelStyle amount = Kit::Amount;
        amount.Color = Theme::Jules;
        amount.Wrap = false;
        *card.Label = Kit::Label(*Kit::BottomBand("Value", *object, 56.0f, 16.0f, 8.0f), amount);
    }
}

// The panel over the whole zone card: the hint while no ingredient is chosen, else the details
// (the figures beside the slot, the amount, the insert and the cooldown below it).
GuildPartyIngredientInformationBehaviour* BuildInformation(Platform::SceneObject& info, float slotSide)
{
    auto* panel = info.AddComponent<GuildPartyIngredientInformationBehaviour>();
    Platform::SceneObject* empty = Kit::Anchored(
        "Empty", info, {0.0f, 1.0f}, {slotSide + Theme::PanelPadding, 0.0f}, {860.0f - slotSide - 64.0f, slotSide});
    Kit::KeyLabel(*Kit::Stretched("Hint", *empty, Theme::Step), "GUILD_PARTY_DROP_HINT", Kit::Small);
    Platform::SceneObject* details = Kit::Stretched("Details", info);
    // The hint and the details exclude each other through this one switch. It starts with the
    // hint, which is right until the first Setup brings an ingredient.
    auto* isEmpty = info.AddComponent<Harrowby::SwitchBehaviour>();
    isEmpty->TrueObject = empty;
    isEmpty->FalseObject = details;
    isEmpty->SetValue(true, false);
    panel->_isEmpty = isEmpty;

    // The figures begin right of the slot, which is a separate object laid over the same card;
    // both columns therefore depend on slotSide and must move with it.
    const float left = slotSide + Theme::PanelPadding;
    const float width = 860.0f - left - 32.0f;
    Kit::LabelStyle name = Kit::Amount;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    name.Wrap = false;
    panel->_itemName = Kit::Label(*Kit::Anchored("Name", *details, {0.0f, 1.0f}, {left, 0.0f}, {width, 56.0f}), name);
    Kit::LabelStyle line = Kit::Small;
    line.Alignment = Platform::TextAnchor::MiddleLeft;
    line.Wrap = false;
    Platform::SceneObject* owned = Kit::Anchored("Owned", *details, {0.0f, 1.0f}, {left, -64.0f}, {width, 44.0f});
    Kit::LabelStyle caption = line;
    caption.Color = Theme::TextMuted;
    Kit::KeyLabel(
        *Kit::Anchored("Caption", *owned, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 44.0f}), "GUILD_PARTY_OWNED", caption);
    panel->_ownedAmount
        = Kit::Label(*Kit::Anchored("Value", *owned, {0.0f, 0.5f}, {208.0f, 0.0f}, {width - 208.0f, 44.0f}), line);
    Kit::LabelStyle perItem = line;
    perItem.Color = Theme::Jules;
    panel->_pointsPerItem
        = Kit::Label(*Kit::Anchored("PointsPerItem", *details, {0.0f, 1.0f}, {left, -116.0f}, {width, 44.0f}), perItem);
    Platform::SceneObject* cooldownRow
        = Kit::Anchored("CooldownRow", *details, {0.0f, 1.0f}, {left, -168.0f}, {width, 44.0f});
    Kit::KeyLabel(*Kit::Anchored("Caption", *cooldownRow, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 44.0f}),
        "GUILD_PARTY_COOLDOWN", caption);
    panel->_cooldownToGet = Kit::Label(
        *Kit::Anchored("CooldownToGet", *cooldownRow, {0.0f, 0.5f}, {208.0f, 0.0f}, {width - 208.0f, 44.0f}), line);

    // The amount: the slider, the chosen amount over the owned one, the insert's limit and points.
    Platform::SceneObject* sliderObject
        = Kit::Anchored("Slider", *details, {0.5f, 1.0f}, {0.0f, -slotSide - 40.0f}, {760.0f, 64.0f});
    Kit::Picture(*sliderObject, Theme::PanelSprite, Theme::Track, true);
    Platform::SceneObject* fill = Kit::Stretched("Fill", *sliderObject, Theme::Step);
    Kit::Picture(*fill, Theme::PanelSprite, Theme::Positive);
    Platform::SceneObject* handle = Kit::Anchored("Handle", *sliderObject, {0.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    Kit::Picture(*handle, Theme::ButtonSprite, Theme::Text);
    auto* slider = sliderObject->AddComponent<Platform::Slider>();
    slider->FillRect = fill->GetComponent<Platform::RectTransform>();
    slider->HandleRect = handle->GetComponent<Platform::RectTransform>();
    // A start value without a notification. The real range and position are set in Setup, once an
    // ingredient is known.
    slider->SetValueWithoutNotify(1.0f);
    panel->_amountToInsert = slider;

    // Shared by amount, points and maximum so that they stand on one line. With a slot of 216 it
    // lies at -344, which is 88 below the slider's -256.
    const float row = -slotSide - 128.0f;
    Kit::LabelStyle amount = Kit::Amount;
    amount.Alignment = Platform::TextAnchor::MiddleLeft;
    amount.Wrap = false;
    panel->_currentAmountToInsert
        = Kit::Label(*Kit::Anchored("Amount", *details, {0.0f, 1.0f}, {16.0f, row}, {300.0f, 52.0f}), amount);
    Kit::LabelStyle points = line;
    points.Alignment = Platform::TextAnchor::MiddleCenter;
    points.Color = Theme::Positive;
    panel->_pointsToGet
        = Kit::Label(*Kit::Anchored("PointsToGet", *details, {0.5f, 1.0f}, {0.0f, row}, {280.0f, 52.0f}), points);
    Platform::SceneObject* max = Kit::Anchored("Max", *details, {1.0f, 1.0f}, {-16.0f, row}, {300.0f, 52.0f});
    Kit::LabelStyle right = line;
    right.Alignment = Platform::TextAnchor::MiddleRight;
    Kit::LabelStyle maxCaption = Kit::Caption;
    maxCaption.Alignment = Platform::TextAnchor::MiddleRight;
    maxCaption.Color = Theme::TextMuted;
    maxCaption.Wrap = false;
    Kit::KeyLabel(*Kit::Anchored("Caption", *max, {1.0f, 0.5f}, {-96.0f, 0.0f}, {204.0f, 52.0f}),
        "GUILD_PARTY_MAX_PER_INSERT", maxCaption);
    panel->_maxAmountToInsert
        = Kit::Label(*Kit::Anchored("Value", *max, {1.0f, 0.5f}, {0.0f, 0.0f}, {92.0f, 52.0f}), right);

    Platform::Button* insert = Kit::TextButton("Insert", *details, {0.0f, 0.0f}, {400.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "GUILD_PARTY_INSERT");
    PlaceAt(*insert->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 0.0f});
    Bind(insert, panel, &GuildPartyIngredientInformationBehaviour::OnClickInsert);
    panel->_insertButton = insert;
    // While the ingredient cools down a cover with its countdown lies over the insert button.
    Platform::SceneObject* cover
        = Kit::Anchored("Cooldown", *details, {0.5f, 0.0f}, {0.0f, 0.0f}, {800.0f, Theme::ButtonHeight + 16.0f});
    // Made after the insert button, so it lies over the button while it is shown.
    Kit::Panel(*cover, Theme::PanelRaised, true);
    Kit::LabelStyle timer = Kit::Amount;
    timer.Color = Theme::Negative;
    timer.Wrap = false;
    panel->_cooldownTimer
        = Kit::Label(*Kit::Anchored("Timer", *cover, {0.5f, 1.0f}, {0.0f, -8.0f}, {600.0f, 56.0f}), timer);
    panel->_cooldownProgressBar = Kit::MakeProgressBar("Bar", *cover, {0.0f, -40.0f}, {720.0f, 32.0f});
    // The switch sits on the very object it hides. It is the panel's Update that turns the cover
    // on again, so this does not depend on the cover being active.
    auto* cooling = cover->AddComponent<Harrowby::SwitchBehaviour>();
    cooling->TrueObject = cover;
    cooling->SetValue(false, false);
    panel->_isCooldownActive = cooling;
    return panel;
}

void BuildZone(GuildPartyPopupBehaviour&, Platform::SceneObject& content)
{
    Platform::SceneObject* zone = Kit::TopBand("Zone", content, 600.0f, 0.0f, 208.0f);
    Kit::Card(*zone);
    const float side = 216.0f;
    // The panel first, so that the slot lies over it.
    Platform::SceneObject* info = Kit::Stretched("Info", *zone, Theme::PanelPadding);
    // Gets the slot's side so that its texts keep clear of the slot built below.
    GuildPartyIngredientInformationBehaviour* panel = BuildInformation(*info, side);

    // The slot the ingredients are dragged onto.
    Platform::SceneObject* slot = Kit::Anchored("Slot", *zone, {0.0f, 1.0f}, {32.0f, -32.0f}, {side, side});
    Kit::Picture(*slot, Theme::FrameSprite, Theme::Panel, true);
    auto* drop = slot->AddComponent<GuildPartyIngredientDropZoneBehaviour>();
    Platform::SceneObject* empty = Kit::Stretched("Empty", *slot, Theme::Step * 2.0f);
    Kit::LabelStyle plus = Kit::Heading;
    plus.Color = Theme::TextMuted;
    Kit::Label(*empty, plus)->SetText("+");
    auto* isEmpty = slot->AddComponent<Harrowby::SwitchBehaviour>();
    isEmpty->TrueObject = empty;
    // Starts empty like the panel's own switch; the two are separate objects and are kept in step
    // by the drop zone's Setup.
    isEmpty->SetValue(true, false);
    drop->_isEmpty = isEmpty;
    // The negative inset makes the outline larger than the slot, so it frames the icon. It is off
    // until the drop zone's Setup shows it.
    Platform::SceneObject* fx = Kit::Stretched("Fx", *slot, -Theme::Step);
    Kit::Picture(*fx, Theme::OutlineSprite, Theme::Positive);
    fx->SetActive(false);
    drop->_insertedItemFx = fx;
    Platform::SceneObject* boostedFx = Kit::Stretched("BoostedFx", *slot, -Theme::Step);
    Kit::Picture(*boostedFx, Theme::OutlineSprite, Theme::Gems);
    boostedFx->SetActive(false);
    drop->_boostedInsertedItemFx = boostedFx;
    Platform::SceneObject* icon = Kit::Stretched("Icon", *slot, Theme::Step * 2.0f);
    icon->SetActive(false);
    drop->_itemIconParent = icon->GetComponent<Platform::RectTransform>();
    // The insert's particles burst from the slot.
    Platform::SceneObject* burst = Kit::Stretched("Burst", *slot);
    auto* particles = burst->AddComponent<Platform::ParticleSystem>();
    // Neither enabling nor time releases particles here; they come from the Emit call after a
    // successful insert.
    particles->PlayOnEnable = false;
    particles->EmissionRate = 0.0f;
    particles->StartColor = Theme::Jules;
    particles->SpreadAngle = 180.0f;
    panel->_insertFx.push_back(particles);
    // Links the slot to its panel. The drop zone reaches the panel through this reference alone,
    // so without it a drop would change the slot but not the details.
    drop->_information = panel;
}

} // namespace

// Builds the popup from top to bottom and stores every part that Setup and Update write to. The
// positions are fixed distances from the top of the content, so a change in one band's height
// means moving the bands below it.
PopableObject* MakeGuildPartyPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildPartyPopup", parent, "GUILD_PARTY_BTN", {1000.0f, 1760.0f}, true);
    auto* popup = frame.Root->AddComponent<GuildPartyPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* normal = Kit::Stretched("NormalBg", *content, -Theme::Step);
    Kit::Panel(*normal, Theme::Panel);
    popup->_normalBg = normal;
    Platform::SceneObject* boosted = Kit::Stretched("BoostedBg", *content, -Theme::Step);
    Kit::Picture(*boosted, Theme::OutlineSprite, Theme::Gems);
    // Off at first, leaving the normal background visible until Setup knows whether the party is
    // boosted.
    boosted->SetActive(false);
    popup->_boostedBg = boosted;

    BuildTimerAndScores(*popup, *content);
    BuildZone(*popup, *content);

    // The player's ingredients, dragged onto the slot.
    Platform::SceneObject* itemsCaption = Kit::TopBand("ItemsCaption", *content, 40.0f, 0.0f, 824.0f);
    Kit::LabelStyle caption = Kit::Caption;
    caption.Wrap = false;
    Kit::KeyLabel(*itemsCaption, "GUILD_PARTY_YOUR_INGREDIENTS", caption);
    // The row is sized to its icons in Setup; anchored at its top middle it stands centred (the
    // grid lays its cells from its left edge).
    Platform::SceneObject* items = Kit::Anchored("Items", *content, {0.5f, 1.0f}, {0.0f, -872.0f}, {128.0f, 136.0f});
    // Setup reads this row's grid to compute its width, so the cell size given here also decides
    // how wide the row becomes.
    popup->_items = BuildItemRow(*items, 128.0f, Theme::RowGap);

    Platform::SceneObject* logCaption = Kit::TopBand("LogCaption", *content, 40.0f, 0.0f, 1024.0f);
    Kit::KeyLabel(*logCaption, "GUILD_PARTY_LOG", caption);
    Platform::SceneObject* logObject = Kit::TopBand("Log", *content, 336.0f, 0.0f, 1072.0f);
    Kit::Card(*logObject);
    Platform::SceneObject* lines = Kit::Stretched("Lines", *logObject, Theme::Step * 2.0f);
    auto* log = logObject->AddComponent<GuildPartyLogBehaviour>();
    log->_parent = lines->GetComponent<Platform::RectTransform>();
    // Goes with the line height and the card: five lines of 60 take 300 of its 336, and the rest
    // is left for the inset. More lines need a taller card.
    log->_numberToDisplay = 5;
    log->_lineHeight = 60.0f;
    popup->_log = log;

    Platform::Button* milestones
        = Kit::FooterButton("Milestones", frame, 0, 4, Kit::ButtonKind::Primary, "GUILD_PARTY_MILESTONES_BTN");
    Bind(milestones, popup, &GuildPartyPopupBehaviour::OnClickMilestones);
    // The badge listens for itself and shows a mark when a milestone can be claimed; the popup
    // does not have to redraw it.
    AttachMarkBadge<GuildPartyMilestoneBadge>(*milestones->GetSceneObject());
    // The badge sits in the button's upper right corner, 80 wide from the edge: the label ends
    // before it so the mark never covers the text.
    if (Platform::Transform* label = milestones->GetSceneObject()->GetTransform().Find("Label"))
        if (auto* rect = label->GetSceneObject()->GetComponent<Platform::RectTransform>())
            rect->SetOffsetMax({-80.0f - Theme::Step, rect->OffsetMax().Y});
    Bind(Kit::FooterButton("Ranking", frame, 1, 4, Kit::ButtonKind::Secondary, "GUILD_PARTY_RANKING"), popup,
        &GuildPartyPopupBehaviour::OnClickLeaderboardButton);
    Bind(Kit::FooterButton("Members", frame, 2, 4, Kit::ButtonKind::Secondary, "GUILD_PARTY_MEMBERS"), popup,
        &GuildPartyPopupBehaviour::OnClickShowGuildMembersRanking);
    Bind(Kit::FooterButton("Offer", frame, 3, 4, Kit::ButtonKind::Secondary, "GUILD_PARTY_OFFER"), popup,
        &GuildPartyPopupBehaviour::OnClickSpecialOffer);
    return popup;
}

} // namespace Velmora
