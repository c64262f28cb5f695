#pragma once
// A simple automatic player for the headless game, for balance runs and benchmarks. It drives the
// logic through the same calls as the player's taps and screens, on a frame runner with a manual
// clock, as fast as the machine goes.
//
// Strategy:
// - Every frame: tap (Pocket::Click, as the script's "tap") at TapsPerSecond on average.
// - Every DecisionSeconds of simulated time, in this order:
//   1. claim an offered gift, and the offline income offered at load; then what the day and the
//      goals offer: every finished daily task, every reached daily milestone, today's day of the
//      login calendar, every listed quest (one by one, never for gems) and every achievement whose
//      goal is met;
//   2. when the run reached an age not yet presented, claim the rewards of the ages up to the
//      current one and mark it presented (as the new-age screen does when it closes);
//   3. at every level up to the player's that offers skills and has none chosen, choose one: the
//      first skill able to be chosen in SkillPreference order (income first);
//   4. enhance every income object that can be enhanced;
//   5. when no research runs, start the cheapest researchable research that can be started;
//   6. when no age runs, start the next age if it can be started (requirements and price);
//   7. big bang when it pays (below);
//   8. buy: repeatedly the single income object (Single mode) whose next object adds the most
//      Jules income per Jules of its price, while affordable. While a research or the next age
//      waits for Jules and its price is at most SaveSeconds of the current Jules income, the Jules
//      of the cheapest such price are kept back, so that purchases never starve it.
// - Big bang when it pays: the experience it would add (Player::GetExpToAddAfterBigBang) raises
//   the level by at least one, no age runs, and the run is stalled: either the next age cannot
//   start (there is none, its requirements are unmet or its price is not held) and the price of the
//   cheapest useful next step (the age's price when its requirements are met, else the cheapest
//   researchable research, else the objects the age requires; no step at all counts as endless)
//   exceeds BigBangPriceHours of the current Jules income; or no age was reached for
//   BigBangNoAgeHours of play.
// - Stall detector: when nothing was bought, researched, aged, enhanced or big-banged for
//   StallHours of simulated time, a "stalled" line is printed once (again after new progress
//   stalls again); the play goes on and Stalled() answers true.
//
// Saves: while Play runs, the game's automatic save comes every 30 s of real time (a monotonic
// clock), not of game time, which runs thousands of times faster; Play's caller saves at the end.
// A kill during the play so loses at most 30 s of real time.
//
// Milestones, one line each on the output stream, each starting with the simulated time since the
// start of Play as "HH:MM:SS" (hours may exceed 99), then a fixed word, then details:
//   HH:MM:SS first-purchase object ID
//   HH:MM:SS first-research ID                       (the first research finished)
//   HH:MM:SS age TYPE NAME                            (an age reached)
//   HH:MM:SS skill ID level L
//   HH:MM:SS bigbang N level L experience E gained G (N: the player's big bangs so far)
//   HH:MM:SS level L                                  (the player's level changed)
//   HH:MM:SS stalled nothing can be bought, researched or advanced for Hh
//   HH:MM:SS end age TYPE level L bigbangs N
#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/shell/NumberRange.hpp"
#include "logic/economy/SkillType.hpp"

namespace Platform {
class HeadlessRunner;
}

namespace QuorlinLogic {
class Research;
}

namespace Velmora {

class AutoPlayer {
public:
    struct Parameters {
        double TapsPerSecond = 5.0;
        double DecisionSeconds = 1.0;
        // Purchases keep back the price of a waiting research or age up to this much Jules income.
        double SaveSeconds = 600.0;
        double BigBangPriceHours = 1.0;
        double BigBangNoAgeHours = 3.0;
        double StallHours = 6.0;
        std::vector<QuorlinLogic::SkillType> SkillPreference = DefaultSkillPreference();

        struct ParameterRange {
            std::string_view Name;
            NumberRange Range;
        };
        // The numbers Set takes, by field name, with their ranges.
        static std::span<const ParameterRange> Ranges();
        // The range of a field; none for an unknown name.
        static const NumberRange* RangeOf(std::string_view name);
        // Sets a number by its field name (TapsPerSecond, DecisionSeconds, SaveSeconds,
        // BigBangPriceHours, BigBangNoAgeHours, StallHours); false for an unknown name or a value
        // outside the field's range (Ranges).
        bool Set(std::string_view name, double value);
        // Income first: Jules, income time, Watts, experience, age price, research time, then the
        // rest.
        static std::vector<QuorlinLogic::SkillType> DefaultSkillPreference();
    };

    struct Milestone {
        double Time = 0; // simulated seconds since the start of Play
        std::string Word;
        std::string Details;
    };

    // The logic must be loaded and its update enabled. `runner` moves the frames (and the manual
    // clock it advances); the milestones go to `out`.
    AutoPlayer(Platform::HeadlessRunner& runner, std::ostream& out, Parameters parameters);
    AutoPlayer(Platform::HeadlessRunner& runner, std::ostream& out);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Plays for `seconds` of simulated time (or until RequestStop or the runner's RequestQuit) and
    // prints the end line.
    // Answers false when a stall was reported.
    bool Play(double seconds);
    // Ends Play after the running frame; safe from a signal handler.
    void RequestStop() { _stopRequested = true; }
    // The real-time clock of the save cadence during Play, in seconds (a monotonic clock unless
    // given; tests give their own).
    void SetSaveClock(std::function<double()> clock) { _saveClock = std::move(clock); }

    const std::vector<Milestone>& Milestones() const { return _milestones; }
    bool Stalled() const { return _stalled; }
    double Elapsed() const { return _elapsed; }
    int BigBangs() const { return _bigBangs; }
    const Parameters& Settings() const { return _parameters; }

    // "HH:MM:SS" of whole seconds (hours may exceed 99; negative counts as 0).
    static std::string FormatTime(double seconds);
    // The age's name as the milestones print it ("Proterozoik"); "Unknown" outside the ages.
    static std::string AgeName(int type);

private:
    void Decide();
    void ClaimGiftAndOffline();
    void ClaimProgression();
    void ClaimAgeRewards();
    void ChooseSkills();
    void Enhance();
    void StartResearch();
    void StartAge();
    bool BigBangPays();
    void MakeBigBang();
    void Buy();
    double ReservedJules(double income) const;
    double CheapestUsefulStepCost() const;
    void CheckMilestones();
    void Progressed() { _lastProgress = _elapsed; }
    void Report(std::string word, std::string details);

    Platform::HeadlessRunner& _runner;
    std::ostream& _out;
    Parameters _parameters;
    std::atomic<bool> _stopRequested{false};
    std::function<double()> _saveClock;
    // The first research able to be invented, as StartResearch found it when it started nothing
    // (and neither an age nor a big bang changed the game since): Buy's reserve reads it instead
    // of walking every research's requirements again in the same decision.
    std::vector<double> _prices; // Buy's prices of the objects, reused
    bool _firstAbleKnown = false;
    std::shared_ptr<QuorlinLogic::Research> _firstAble;
    std::vector<Milestone> _milestones;
    double _elapsed = 0;
    double _lastProgress = 0;
    double _lastAgeReached = 0;
    int _pendingGift = 0; // id of the gift offered and not yet claimed; 0 for none
    int _lastAge = 0;
    int _lastLevel = 0;
    int _bigBangs = 0;
    bool _firstPurchase = false;
    bool _firstResearch = false;
    bool _stalled = false;
    bool _stallReported = false;
};

} // namespace Velmora
