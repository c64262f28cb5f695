// The headless game as a whole process: its options, over a data folder of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/shell/GameState.hpp"
#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/shell/TinyGameData.hpp"
#include "client/ui/main/Popups.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"

namespace {

namespace fs = std::filesystem;
using Velmora::Testing::HeadlessProcessTest;
using Velmora::Testing::RunResult;

// The same script prints the state before and after the big bang, so one process shows both that
// the given data is in play and that the restart builds on it again. Reading the packaged data at
// the restart would show up as other objects in the second state's map.
TEST_F(HeadlessProcessTest, GameDataReplacesThePackagedDataForAFreshGameAndForTheBigBang)
{
    const std::string data = Write("tiny.json", Velmora::Testing::TinyGameData());
    RunResult run = RunScript("tap 3\nbuy 1 single\nstate\nbigbang\nstate\n", {"--game-data", data});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;

    // Three taps pay for the tiny data's object; the packaged one costs more and has company.
    EXPECT_EQ(states[0].IncomeObjects, (std::map<int, int>{{1, 1}}));
    // Buying leaves the Watts alone: the 150 are still whole here, and the second state shows the
    // same 150 as Experience.
    EXPECT_EQ(states[0].Watts, 150);
    EXPECT_EQ(states[0].Level, 1);

    // The big bang turned the Watts into experience and restarted the run from the same data.
    EXPECT_EQ(states[1].IncomeObjects, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(states[1].Watts, 0);
    EXPECT_EQ(states[1].Jules, 0);
    EXPECT_EQ(states[1].Experience, 150);
    EXPECT_EQ(states[1].Level, 2);
}

// Two processes share one data folder. The first is given the save as a file, the second gets no
// option and can know the Experience and the four objects only from what the first one stored when
// it ended.
TEST_F(HeadlessProcessTest, ASaveFileIsPlayedAndThenStoredLikeTheStoredSave)
{
    const std::string save = Write("save.json", Velmora::Testing::TinyGameData(R"({"Experience":150})", 150, 3, 4));
    RunResult first = RunScript("state\n", {"--save", save});
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_EQ(first.States().size(), 1u);
    EXPECT_EQ(first.States()[0].Experience, 150);
    // Level 2 follows from the 150 Experience, the same pair that the big bang of the test above
    // arrives at.
    EXPECT_EQ(first.States()[0].Level, 2);
    EXPECT_EQ(first.States()[0].IncomeObjects, (std::map<int, int>{{1, 4}}));

    // The next start without the option continues from what the first one stored.
    RunResult second = RunScript("state\n");
    ASSERT_EQ(second.Status, 0) << second.Err;
    ASSERT_EQ(second.States().size(), 1u);
    EXPECT_EQ(second.States()[0].Experience, 150);
    EXPECT_EQ(second.States()[0].IncomeObjects, (std::map<int, int>{{1, 4}}));
}

// Bad input has to stop the game before the script and the store are touched. Each case therefore
// checks four things: status 1, the message, an empty output although the script asks for a state,
// and a data folder that does not exist.
TEST_F(HeadlessProcessTest, AFileThatIsNotASaveIsAClearErrorAndStoresNothing)
{
    struct Case {
        const char* Option;
        const char* Text; // none: the file does not exist
        const char* Message;
    };
    // The cases are a save cut off in the middle, an empty file, a missing file and plain text.
    // Only the missing file has a message of its own; the other three can be read but not
    // understood, and --game-data reports that in the same words as --save.
    const Case cases[] = {
        {"--save", R"({"Version":1,"Player":{"Experience":)", "does not read as a save"},
        {"--save", "", "does not read as a save"},
        {"--save", nullptr, "cannot read the save"},
        {"--game-data", "not a save at all", "does not read as a save"},
    };
    for (const Case& c : cases) {
        // The null text of the missing file must not reach the string concatenation, which needs a
        // real C string, so it is replaced by a label here.
        SCOPED_TRACE(std::string(c.Option) + " " + (c.Text ? c.Text : "(missing)"));
        const std::string file = c.Text ? Write("bad.json", c.Text) : (Dir / "missing.json").string();
        RunResult run = RunScript("state\n", {c.Option, file});
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(DataDir())) << "the device store was not even opened";
        // Removing a file that is not there is no error for fs::remove, so the missing-file case
        // can pass through here as well.
        fs::remove(Dir / "bad.json");
    }
}

// The script is the same for each case and only the step differs, so the finished research can
// come only from frames that overshoot the seconds asked for. At 7 s, advance 25 takes four frames
// and advance 1 one more, 35 s in all, which is past the 30 s.
TEST_F(HeadlessProcessTest, TheFrameStepSetsHowFarEachFrameMovesTheClock)
{
    // Research 1 runs 30 s. "advance" runs whole frames: 25 s and then 1 s are 28 s + 7 s at a
    // step of 7 s, but 26 s at the default step.
    const std::string script = "tap 400\nbuy 1 ten\nresearch 1\nadvance 25\nadvance 1\nstate\n";
    struct Case {
        std::vector<std::string> Options;
        bool Finished;
    };
    // Both --dt and --step are expected to set the step. The case without options is the
    // counter-check: 26 s must leave the research running, or the other two would prove nothing.
    const Case cases[] = {{{"--dt", "7"}, true}, {{"--step", "7"}, true}, {{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Options.empty() ? "default" : c.Options[0]);
        // The cases share one data folder. Without this, a later case would go on from the stored
        // game of the one before, and the default case could find the research already finished.
        fs::remove_all(DataDir());
        RunResult run = RunScript(script, c.Options);
        ASSERT_EQ(run.Status, 0) << run.Err;
        ASSERT_EQ(run.States().size(), 1u);
        // The two sides are both negated: an empty list of finished researches must go with a case
        // that expects none.
        EXPECT_EQ(run.States()[0].FinishedResearches.empty(), !c.Finished);
    }
}

// Status 2 stands for a command line that is refused, as opposed to status 1 for a file or a
// script line that fails. The refusal has to come before the store is opened, so each case also
// checks that no data folder appeared.
TEST_F(HeadlessProcessTest, ArgumentsThatAreNotUnderstoodEndWithStatusTwo)
{
    // These are the cases that do not fit the number grid below: a zero where something must move,
    // two ways to play at once, an unknown parameter, a parameter without a value, an option
    // without its argument, unreadable scripts, and numbers with a unit or in hexadecimal.
    std::vector<std::vector<std::string>> cases = {
        {"--dt", "0"},
        {"--autoplay", "0"},
        {"--autoplay", "1", "--script", "-"},
        {"--autoplay-set", "NoSuchParameter=1"},
        {"--autoplay-set", "StallHours"},
        {"--save"},
        {"--script", "."}, // a folder
        {"--script", "no-such-script"},
        {"--seconds", "5s"},
        {"--seconds", "0x10"},
    };
    // Every number option refuses what is not finite, too large, too small to mean anything, or
    // negative.
    const std::vector<std::string> numberOptions = {"--seconds", "--dt", "--step", "--clock", "--autoplay", "--seed",
        "--autoplay-set TapsPerSecond", "--autoplay-set DecisionSeconds", "--autoplay-set SaveSeconds",
        "--autoplay-set BigBangPriceHours", "--autoplay-set BigBangNoAgeHours", "--autoplay-set StallHours"};
    for (const std::string& option : numberOptions) {
        // 1e400 is too large for a double and 5e-324 is the smallest one above zero, so the list
        // tries both ends of the parsing as well as the range check. Twelve options with nine
        // values each give 108 cases on top of the ten above.
        for (const char* value : {"inf", "nan", "-inf", "1e20", "1e400", "1e-300", "5e-324", "-1", ""}) {
            if (option.starts_with("--autoplay-set "))
                cases.push_back({"--autoplay-set", option.substr(15) + "=" + value});
            else
                cases.push_back({option, value});
        }
    }
    for (const auto& args : cases) {
        // The lone --save has no second element, so the size is checked before args[1] is read.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        // The data folder is named explicitly, so that the check for its absence below looks at
        // the very folder this run would have used.
        std::vector<std::string> all = {"--data-dir", DataDir()};
        all.insert(all.end(), args.begin(), args.end());
        RunResult run = Run(all);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err, "");
        EXPECT_FALSE(fs::exists(DataDir())) << "nothing was stored";
    }
}

// A bad number in a script costs only its own line: the run reports it, goes on to the next line
// and ends with status 1. This differs from a bad number on the command line, which ends the game
// before it starts.
TEST_F(HeadlessProcessTest, ScriptNumbersOutsideTheirRangeAreErrorLines)
{
    const std::vector<std::string> lines = {"advance inf", "advance nan", "advance 1e20", "advance 1e-300",
        "advance 5e-324", "advance -1", "tap inf", "tap 1e20", "tap 1e-300", "tap -1", "buy 1e20 single",
        "buy -1 single", "research 1e-300", "research 5e-324", "accelerate 1e20", "await inf", "await 1e-300",
        "await 5e-324", "await 1e20", "await -1"};
    std::string script;
    for (const std::string& line : lines)
        script += line + "\n";
    RunResult run = RunScript(script + "state\n");
    EXPECT_EQ(run.Status, 1);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // Only the command's name is compared, so "advance inf" looks for "error: advance:". One
        // such line would satisfy all six advance cases, which is why the errors are also counted
        // below.
        EXPECT_NE(run.Err.find("error: " + line.substr(0, line.find(' ')) + ":"), std::string::npos) << run.Err;
    }
    std::size_t errors = 0;
    for (std::size_t at = run.Err.find("error: "); at != std::string::npos; at = run.Err.find("error: ", at + 1))
        ++errors;
    // Exactly one error for each line: fewer would mean that a bad number was accepted, more that
    // a line was reported twice or that the final state command failed too.
    EXPECT_EQ(errors, lines.size());
    ASSERT_EQ(run.States().size(), 1u) << "the run goes on after each";
    // Zero Jules shows that none of the refused taps was carried out in part, for instance by
    // cutting 1e20 down to some number that fits.
    EXPECT_EQ(run.States()[0].Jules, 0);
}

// SIGINT and SIGTERM end every kind of run at once (not after the long run it was asked for), and
// the game is saved before it exits.
TEST_F(HeadlessProcessTest, ASignalEndsAnyRunPromptlyAfterItsSave)
{
    // The state after the long advance is bait: it would print only if the script went on after
    // the signal, and the count of state lines below would then be 1 instead of 0.
    const std::string longScript = Write("long.txt", "tap 2\nadvance 100000000\nstate\n");
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        bool KeepInputOpen;
        int Signal;
    };
    const Case cases[] = {
        {"a script file", {"--script", longScript}, false, SIGINT},
        {"a script on an open standard input", {"--script", "-"}, true, SIGTERM},
        {"a paced run", {"--seconds", "100000"}, false, SIGINT},
        {"an automatic play", {"--autoplay", "100000"}, false, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The script file taps twice as well. If its stored game stayed, the open-input case after
        // it would start with those Jules and the check for exactly 2 would fail.
        fs::remove_all(DataDir());
        std::vector<std::string> args = {"--data-dir", DataDir(), "--clock", "1800000000"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        Velmora::Testing::ChildGame game(args, Dir / "signalled");
        ASSERT_TRUE(game.Started());
        // On an open input a state line follows the taps: it shows that the taps ran before the
        // signal, however slowly a loaded machine reads the input.
        if (c.KeepInputOpen)
            game.Send("tap 2\nstate\n");
        else
            game.CloseInput();
        // The flag selects the stream: true watches the error output, where the log lines go, and
        // false the standard output, where the states go. The start line must be seen first,
        // because a signal during the start-up ends the game in another way, which the next test
        // covers.
        ASSERT_TRUE(game.WaitFor("Headless game started", true, std::chrono::seconds(10)));
        if (c.KeepInputOpen) {
            ASSERT_TRUE(game.WaitFor("{", false, std::chrono::seconds(10))) << "the taps did not run";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well inside the run
        game.Signal(c.Signal);
        // The run notices the signal at its next frame, far inside the run it was asked for; the
        // bounds are wide so that a loaded machine (or a sanitizer build) does not fail the test.
        EXPECT_TRUE(game.WaitFor("stopping on a signal", true, std::chrono::seconds(5)))
            << "the signal was not noticed";
        // The result is empty when the process has not ended in time, so it has to be asserted
        // before anything is read from it.
        std::optional<RunResult> run = game.FinishWithin(std::chrono::seconds(10));
        ASSERT_TRUE(run) << "did not end";
        EXPECT_EQ(run->Status, 0);

        const std::size_t stopping = run->Err.find("stopping on a signal");
        ASSERT_NE(stopping, std::string::npos) << run->Err;
        // The search begins at the signal's line, because a save logged earlier in the run would
        // otherwise pass for the one that the signal must cause.
        EXPECT_NE(run->Err.find("LOGIC: SAVING GAME", stopping), std::string::npos) << "saved after the signal";
        // State lines are the only output lines that start with a brace.
        const std::string lines = "\n" + run->Out;
        std::size_t states = 0;
        for (std::size_t at = lines.find("\n{"); at != std::string::npos; at = lines.find("\n{", at + 1))
            ++states;
        EXPECT_EQ(states, c.KeepInputOpen ? 1u : 0u) << "nothing ran after the signal";
        if (c.KeepInputOpen) {
            // No frame ran, so only the save at the signal holds the two taps.
            const std::vector<Velmora::GameState> after = RunScript("state\n").States();
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after[0].Jules, 2);
        }
    }
}

// A signal during the start-up ends the game with 0 and one line saying so, as a signal does any
// run; nothing is stored. The signal goes out from the server's handler the moment the log-in
// arrives: the start-up's own frames are unpaced, so its 15 s wait for the never-answered log-in
// passes in a few milliseconds of wall time, and a signal sent later could find the game loaded.
TEST_F(HeadlessProcessTest, ASignalDuringTheStartUpEndsTheGameWithoutAFailure)
{
    // The server calls the handler on a thread other than the test's, so the child and the flag
    // are atomics. They are declared before the server because the handler holds references to
    // them: locals are destroyed in reverse order, so the server goes first.
    std::atomic<const Velmora::Testing::ChildGame*> child{nullptr};
    std::atomic<bool> signalled{false};
    Testing::LoopbackServer server;
    server.SetFallback([&child, &signalled](const Testing::RecordedRequest&) {
        // Nothing is sent while the pointer is null, and exchange lets only the first request send
        // the signal. A second SIGTERM could otherwise reach the child in the middle of its
        // shutdown.
        if (const Velmora::Testing::ChildGame* game = child.load(); game && !signalled.exchange(true))
            game->Signal(SIGTERM);
        // The last argument holds the answer back until ReleaseHeld, so the log-in stays open
        // while the signal arrives.
        return Testing::Reply{200, "{}", "application/json", 0, true};
    });
    Velmora::Testing::ChildGame game(
        {"--data-dir", DataDir(), "--clock", "1800000000", "--backend", server.BaseUrl() + "/api", "--script", "-"},
        Dir / "interrupted");
    ASSERT_TRUE(game.Started());
    child.store(&game);
    game.CloseInput();
    // The server records a request before its handler runs: wait for the handler's signal itself.
    for (int wait = 0; wait < 10000 && !signalled.load(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(signalled.load()) << "the start-up did not reach the log-in";
    std::optional<RunResult> run = game.FinishWithin(std::chrono::seconds(10));
    // The handler must not use the child any more once it has ended, so the pointer is taken back
    // before the checks, which may leave the test early.
    child.store(nullptr);
    ASSERT_TRUE(run) << "did not end";
    EXPECT_EQ(run->Status, 0) << run->Err;
    const std::string line = "the start-up was interrupted by a signal; nothing was stored\n";
    const std::size_t at = run->Err.find(line);
    ASSERT_NE(at, std::string::npos) << run->Err;
    // Searching again from just behind the first hit proves that the line appears only once.
    EXPECT_EQ(run->Err.find(line, at + 1), std::string::npos);
    EXPECT_EQ(run->Err.find("could not be loaded"), std::string::npos) << run->Err;
    EXPECT_EQ(run->Err.find("SAVING GAME"), std::string::npos) << run->Err;
    EXPECT_EQ(run->Out, "");
    server.ReleaseHeld();
}

// 0.05 hours are 180 seconds, which is why the closing milestone carries the time 00:03:00. A
// second process then reads the stored game, since the printed milestones alone would not show
// that it was saved.
TEST_F(HeadlessProcessTest, AutoplayPrintsTimedMilestonesAndSavesAtTheEnd)
{
    RunResult run = Run({"--data-dir", DataDir(), "--clock", "1800000000", "--autoplay", "0.05"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find(" first-purchase object "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("00:03:00 end age "), std::string::npos) << run.Out;

    const std::vector<Velmora::GameState> after = RunScript("state\n").States();
    ASSERT_EQ(after.size(), 1u);
    int owned = 0;
    // The amounts are added up rather than the entries counted, because the map also lists objects
    // of which none is owned, as the {1, 0} after the big bang shows.
    for (const auto& [id, amount] : after[0].IncomeObjects)
        owned += amount;
    EXPECT_GT(owned, 0) << "the objects bought were saved";
}

} // namespace

// The request is still open in the state right after redeem, and await lets the frames run that
// make it fail. The failure reaches the player as an alert and not as a script error, so the
// status stays 0. The aliases of the unnamed namespace above remain visible here.
TEST_F(HeadlessProcessTest, WithoutABackendARequestFailsAtTheNextFrameAndShowsItsAlert)
{
    RunResult run = RunScript("redeem ABCDEFGHI\nstate\nawait\nstate\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;
    EXPECT_EQ(states[0].Network.InFlight, 1);
    EXPECT_EQ(states[1].Network.InFlight, 0);
    EXPECT_EQ(states[1].Network.Delayed, 0);
    EXPECT_NE(run.Err.find("alert WE_CANT_CONNECT_TO_SERVER\n"), std::string::npos) << run.Err;
    // The states are parsed from the output, so this compares the raw text once to pin down the
    // names and the layout that other readers of the line see.
    EXPECT_NE(run.Out.find("\"network\":{\"inFlight\":0,\"delayed\":0}"), std::string::npos) << run.Out;
}

// The server gives three kinds of answer, chosen by the coupon: an alert text of its own, a held
// answer, and a result that the game turns into an alert. The first run covers the answered ones,
// the second the time-out, and the loop at the end the addresses that are refused.
TEST_F(HeadlessProcessTest, ABackendAnswersOnTheMainLoopAndAwaitWaitsForIt)
{
    Testing::LoopbackServer server;
    server.SetRoute("/api/users/getCoupon/", [](const Testing::RecordedRequest& request) {
        if (request.Param("coupon") == "CLOSED123")
            return Testing::Reply{200, R"({"status":200,"alert":"Coupons are closed today"})"};
        if (request.Param("coupon") == "SILENT123")
            return Testing::Reply{200, "{}", "application/json", 0, true};
        // The data field is itself JSON written as a string, hence the escaped quotes. It is
        // unpacked a second time, and its Status leads to the alert WRONG_COUPON_CODE.
        return Testing::Reply{200, R"({"status":200,"data":"{\"Status\":\"wrong\"}"})"};
    });
    const std::vector<std::string> backend = {"--backend", server.BaseUrl() + "/api"};
    RunResult run = RunScript("redeem ABCDEFGHI\nawait 10\nredeem CLOSED123\nawait 10\nstate\n", backend);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("alert WRONG_COUPON_CODE\n"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("alert Coupons are closed today\n"), std::string::npos) << run.Err;
    ASSERT_EQ(run.States().size(), 1u);
    EXPECT_EQ(run.States()[0].Network.InFlight, 0);
    // The start-up's log-in goes first (and fails: this server only redeems coupons).
    auto requests = server.Requests();
    // Only the coupon requests are kept, so the indexes below do not depend on what the start-up
    // sends. SILENT123 is not among them, because its run comes later.
    std::erase_if(requests, [](const Testing::RecordedRequest& r) { return r.Path != "/api/users/getCoupon/"; });
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Param("coupon"), "ABCDEFGHI");
    EXPECT_EQ(requests[0].Header("platform"), "android");

    // An answer that does not come in time fails the await (and the run).
    RunResult silent = RunScript("redeem SILENT123\nawait 0.3\nstate\n", backend);
    EXPECT_EQ(silent.Status, 1);
    EXPECT_NE(silent.Err.find("error: await: 1 requests still in flight after 0.3 seconds"), std::string::npos)
        << silent.Err;
    ASSERT_EQ(silent.States().size(), 1u);
    EXPECT_EQ(silent.States()[0].Network.InFlight, 1);
    // The held answer has to be let go once the silent run is over, or the server would keep it to
    // the end of the test.
    server.ReleaseHeld();

    for (const char* address : {"http://example.invalid/api", "ftp://127.0.0.1/api", ""}) {
        RunResult refused = Run({"--data-dir", DataDir(), "--backend", address, "--seconds", "0"});
        EXPECT_EQ(refused.Status, 2) << address;
        EXPECT_NE(refused.Err.find("--backend needs an https:// address"), std::string::npos) << refused.Err;
    }
}

// The first run changes the user's profile and looks up others, with no guild. The backend's
// records are then edited between the runs, and the second run, as the same user, must pick up the
// guild at its log-in.
TEST_F(HeadlessProcessTest, TheProfileCommandsAndTheOwnGuildInTheState)
{
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetProfile("user-9", R"({"UserId":"user-9","NickName":"Nine","Experience":42})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};

    RunResult run = RunScript("nick Hero\nlogin\nawait 10\nnick ab\nnick Hero_1\nnick Hero\navatar 9999\nframe 2\n"
                              "profile user-9\nprofile nobody\nawait 10\nstate\n",
        online);
    // "ab" is below the minimum of 3 and "Hero_1" contains an underscore. Both count as failed
    // commands besides showing their alert, whereas the frame change without VIP and the unknown
    // profile do not fail the run.
    EXPECT_EQ(run.Status, 1) << "two nicknames are refused";
    EXPECT_NE(run.Err.find("alert ALERT_NICK_TOO_SHORT 3\n"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("alert ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR _\n"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("avatar 9999\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("frame "), std::string::npos) << "not VIP: the frame change does nothing";
    EXPECT_NE(run.Out.find("profile user-9 {\"UserId\":\"user-9\","), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\"Experience\":42"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("profile nobody none\n"), std::string::npos) << run.Out;
    std::optional<Testing::StatefulBackend::UserRecord> stored = backend.FindUser("user-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NickName, "Hero");
    EXPECT_EQ(stored->Avatar, 9999);
    ASSERT_EQ(run.States().size(), 1u) << run.Out;
    EXPECT_FALSE(run.States()[0].Online.Guild);

    // In a guild: the next log-in fetches it and the state shows it.
    backend.UpdateUser("user-1", [](Testing::StatefulBackend::UserRecord& user) { user.GuildId = "g-1"; });
    backend.SetGuild("g-1",
        R"({"GuildId":"g-1","Name":"First","Experience":55000,"Leader":{"UserId":"user-1"},)"
        R"("Members":[{"UserId":"user-1"},{"UserId":"user-2"}]})");
    RunResult member = RunScript("login\nawait 10\nstate\n", online);
    ASSERT_EQ(member.Status, 0) << member.Err;
    ASSERT_EQ(member.States().size(), 1u) << member.Out;
    EXPECT_NE(
        member.Out.find(
            R"("guild":{"id":"g-1","name":"First","level":3,"members":2,"role":"leader","secondsToNextDonation":0,)"
            R"("skillPoints":3})"),
        std::string::npos)
        << member.Out;
}

// The three states are taken after the creation, after the first donation and after leaving, and
// each must follow the await of its command. The second donation comes straight after the first,
// so only the cooldown can refuse it.
TEST_F(HeadlessProcessTest, AScriptCreatesAGuildDonatesAndLeavesIt)
{
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    Testing::StatefulGuilds guilds(backend);
    backend.SetConfig("NetworkConfig", "{}");
    // Key 2 pays Watts and key 3 gems, as the checks below show. The coupon has to come first,
    // since it pays for the creation (500 gems) and for the donation (200000 Watts).
    backend.SetCoupon("GUILDGEMS", R"({"2":1000000,"3":600})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};

    RunResult run
        = RunScript("login\nawait 10\ncoupon GUILDGEMS\nawait 10\nguild create Builders BLD\nawait 10\nstate\n"
                    "guild donate\nawait 10\nstate\nguild donate\nguild list\nawait 10\nguild leave\nawait 10\n"
                    "state\nguild skill Nothing\n",
            online);
    EXPECT_EQ(run.Status, 1) << "the unknown skill is an error";
    EXPECT_NE(run.Out.find("guild create true\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("guild donate true\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("guild donate false\n"), std::string::npos) << "the cooldown: " << run.Out;
    EXPECT_NE(run.Out.find(R"(guild list [{"id":"guild-1","name":"Builders","tag":"BLD","level":1,"members":1,)"),
        std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("guild leave true\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("error: guild: there is no guild skill Nothing"), std::string::npos) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 3u) << run.Out;
    ASSERT_TRUE(states[0].Online.Guild);
    EXPECT_EQ(states[0].Online.Guild->Role, "leader");
    EXPECT_EQ(states[0].Online.Guild->SkillPoints, 1);
    EXPECT_EQ(states[0].Online.Guild->SecondsToNextDonation, 0);
    EXPECT_EQ(states[0].Gems, 100) << "600 from the coupon, 500 for the guild";
    ASSERT_TRUE(states[1].Online.Guild);
    // The server's clock runs on its own (milliseconds apart from the game's), so a second either way.
    EXPECT_NEAR(states[1].Online.Guild->SecondsToNextDonation, 7200, 1);
    EXPECT_EQ(states[1].Watts, 1000000 - 200000);
    EXPECT_FALSE(states[2].Online.Guild);
    EXPECT_EQ(states[2].Online.GuildId, "");
    ASSERT_TRUE(guilds.FindGuild("guild-1").has_value() == false) << "the last member left";
}

// The first run starts with an empty data folder and goes through log-in, upload, configuration
// and coupon. The second run uses the same folder to show that the device is recognised and that
// no second user is created.
TEST_F(HeadlessProcessTest, TheGameLogsInUploadsItsSaveFetchesConfigurationsAndRedeemsCoupons)
{
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    // Only one value is set here, yet the printed configuration also holds others such as
    // GuildsUnlockSecondsV2: what the server leaves out is filled in by the game.
    backend.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":25})");
    backend.SetCoupon("WELCOME01", R"({"3":50})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};

    RunResult run = RunScript("state\nlogin\nawait 10\nstate\ntap 5\ncloud-save\nawait 10\nconfig NetworkConfig\n"
                              "config HellMine\nawait 10\ncoupon WELCOME01\nawait 10\ncoupon WELCOME01\nawait 10\n"
                              "state\n",
        online);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 3u) << run.Out;
    // The start-up sequence connected the device and logged in; "login" then answers at once.
    EXPECT_TRUE(states[0].Online.LoggedIn);
    EXPECT_EQ(states[0].Online.UserId, "user-1");
    EXPECT_TRUE(states[1].Online.LoggedIn);
    EXPECT_EQ(states[1].Online.UserId, "user-1");
    EXPECT_EQ(states[1].Online.NickName, "Player 1");
    EXPECT_EQ(states[1].Online.GuildId, "");
    EXPECT_NE(
        run.Out.find("\"online\":{\"loggedIn\":true,\"userId\":\"user-1\",\"nickname\":\"Player 1\",\"guildId\":\"\","
                     "\"guild\":null,\"friends\":[],\"blessingBonus\":0.0,\"messages\":null,\"party\":null}"),
        std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("login true\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("cloud-save true\n"), std::string::npos) << run.Out;
    std::optional<Testing::StatefulBackend::UserRecord> stored = backend.FindUser("user-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Saves, 1);
    // The upload holds the 5 taps, so it was made after them. Together with the count of 1 this
    // ties it to the cloud-save command, as nothing else in the run uploaded.
    EXPECT_NE(stored->Save.find("\"NumberOfClicks\":5"), std::string::npos);
    EXPECT_NE(run.Out.find("config NetworkConfig {\"GuildsUnlockSecondsV2\":1800,"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\"MaxNumberOfFriends\":25,"), std::string::npos) << run.Out;
    // A known configuration that the server does not have prints "none" and leaves the status at
    // 0. A name the game does not know, VipConfig in the second run, is an error with status 1.
    EXPECT_NE(run.Out.find("config HellMine none\n"), std::string::npos) << run.Out;
    EXPECT_EQ(states[2].Gems, states[1].Gems + 50) << "the coupon's reward, once";
    EXPECT_NE(run.Err.find("alert CLAIMED_COUPON_CODE\n"), std::string::npos) << run.Err;

    // The next start keeps the device's user id and logs in without connecting again; an unknown
    // configuration is an error.
    server.ClearRequests();
    RunResult again = RunScript("state\nconfig VipConfig\nlogin\nawait 10\nstate\n", online);
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("error: config: there is no server configuration VipConfig"), std::string::npos)
        << again.Err;
    ASSERT_EQ(again.States().size(), 2u) << again.Out;
    EXPECT_TRUE(again.States()[0].Online.LoggedIn);
    EXPECT_EQ(again.States()[0].Online.UserId, "user-1");
    EXPECT_TRUE(again.States()[1].Online.LoggedIn);
    std::vector<Testing::RecordedRequest> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Path, "/api/users/login/");
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                  [](const Testing::RecordedRequest& r) { return r.Path == "/api/users/login/"; }),
        1);
    EXPECT_NE(std::find_if(requests.begin(), requests.end(),
                  [](const Testing::RecordedRequest& r) { return r.Path == "/api/users/guilds/getGuilds/"; }),
        requests.end())
        << "the automatic invitations' candidates";
    EXPECT_EQ(backend.UserCount(), 1u);
}

// The claim of a milestone travels to the backend while the event is active, so the test checks
// both sides: the points and the claimed milestone in the game, and the claim and the two task
// reports in the user's record.
TEST_F(HeadlessProcessTest, DuringTheCollectingEventTheDailyMilestoneIsClaimedThroughTheBackend)
{
    constexpr double T = 1800000000;
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    // Event 3 of the packaged events collects the daily milestones.
    backend.SetEventsCalendar(R"([{"Id":3,"StartTs":)" + std::to_string(static_cast<long long>(T - 60)) + R"(,"EndTs":)"
        + std::to_string(static_cast<long long>(T + 3600)) + "}]");
    // 600 taps finish task 1 (20 points); quest 1 and achievement 11 give 7 gems, which skip task 2
    // (5 gems, 20 points more): 40 points reach milestone 1.
    RunResult run = RunScript("login\nawait 10\ntap 600\nclaim-task 1\nclaim-quest 1\nclaim-achievement 11\n"
                              "skip-task 2\nclaim-milestone 1\nawait 10\nstate\n",
        {"--backend", backend.BaseUrl()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 1u) << run.Out;
    EXPECT_EQ(states[0].Daily.Points, 40);
    EXPECT_EQ(states[0].Daily.ClaimedMilestones, std::vector<int>{1}) << run.Out;
    std::optional<Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->MilestoneClaims[1], 1);
    EXPECT_EQ(user->DailyTaskReports, 2);
}

// Two events are active and one starts a day later. The states show the calendar after the
// start-up, the claimable quest after the login command, and the reward after the claim. The
// collecting for event 4 is checked only in the backend's record.
TEST_F(HeadlessProcessTest, TheEventsComeWithTheLogInAndTheirQuestsAndCollectablesGoToTheBackend)
{
    constexpr double T = 1800000000;
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    const auto at = [&](double seconds) { return std::to_string(static_cast<long long>(T + seconds)); };
    backend.SetEventsCalendar(R"([{"Id":2,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(3600) + R"(},)"
        + R"({"Id":4,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(3600) + R"(},)" + R"({"Id":1,"StartTs":)" + at(86400)
        + R"(,"EndTs":)" + at(2 * 86400) + "}]");
    // The counters are set so that quest 201 is done and the other quests of event 2 are not: the
    // list of claimable quests must have exactly one entry, and none after the claim.
    backend.SetEventCounters(2, R"({"XpToGainWithinEvent":6000,"CollectedExpPots":1})");
    backend.SetEventQuestReward(201, R"({"Items":[{"TemplateId":3,"Amount":5}]})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};

    RunResult run = RunScript("state\nlogin\nawait 10\nstate\nevent-quest-claim 2 201\nawait 10\nstate\n"
                              "event-collect 4\nawait 10\n",
        online);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 3u) << run.Out;
    EXPECT_EQ(states[0].Events.size(), 3u) << "the start-up's log-in brought the calendar";

    // The log-in's envelope brings the calendar and the progress.
    ASSERT_EQ(states[1].Events.size(), 3u) << run.Out;
    // The list keeps the order of the calendar, 2, 4, 1. It is sorted neither by id nor by start,
    // so the event that has not begun is at index 2.
    EXPECT_EQ(states[1].Events[0].Id, 2);
    EXPECT_TRUE(states[1].Events[0].Active);
    EXPECT_EQ(states[1].Events[0].SecondsToEnd, 3600);
    EXPECT_EQ(states[1].Events[2].Id, 1);
    EXPECT_FALSE(states[1].Events[2].Active);
    EXPECT_EQ(states[1].Events[2].SecondsToStart, 86400);
    ASSERT_EQ(states[1].ClaimableEventQuests.size(), 1u) << run.Out;
    EXPECT_EQ(states[1].ClaimableEventQuests[0].Quest, 201);

    // The claim's answer grants the reward and marks the quest claimed; the next quest is not done.
    EXPECT_TRUE(states[2].ClaimableEventQuests.empty()) << run.Out;
    // The reward names template 3 with an amount of 5, which arrives as 5 gems.
    EXPECT_EQ(states[2].Gems, states[1].Gems + 5);
    std::optional<Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ClaimedEventQuests[2], std::set<int>{201});
    EXPECT_EQ(user->EventCollections[4], 1);
    EXPECT_EQ(run.Err.find("alert "), std::string::npos) << run.Err;
}

// Without a backend the loading must still reach its end and open the main scene. The log line
// about the cloud configuration shows that the step was taken and passed over, not that it stopped
// the loading.
TEST_F(HeadlessProcessTest, TheGameStartsThroughTheLoadingPanelOffline)
{
    RunResult run = RunScript("state\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(run.States().size(), 1u) << run.Out;
    const std::vector<Velmora::GameState> states = run.States();
    const auto loading = states[0].Loading;
    EXPECT_EQ(loading.Loads, 1);
    EXPECT_FALSE(loading.Running);
    int built = 0;
    // The popups with a Build function are counted from the game's own table, so a new one needs
    // no change here. A new single loading step does: it raises the 23.
    for (const Velmora::PopupKind& row : Velmora::PopupKinds())
        built += row.Build ? 1 : 0;
    EXPECT_EQ(loading.ToDo, 23 + built) << "23 single steps, one per prepared popup";
    EXPECT_EQ(loading.Done, loading.ToDo);
    EXPECT_EQ(states[0].Scene, "main");
    EXPECT_NE(run.Err.find("Can't get config from cloud, backend is not logged in"), std::string::npos);
}

// The states are taken after the log-in, after the digging and at the end. The stamina goes from
// 10 to 8 with the digs and to 13 with one potion, which may lift it above the maximum of 10.
TEST_F(HeadlessProcessTest, TheHellMineIsDugFloorByFloorAndItsPotionsRestoreStamina)
{
    constexpr double T = 1800000000;
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    backend.SetHellMine(1, T + 3 * 86400);
    backend.SetConfig("HellMineConfig", R"({"MaximumStamina":10,"SecondsForOneStamina":600})");
    // The game's clock has to name the same moment as the backend's T, because the mine's closing
    // time is compared with it.
    const std::vector<std::string> online = {"--backend", backend.BaseUrl(), "--clock", "1800000000"};

    // The three mine-dig commands spend only two points: slot 0 and slot 4 are dug, and the second
    // mine-dig 4 goes through the entrance uncovered there.
    RunResult run = RunScript("login\nawait 10\nstate\nconfig HellMine\nawait 10\nmine-dig 0\nawait 10\n"
                              "mine-dig 4\nawait 10\nmine-dig 4\nawait 10\nstate\nmine-dig 99\nmine-pot\n"
                              "mine-video-pot\nmine-pot\nawait 10\nmine-video-pot\nstate\n",
        online);
    // The failing commands are the dig at slot 99 and the second mine-video-pot, which comes too
    // soon. The mine-pot without potions only shows an alert and does not count.
    EXPECT_EQ(run.Status, 1) << "two commands fail";
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 3u) << run.Out << run.Err;
    // The log-in brings the mine and the user's stamina; the maximum comes with the configuration,
    // which the start-up fetched from the backend.
    EXPECT_EQ(states[0].Mine.Stamina, 10);
    EXPECT_EQ(states[0].Mine.MaxStamina, 10);
    EXPECT_EQ(states[0].Mine.Floor, 1);
    EXPECT_TRUE(states[0].Mine.Open);
    // The mine closes for digging an hour before the end set in the backend: 259200 - 3600 =
    // 255600 seconds.
    EXPECT_EQ(states[0].Mine.SecondsToClose, 3 * 86400 - 3600);
    // Two digs spent two points; the uncovered entrance led one floor down.
    EXPECT_EQ(states[1].Mine.Stamina, 8);
    EXPECT_EQ(states[1].Mine.MaxStamina, 10);
    EXPECT_EQ(states[1].Mine.Floor, 2);
    EXPECT_NE(run.Err.find("error: mine-dig: the mine has no slot 99"), std::string::npos) << run.Err;
    // Without potions the first use is refused; the video's three potions let the second one go.
    EXPECT_NE(run.Err.find("alert NOT_ENOUGH_POTS\n"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error: mine-video-pot: the free potions come again in 21600 seconds"), std::string::npos)
        << run.Err;
    EXPECT_EQ(states[2].Mine.Stamina, 13);
    std::optional<Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->MineFloor, 2);
    EXPECT_EQ(user->PotionsUsed, 1);
}

// One script plays three games in turn, and the checks compare the printed answers, the gems and
// the backend's items. An await follows each command that asks the server, so that its answer line
// is printed before the next command starts.
TEST_F(HeadlessProcessTest, TheEventGamesArePlayedAgainstTheBackend)
{
    constexpr double T = 1800000000;
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    const auto at = [&](double seconds) { return std::to_string(static_cast<long long>(T + seconds)); };
    std::string calendar;
    // The first entry opens the array and later ones add a comma; the closing bracket is added
    // when the calendar is set. The ids match the three games configured below.
    for (int id : {7, 8, 9})
        calendar += std::string(calendar.empty() ? "[" : ",") + R"({"Id":)" + std::to_string(id) + R"(,"StartTs":)"
            + at(-60) + R"(,"EndTs":)" + at(86400) + "}";
    backend.SetEventsCalendar(calendar + "]");
    // The packaged games: the wheel of event 7, the cards of event 8, the flight of event 9.
    backend.SetEventGame(7, {207, 8});
    Testing::StatefulBackend::EventGame cards;
    cards.Cards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cards.ActionItem = 218;
    cards.RevealPrices = {1, 1, 2, 2, 3, 3, 4, 5, 6};
    cards.ResetItem = 208;
    cards.ResetPrice = 5;
    backend.SetEventGame(8, cards);
    Testing::StatefulBackend::EventGame flight;
    flight.PriceItem = 209;
    flight.PointsLimit = 5000;
    backend.SetEventGame(9, flight);
    // The amounts are chosen to run out or to leave a known rest: 11 of item 207 pay for one spin
    // and ten more, leaving 0, and the single 209 is used up by the flight.
    backend.SetStartingServerItems({{207, 11}, {208, 10}, {218, 10}, {209, 1}});
    backend.SetCoupon("GEMS00001", R"({"3":2000})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl(), "--clock", "1800000000"};

    // The coupon comes before the retries because they cost 850 gems together, more than the wheel
    // alone brings in. The second "card 8 1" turns a card that is already open, and the last
    // "confirm yes" comes after the question was answered.
    RunResult run
        = RunScript("login\nawait 10\nstate\nspin 7\nawait 10\nspin 7 x10\nawait 10\nspin 7 gems\nawait 10\n"
                    "card-reset 8\nawait 10\ncard 8 1\nawait 10\ncard 8 1\ncard-reset 8\nawait 10\n"
                    "minigame-score 9 4200 double\nawait 10\ncoupon GEMS00001\nawait 10\n"
                    "minigame-retry 9\nawait 10\nminigame-retry 9\nawait 10\nminigame-retry 9\nawait 10\n"
                    "minigame-retry 9\nawait 10\nconfirm no\nminigame-retry 9\nawait 10\nconfirm yes\nawait 10\n"
                    "confirm yes\nstate\n",
            online);
    EXPECT_EQ(run.Status, 1) << "the last answer finds no question open";
    EXPECT_NE(run.Err.find("error: confirm: no yes/no question is open"), std::string::npos) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;
    // The wheel walks by three: one spin, ten, and one for gems; the results are claimed.
    EXPECT_NE(run.Out.find("spin 7 true 0\nspin 7 true 3 6 1 4 7 2 5 0 3 6\nspin 7 true 1\n"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("card-reset 8 true\ncard 8 1 true\ncard 8 1 false\ncard-reset 8 true\n"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("minigame-score 9 true\n"), std::string::npos) << run.Out;
    // The fourth retry costs 500: the question is asked twice and declined once.
    EXPECT_NE(run.Out.find("minigame-retry 9 true\nminigame-retry 9 true\nminigame-retry 9 true\n"
                           "confirm no Play again for 500 gems?\nconfirm yes Play again for 500 gems?\n"
                           "minigame-retry 9 true\n"),
        std::string::npos)
        << run.Out;
    // Wheel gems 5 + 20 + 20 + 5, a spin for 10, the coupon's 2000, retries for 50, 100, 200, 500.
    EXPECT_EQ(states[1].Gems, states[0].Gems + 50 - 10 + 2000 - 850);
    std::optional<Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Games[7].GemsBuyCount, 1);
    EXPECT_EQ(user->ServerItems[207], 0);
    // One card was paid for, at the first price of 1: 10 - 1 = 9. The refused second try cost
    // nothing.
    EXPECT_EQ(user->ServerItems[218], 9);
    // Both resets succeeded, but only 5 of the 10 are gone, so just one of them was charged.
    EXPECT_EQ(user->ServerItems[208], 5);
    EXPECT_EQ(user->ServerItems[209], 0);
    EXPECT_EQ(user->Games[9].Scores, std::vector<int>{4200});
    // Four paid retries, although the command was given five times: the declined one is not
    // counted.
    EXPECT_EQ(user->Games[9].GemsRetryCount, 4);
    EXPECT_EQ(run.Err.find("alert "), std::string::npos) << run.Err;
}
