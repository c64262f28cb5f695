/*
 * Plays the game without a screen by alternating decisions, taps and single frames on the runner
 * until the requested time is used up or a stop is asked for. Each decision first collects what is
 * on offer, then spends: research and age come before the big bang test, and buying comes last
 * with whatever those steps left. The steps talk through members: _elapsed dates reports and
 * progress, _pendingGift carries a gift from the event handler to the next decision, and
 * _firstAble carries a search result from the research step to the buying reserve. The logic must
 * be loaded before construction, since the constructor subscribes to its events.
 */
#include "client/shell/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>

#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayersMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/AgeType.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/progression/Quests.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Stands for "no useful step exists". It compares greater than any finite income threshold, so
// BigBangPays answers true on it.
constexpr double INFINITE_COST = std::numeric_limits<double>::infinity();
// More purchases than this in one decision step mean a price that does not grow; stop there.
constexpr int MAX_PURCHASES_PER_STEP = 10000;
// The objects an age requires are priced one by one up to this many.
constexpr int MAX_PRICED_OBJECTS = 1000;
// Below 2^53 (about 9.007e15), so each frame number converts to double exactly when Play computes
// the elapsed time.
constexpr double MAX_FRAMES = 1e15;

// Answers 0 without a player, so callers can compare levels without a null check of their own.
int PlayerLevel()
{
    QuorlinLogic::Player* player = GameManager::Player();
    return player ? player->GetCurrentLevel() : 0;
}

int CurrentAgeType()
{
    return static_cast<int>(GameManager::Ages().CurrentAge());
}

double JulesIncome()
{
    return GameManager::Pocket().GetIncomePerSecondForCurrencyType(QuorlinLogic::CurrencyType::Basic, false);
}

// The Jules income per second one more object would add, without the timed multipliers.
double IncomeOfOneMore(QuorlinLogic::IncomeObject& object)
{
    // The INT32_MAX test keeps the increment below from overflowing. A result of 0 also takes the
    // object out of the choice, because Buy wants a value above 0.
    if (object.IncomeCurrencyType != QuorlinLogic::CurrencyType::Basic || object.Amount == INT32_MAX)
        return 0;
    const double cycle = static_cast<double>(object.GetTimeForIncome());
    // Written as a negation so that NaN is refused along with zero and negative cycles, before the
    // division.
    if (!(cycle > 0))
        return 0;
    const double now = object.TotalAmountToGet(true, nullptr);
    // The count is raised just for the second measurement and put back at once; the game must not
    // see the extra object. With 100 now, 110 after and a cycle of 5 seconds, the gain is 2 per
    // second.
    ++object.Amount;
    const double after = object.TotalAmountToGet(true, nullptr);
    --object.Amount;
    const double gained = (after - now) / cycle;
    // Two infinite amounts subtract to NaN, and one infinite amount gives infinity. Either would
    // spoil the comparison in Buy, so both count as no gain.
    return std::isfinite(gained) ? gained : 0;
}

std::string FormatNumber(double value)
{
    char text[64];
    // Whole numbers below 1e15 print in full, so 6.0 gives "6"; the rest get six significant
    // digits, so 0.5 gives "0.5" and 1234567.5 gives "1.23457e+06".
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

// The position in this list is the rank ChooseSkills compares: an earlier type wins. A type left
// out is still eligible, but ranks behind all the listed ones.
std::vector<QuorlinLogic::SkillType> AutoPlayer::Parameters::DefaultSkillPreference()
{
    using QuorlinLogic::SkillType;
    return {SkillType::JulesModifier, SkillType::IncomeTimeModifier, SkillType::WattsModifier,
        SkillType::ExperienceModifier, SkillType::AeonProcessCostModifier, SkillType::ResearchTimeModifier,
        SkillType::PassiveIncomeMaxOfflineTimeModifier, SkillType::ExtraExpBooster, SkillType::EnhanceBoost,
        SkillType::GiftsCooldownModifier, SkillType::ExtraExpModifier, SkillType::CatalystDropModifier,
        SkillType::GuildDonateXpModifier, SkillType::GuildDonateCooldownModifier, SkillType::Unknown};
}

// The array has static storage, so the returned span and the pointers RangeOf takes from it stay
// valid after the call. The names must match the ones in Set's table.
std::span<const AutoPlayer::Parameters::ParameterRange> AutoPlayer::Parameters::Ranges()
{
    // Bounded so that a run stays a run: no more than a thousand taps a game second, decisions
    // at least every game day, and the hour thresholds within a year.
    static constexpr ParameterRange RANGES[] = {
        {"TapsPerSecond", {0.001, 1000, true, "0, or a number from 0.001 to 1000"}},
        {"DecisionSeconds", {0.001, 86400, false, "a number from 0.001 to 86400"}},
        {"SaveSeconds", {0.001, 31536000, true, "0, or a number from 0.001 to 31536000"}},
        {"BigBangPriceHours", {0.001, 8760, true, "0, or a number from 0.001 to 8760"}},
        {"BigBangNoAgeHours", {0.001, 8760, true, "0, or a number from 0.001 to 8760"}},
        {"StallHours", {0.001, 8760, true, "0, or a number from 0.001 to 8760"}},
    };
    return RANGES;
}

const NumberRange* AutoPlayer::Parameters::RangeOf(std::string_view name)
{
    for (const auto& parameter : Ranges())
        if (parameter.Name == name)
            return &parameter.Range;
    return nullptr;
}

// A refused call leaves the parameters as they were, because the name and the range are checked
// before a field is written.
bool AutoPlayer::Parameters::Set(std::string_view name, double value)
{
    const NumberRange* range = RangeOf(name);
    if (!range || !range->Contains(value))
        return false;
    // Pairs each name with its member. A new number needs an entry both here and in Ranges: with
    // one in Ranges alone it passes the range check and then falls through to the final false.
    const std::pair<std::string_view, double*> fields[] = {{"TapsPerSecond", &TapsPerSecond},
        {"DecisionSeconds", &DecisionSeconds}, {"SaveSeconds", &SaveSeconds}, {"BigBangPriceHours", &BigBangPriceHours},
        {"BigBangNoAgeHours", &BigBangNoAgeHours}, {"StallHours", &StallHours}};
    for (const auto& [fieldName, field] : fields) {
        if (fieldName == name) {
            *field = value;
            return true;
        }
    }
    return false;
}

AutoPlayer::AutoPlayer(Platform::HeadlessRunner& runner, std::ostream& out, Parameters parameters)
    : _runner(runner)
    , _out(out)
    , _parameters(std::move(parameters))
{
    // Parameters can be filled in directly, without the range check in Set. The negated test also
    // catches NaN, which would turn nextDecision into NaN and end the decisions after the first
    // one.
    if (!(_parameters.DecisionSeconds > 0))
        _parameters.DecisionSeconds = 1.0;
    // None withdraws the waiting gift (a big bang re-initialises the game).
    GameManager::EventManager().OnDisplayGift.Add(
        this, [this](QuorlinLogic::Gift* gift) { _pendingGift = gift ? gift->Id : 0; });
}

AutoPlayer::AutoPlayer(Platform::HeadlessRunner& runner, std::ostream& out)
    : AutoPlayer(runner, out, Parameters())
{ }

AutoPlayer::~AutoPlayer()
{
    // The handler captured this object, so it must be gone before the members are. The key is the
    // same pointer the constructor gave to Add.
    GameManager::EventManager().OnDisplayGift.Remove(this);
}

std::string AutoPlayer::FormatTime(double seconds)
{
    // NaN, infinities and negative times become 0 before the cast, which is undefined for values
    // out of range. For example, 93784.9 seconds print as 26:03:04.
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string AutoPlayer::AgeName(int type)
{
    return QuorlinLogic::AgeTypeName(static_cast<QuorlinLogic::AgeType>(type));
}

// Prints first and stores afterwards, because the strings are moved into the milestone. The flush
// makes each line visible while a long run is still going.
void AutoPlayer::Report(std::string word, std::string details)
{
    _out << FormatTime(_elapsed) << ' ' << word;
    if (!details.empty())
        _out << ' ' << details;
    _out << '\n';
    _out.flush();
    _milestones.push_back({_elapsed, std::move(word), std::move(details)});
}

bool AutoPlayer::Play(double seconds)
{
    // A stop requested before this point is forgotten; it has to arrive while Play runs.
    _stopRequested = false;
    _elapsed = 0;
    _lastProgress = 0;
    _lastAgeReached = 0;
    // The starting age and level are read from the game as it stands, so progress already present
    // in a loaded game is not reported as reached in this run.
    _lastAge = CurrentAgeType();
    _lastLevel = PlayerLevel();
    const double step = _runner.Step();
    // Saves on real time while the play runs, game time again after it (scripts and the window).
    if (!_saveClock)
        _saveClock = [clock = std::make_shared<Platform::MonotonicClock>()] { return clock->Now(); };
    GameManager::SetSaveCadenceClock(_saveClock);
    // Restores the cadence in a destructor, so it happens on an exception as well as on a normal
    // return.
    struct GameTimeSavesAfter {
        ~GameTimeSavesAfter() { GameManager::SetSaveCadenceClock(nullptr); }
    } gameTimeSavesAfter;
    // At most MAX_FRAMES frames: far beyond any play, and within the range of the frame counter.
    const std::uint64_t frames
        = seconds > 0 ? static_cast<std::uint64_t>(std::min(std::ceil(seconds / step - 1e-9), MAX_FRAMES)) : 0;
    double nextDecision = 0;
    double taps = 0;
    // Goes round once more than there are frames to run: the last pass sets the final time and may
    // decide, then leaves without taps or a frame. With 100 frames of 0.1 seconds, the pass for
    // frame 100 handles the moment 10.0.
    for (std::uint64_t frame = 0; frame <= frames && !_stopRequested && !_runner.QuitRequested(); ++frame) {
        // Multiplied from the frame number rather than summed up, so rounding errors do not pile
        // up over a long run.
        _elapsed = static_cast<double>(frame) * step;
        // The small tolerance keeps a rounding error from delaying a decision by a frame. The due
        // time moves on by the interval, not from the present moment, which keeps the average
        // rhythm: with steps of 0.4 and an interval of 1, decisions fall at 0, 1.2, 2.0 and 3.2.
        // At most one is made per frame.
        if (_elapsed + 1e-9 >= nextDecision) {
            Decide();
            nextDecision += _parameters.DecisionSeconds;
        }
        if (frame == frames)
            break;
        // The fraction of a tap is carried to later frames. At 5 taps a second and a step of
        // 0.0625, each frame adds 0.3125; the fourth reaches 1.25, clicks once and keeps 0.25.
        taps += _parameters.TapsPerSecond * step;
        for (; taps >= 1; taps -= 1)
            GameManager::Pocket().Click(false);
        _runner.RunFrames(1);
    }
    QuorlinLogic::Player* player = GameManager::Player();
    Report("end",
        "age " + std::to_string(CurrentAgeType()) + " level " + std::to_string(PlayerLevel()) + " bigbangs "
            + std::to_string(player ? player->NumberOfDoneBigBangs : 0));
    return !_stalled;
}

void AutoPlayer::Decide()
{
    // The steps below use the player without a check of their own, so this return is their
    // precondition.
    if (!GameManager::Player())
        return;
    // What the previous decision found is out of date once frames have run, so the reserve must
    // not read it.
    _firstAbleKnown = false;
    _firstAble.reset();
    ClaimGiftAndOffline();
    ClaimProgression();
    // Looks before anything is spent, and so reports what the frames since the last decision have
    // finished.
    CheckMilestones();
    ClaimAgeRewards();
    ChooseSkills();
    Enhance();
    StartResearch();
    StartAge();
    if (BigBangPays())
        MakeBigBang();
    Buy();

    const double stallSeconds = _parameters.StallHours * 3600.0;
    if (_elapsed - _lastProgress >= stallSeconds && !_stallReported) {
        _stallReported = true;
        _stalled = true;
        Report("stalled",
            "nothing can be bought, researched or advanced for " + FormatNumber(_parameters.StallHours) + "h");
    }
}

void AutoPlayer::ClaimGiftAndOffline()
{
    if (_pendingGift != 0) {
        std::shared_ptr<QuorlinLogic::Gift> gift = GameManager::Gifts().GetGift(_pendingGift);
        // Cleared before the claim, so that an id the handler stores while Claim runs is not
        // overwritten. The gift is looked up by id and may no longer exist.
        _pendingGift = 0;
        if (gift)
            gift->Claim();
    }
    std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> offline;
    if (GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(offline) && offline)
        offline->Claim(false);
}

void AutoPlayer::ClaimProgression()
{
    QuorlinLogic::DailyTasks& daily = GameManager::DailyTasks();
    for (const auto& task : daily.GetAll())
        if (task->IsAbleToBeClaimed())
            task->Claim(false);
    // Comes after the tasks, so the milestone test sees the state their claims have left.
    for (const auto& milestone : daily.GetMilestones())
        if (daily.IsMilestoneAbleToBeClaimed(milestone->Id()))
            daily.ClaimMilestone(milestone->Id());
    GameManager::DailyLoginCalendar().ClaimCurrentDay();
    for (const auto& quest : GameManager::Quests().GetQuests())
        quest->Claim();
    for (const auto& achievement : GameManager::Achievements().GetAll())
        if (achievement->IsAbleToBeClaimed())
            achievement->Claim();
}

void AutoPlayer::CheckMilestones()
{
    // The flag ends this search for good once something was found. If several are already
    // invented, the first in list order is reported, not the earliest finished.
    if (!_firstResearch) {
        for (const auto& research : GameManager::Researches().GetAll()) {
            if (research && research->IsInvented()) {
                _firstResearch = true;
                Report("first-research", std::to_string(research->Id));
                break;
            }
        }
    }
    const int age = CurrentAgeType();
    if (age > _lastAge) {
        // Several ages may have passed since the last look, and each gets its own line: going from
        // 4 to 6 reports 5 and 6.
        for (int type = _lastAge + 1; type <= age; ++type)
            Report("age", std::to_string(type) + " " + AgeName(type));
        _lastAgeReached = _elapsed;
        Progressed();
    }
    _lastAge = age;
    const int level = PlayerLevel();
    // Tests for any difference, so a drop in level is reported too.
    if (level != _lastLevel)
        Report("level", std::to_string(level));
    _lastLevel = level;
}

void AutoPlayer::ClaimAgeRewards()
{
    QuorlinLogic::Ages& ages = GameManager::Ages();
    const int current = static_cast<int>(ages.CurrentAge());
    const int shown = static_cast<int>(ages.GetLastShownAgeType());
    if (current <= shown)
        return;
    // Covers the ages after the last one shown, starting no lower than 1: with 2 shown and 4
    // current, it visits 3 and 4.
    for (int type = std::max(shown + 1, 1); type <= current; ++type) {
        std::shared_ptr<QuorlinLogic::Age> age = ages.GetByType(static_cast<QuorlinLogic::AgeType>(type));
        if (age && age->Reward && !age->Reward->IsClaimed)
            age->Reward->Claim();
    }
    // Marked after the rewards were claimed; from then on the early return above skips the walk
    // until a further age is reached.
    ages.SaveCurrentAgeAsShown();
}

void AutoPlayer::ChooseSkills()
{
    QuorlinLogic::Player* player = GameManager::Player();
    QuorlinLogic::SkillTree& tree = GameManager::Skills();
    // Capped at the highest level with skills, so a high player level does not lengthen the walk
    // for nothing.
    const int level = std::min(PlayerLevel(), tree.GetHighestLevelWhereSkillAvaiable());
    for (int lvl = 1; lvl <= level; ++lvl) {
        const QuorlinLogic::SkillTree::SkillList* skills = tree.GetSkillsForLevel(lvl);
        if (!skills || player->IsSkillChosenOnLevel(lvl))
            continue;
        const QuorlinLogic::Skill* best = nullptr;
        std::size_t bestRank = SIZE_MAX;
        for (const auto& skill : *skills) {
            if (!skill || !skill->IsAbleToChoose())
                continue;
            const auto& order = _parameters.SkillPreference;
            const std::size_t rank
                = static_cast<std::size_t>(std::find(order.begin(), order.end(), skill->Type) - order.begin());
            // The strict comparison lets the first of equally ranked skills win. An unlisted type
            // has the list's length as its rank, so it is taken when no listed one can be chosen.
            if (!best || rank < bestRank) {
                best = skill.get();
                bestRank = rank;
            }
        }
        if (best) {
            best->Choose();
            Report("skill", std::to_string(best->Id) + " level " + std::to_string(lvl));
        }
    }
}

void AutoPlayer::Enhance()
{
    for (const auto& object : GameManager::IncomeObjects().GetAll()) {
        if (object && object->IsAbleToBeEnhanced()) {
            object->Enhance();
            Progressed();
        }
    }
}

void AutoPlayer::StartResearch()
{
    QuorlinLogic::Researches& researches = GameManager::Researches();
    if (!researches.IsInitialized() || researches.IsInventing())
        return;
    // The manager's checks of InventCanBeStarted hold for the whole walk (nothing starts before
    // the walk returns), so each research checks only its own state.
    const auto& able = researches.GetAbleToBeInvented();
    for (const auto& research : able) {
        // A failed Start lets the walk go on to the next research. A successful one returns at
        // once, so the list is not read again after the game has changed.
        if (research && research->IsFreeToStart() && research->Start()) {
            Progressed();
            return;
        }
    }
    // Reached when the whole walk started nothing. The flag is kept apart from the pointer so that
    // "known to be none" differs from "not looked up", which is what the early return above leaves
    // behind.
    _firstAbleKnown = true;
    _firstAble = able.empty() ? nullptr : able.front();
}

void AutoPlayer::StartAge()
{
    QuorlinLogic::Ages& ages = GameManager::Ages();
    if (ages.IsInventing())
        return;
    std::shared_ptr<QuorlinLogic::Age> next = ages.GetNextAge();
    if (next && next->InventCanBeStarted() && next->Start()) {
        // Starting an age changes the game, so the remembered research no longer counts and the
        // reserve asks for the list again.
        _firstAbleKnown = false;
        Progressed();
    }
}

// Tries three kinds of step in a fixed order: the age itself, then research, then the required
// objects. A later kind is not priced when an earlier one gives an answer, even if it would be
// cheaper.
double AutoPlayer::CheapestUsefulStepCost() const
{
    std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
    if (!next || next->IsLastAgeOfVersion() || next->IsInvented())
        return INFINITE_COST;
    if (next->IsAbleToBeResearched())
        return next->GetInventionCost();
    double cheapest = INFINITE_COST;
    for (const auto& research : GameManager::Researches().GetAbleToBeInvented())
        if (research && !research->IsInProgress())
            cheapest = std::min(cheapest, research->GetInventionCost());
    if (cheapest < INFINITE_COST)
        return cheapest;
    // Nothing to research: the objects the age requires are the next step.
    double objects = 0;
    bool any = false;
    for (const auto& [id, required] : next->Requirements.RequiredIncomeObjects) {
        std::shared_ptr<QuorlinLogic::IncomeObject> object = GameManager::IncomeObjects().GetById(id);
        // Without the object the requirement cannot be priced, so the age counts as out of reach.
        if (!object)
            return INFINITE_COST;
        // With 25 required and 10 owned, 15 objects are priced, at counts 10 to 24. When enough
        // are owned the number is zero or negative and the loop does not run.
        const int missing = std::min(required - object->Amount, MAX_PRICED_OBJECTS);
        for (int i = 0; i < missing; ++i) {
            double price = object->GetSingleCost(object->Amount + i);
            object->ModifyCost(price);
            objects += price;
            any = true;
        }
    }
    // Nothing missing here means that something other than objects holds the age back, and no
    // purchase is known to help.
    return any ? objects : INFINITE_COST;
}

bool AutoPlayer::BigBangPays()
{
    QuorlinLogic::Player* player = GameManager::Player();
    QuorlinLogic::Ages& ages = GameManager::Ages();
    if (ages.IsInventing() || !player->IsAbleToMakeBigBang())
        return false;
    // An age whose time has run out is applied by the next once-a-second evaluation: until then it
    // is neither in progress nor current, and a big bang would throw the finished age away.
    std::shared_ptr<QuorlinLogic::Age> next = ages.GetNextAge();
    if (next && next->IsInvented() && !next->IsInventedAlready)
        return false;
    const double gained = player->GetExpToAddAfterBigBang();
    // A big bang has to lift the level by at least one: a player at level 12 needs enough
    // experience for 13. Both reasons below depend on this.
    if (QuorlinLogic::PlayersMath::GetCurrentLevel(player->Experience + gained) < player->GetCurrentLevel() + 1)
        return false;
    // The time is counted from the last age reached or the last big bang, whichever came later,
    // and from the start of the run before either. This reason holds whatever the next step costs.
    if (_elapsed - _lastAgeReached > _parameters.BigBangNoAgeHours * 3600.0)
        return true;
    const bool ageBlocked = !next || !next->InventCanBeStarted();
    if (!ageBlocked)
        return false;
    // A research under way is a step already taken toward the age's requirements.
    if (next && !next->IsAbleToBeResearched() && GameManager::Researches().IsInventing())
        return false;
    const double cost = CheapestUsefulStepCost();
    // The limit is what the present income earns in the given hours: at 50 Jules a second and 1
    // hour it is 180000. With no income, any price above 0 exceeds it.
    return cost > JulesIncome() * _parameters.BigBangPriceHours * 3600.0;
}

void AutoPlayer::MakeBigBang()
{
    _firstAbleKnown = false;
    QuorlinLogic::Player* player = GameManager::Player();
    // The count of big bangs tells whether this one took place; if it is unchanged, nothing is
    // recorded.
    const std::uint32_t before = player->NumberOfDoneBigBangs;
    // Read beforehand, because afterwards the call would describe the next big bang instead of
    // this one.
    const double gained = player->GetExpToAddAfterBigBang();
    player->MakeBigBang();
    // Fetched again because the game is re-initialised, so the earlier pointer must not be relied
    // on.
    player = GameManager::Player();
    if (!player || player->NumberOfDoneBigBangs == before)
        return;
    ++_bigBangs;
    _lastAgeReached = _elapsed;
    // Takes over the age after the big bang as the new base, so ages reached again in the new
    // round are reported again.
    _lastAge = CurrentAgeType();
    Progressed();
    Report("bigbang",
        std::to_string(player->NumberOfDoneBigBangs) + " level " + std::to_string(player->GetCurrentLevel())
            + " experience " + FormatNumber(player->Experience) + " gained " + FormatNumber(gained));
    CheckMilestones();
    // The experience gained may have opened levels with skills; choosing now lets the purchases of
    // this same decision benefit.
    ChooseSkills();
}

double AutoPlayer::ReservedJules(double income) const
{
    const double horizon = income * _parameters.SaveSeconds;
    double reserve = 0;
    auto consider = [&](const QuorlinLogic::Research& step) {
        const double price = step.GetInventionCost();
        // Zero means that nothing is reserved yet; after that the lower price wins. With an income
        // of 100 and 600 seconds the horizon is 60000: a research at 45000 is reserved for, an age
        // at 70000 is not.
        if (price <= horizon && (reserve == 0 || price < reserve))
            reserve = price;
    };
    if (!GameManager::Researches().IsInventing()) {
        // When StartResearch has looked, its answer is used, including "none". Otherwise the list
        // is asked now.
        if (_firstAbleKnown) {
            if (_firstAble)
                consider(*_firstAble);
        } else if (const auto& able = GameManager::Researches().GetAbleToBeInvented(); !able.empty() && able.front()) {
            consider(*able.front());
        }
    }
    QuorlinLogic::Ages& ages = GameManager::Ages();
    std::shared_ptr<QuorlinLogic::Age> next = ages.GetNextAge();
    if (!ages.IsInventing() && next && !next->IsLastAgeOfVersion() && next->IsAbleToBeResearched())
        consider(*next);
    return reserve;
}

void AutoPlayer::Buy()
{
    QuorlinLogic::Settings& settings = GameManager::Settings();
    // The price must be for one object, because IncomeOfOneMore measures the gain of exactly one.
    // The mode stays Single after the call.
    if (settings.CurrentBuyingMode() != QuorlinLogic::BuyingMode::Single)
        settings.SetCurrentBuyingMode(QuorlinLogic::BuyingMode::Single);
    QuorlinLogic::Currency& jules = GameManager::Pocket().Jules();
    const double reserve = ReservedJules(JulesIncome());
    // A copy of the list, whose shared pointers keep the objects alive while the raw pointer to
    // the best one is in use.
    std::vector<std::shared_ptr<QuorlinLogic::IncomeObject>> objects = GameManager::IncomeObjects().GetAll();
    // Prices and gains are worked out afresh each round, since the purchase before may have
    // changed them.
    for (int purchases = 0; purchases < MAX_PURCHASES_PER_STEP; ++purchases) {
        // The prices first: when not even the cheapest can be paid, neither can the best, and
        // the income of one more of each (the costly part) need not be asked.
        _prices.assign(objects.size(), 0.0);
        double cheapest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto& object = objects[i];
            if (!object || !object->GetIsAbleToBeDisplayed())
                continue;
            const double price = object->GetCurrentCost();
            if (!(price > 0) || !std::isfinite(price))
                continue;
            // Objects skipped above keep the 0 from the assignment, which the second loop reads as
            // "not on offer". The indexes of both lists must therefore match.
            _prices[i] = price;
            cheapest = std::min(cheapest, price);
        }
        // With 1000 Jules, a reserve of 700 and a cheapest price of 350, only 650 would remain, so
        // buying ends. If nothing is on offer the price is infinite and this returns as well.
        if (jules.Amount() - cheapest < reserve)
            return;
        QuorlinLogic::IncomeObject* best = nullptr;
        double bestValue = 0;
        double bestPrice = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto& object = objects[i];
            const double price = _prices[i];
            if (price == 0)
                continue;
            // Gain per Jules spent: 2 a second for 100 gives 0.02 and beats 3 a second for 200,
            // which gives 0.015.
            const double value = IncomeOfOneMore(*object) / price;
            if (value > bestValue) {
                best = object.get();
                bestValue = value;
                bestPrice = price;
            }
        }
        // If the best object cannot be paid for, the round ends instead of taking a weaker one, so
        // the Jules gather for the better purchase.
        if (!best || jules.Amount() - bestPrice < reserve || !best->Buy())
            return;
        Progressed();
        if (!_firstPurchase) {
            _firstPurchase = true;
            Report("first-purchase", "object " + std::to_string(best->Id));
        }
    }
}

} // namespace Velmora
