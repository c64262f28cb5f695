#pragma once
// The headless game's commands, one per line, from a script or standard input:
//
//   advance SECONDS                 run frames for that much game time (0, or from 0.001 to
//                                   100000000)
//   await [SECONDS]                 run frames with the game clock held until no request is in
//                                   flight (fails after SECONDS of wall time, default 60; from
//                                   0.001 to 3600)
//   tap [N]                         tap N times (default 1)
//   buy OBJECT_ID single|ten|hundred|max
//   research ID                     start a research
//   accelerate ID                   finish a research (or the age of that id) now, for gems
//   age                             start the next age
//   bigbang                         make a big bang (needs at least 1 Watt): the run's Watts
//                                   become experience and a new run starts from the clean data
//   claim-offline                   claim the offline income offered at load
//   login                           log in to the backend (connecting the device first on a fresh
//                                   install); prints "login true" or "login false" when it ends
//   cloud-save                      upload the save to the backend (needs a log-in); prints
//                                   "cloud-save true" or "cloud-save false" when it ends
//   config NAME                     fetch a server configuration (Config, RemoteShop,
//                                   NetworkConfig, GuildParty, HellMine, SoulOfTheGod) and print
//                                   "config NAME JSON", or "config NAME none"; the hell
//                                   mine plays with a HellMine configuration fetched so
//   coupon CODE                     redeem a coupon code with the backend (the answer shows as an
//                                   alert; without a backend it fails at the next frame); also
//                                   "redeem CODE"
//   save                            save now
//   state                           print the game state as one JSON object on one line: the
//                                   three wallets, the tap value, the income per second of each
//                                   currency, level, experience, current age, each income
//                                   object's amount, the finished research ids, "events" (the
//                                   scheduled events: id, active, seconds to start and to end),
//                                   "eventQuests" (the claimable event quests: event, quest),
//                                   "mine" (stamina, maximum, floor, open, seconds to close),
//                                   "network" (requests in flight, delayed sends waiting) and
//                                   "online" (logged in, user id, nickname, guild id)
//   pause                           the game goes to the background (schedules the local
//                                   notifications and saves, while the game plays)
//   resume                          the game comes back (cancels and clears the notifications)
//   notifications                   print the scheduled local notifications as one JSON object
//                                   on one line: {"Scheduled":[{"Kind","Name","Seconds","FireAt",
//                                   "Title","Message"}, ...]}
//   event-quest-claim EVENT QUEST   claim an event quest with the backend (EventCommands.hpp)
//   event-collect EVENT             pick up the event's collectable in the world
//   spin EVENT [gems] [x10], card EVENT CARD, card-reset EVENT, minigame-score EVENT SCORE
//   [double], minigame-retry EVENT  the event games (EventCommands.hpp)
//   video PLACEMENT                 show a rewarded video (ShellCommands.hpp); prints
//                                   "video PLACEMENT true|false" when it ends
//   back, scene main|heaven, confirm yes|no
//                                   the back key, the game scene and the answer to the open
//                                   yes/no question (ShellCommands.hpp)
//   mine-dig SLOT                   tap the hell mine's slot of that id (MineCommands.hpp)
//   mine-pot                        use a stamina potion
//   mine-video-pot                  take the free stamina potions of a watched video
//   party, friend, gift, mail, ranking
//                                   the guild party, friends, gifts, the mailbox and the
//                                   rankings (CommunityCommands.hpp)
//   quit                            stop reading commands
//
// The backend's answers come while frames run; "await" runs them until every request ended.
// Empty lines and lines starting with '#' are skipped. A bad command prints a clear error on the
// error stream and the run goes on; Failures() counts them. What the game offers while the script runs is printed as it
// happens ("gift offered: ID", and "gift withdrawn" when a big bang ends a waiting offer).
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class HeadlessRunner;
}

namespace Velmora {

class ScriptRunner {
public:
    ScriptRunner(Platform::HeadlessRunner& runner, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs one command line; answers false (after printing why) when it failed.
    bool Execute(std::string_view line);
    // Runs every line until "quit", the end of the stream or a quit request of the runner (a
    // signal); answers the number of failed commands.
    int Run(std::istream& in);
    // The same from a file descriptor (a file, or standard input that may stay open): a quit
    // request of the runner ends the run within a tenth of a second even while no input comes.
    int Run(int fd);

    // Commands added by another part (the window's UI commands), tried for a command that is none
    // of these: none for a command it does not know either, else an empty text on success or why
    // it failed. `names` joins the list of commands in the unknown-command message.
    using Extension = std::function<std::optional<std::string>(
        const std::vector<std::string>& words, std::string_view line, std::ostream& out)>;
    void SetExtension(Extension extension, std::string names);

    bool QuitRequested() const { return _quit; }
    int Failures() const { return _failures; }

private:
    bool Fail(std::string_view command, std::string_view why);
    bool Ended() const;
    // Starts fetching the configuration of that name; false for a name that is none.
    bool FetchConfiguration(const std::string& name);

    Platform::HeadlessRunner& _runner;
    std::ostream& _out;
    std::ostream& _err;
    bool _quit = false;
    int _failures = 0;
    Extension _extension;
    std::string _extensionNames;
    // Answers that come after the runner is gone print nothing.
    std::shared_ptr<ScriptRunner*> _self;
};

} // namespace Velmora
