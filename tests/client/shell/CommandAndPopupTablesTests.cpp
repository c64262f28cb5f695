// The two tables that drive the client: the script commands (the runner, its unknown-command line,
// the README's list) and the popup kinds (names, registration, the "popup" command, opening).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/ScriptCommands.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/ClientServices.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Holds the command and popup tables to what is built from them. The README text cut out here is
// compared with the Markdown made from the command rows, while the other tests run scripts through
// a ScriptRunner over the fixture's host and read the printed text back from Out and Err. Two
// tests append a row of their own to a copy of a table, to show that a row alone is enough. The
// popup tests need the shell that SetUp builds, since the popups live under its "Popups" child.
std::string ReadmeList()
{
    // A file that cannot be opened leaves the text empty; neither marker is then found and the
    // sentence below is returned, so the comparison fails with a readable reason.
    std::ifstream file(std::string(VELMORA_TEST_DATA_DIR) + "/../../README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::string begin = "<!-- script commands: the table of client/shell/ScriptCommands.cpp -->\n";
    const std::string end = "<!-- end of the script commands -->";
    const std::size_t from = readme.find(begin);
    const std::size_t to = readme.find(end);
    // An end marker ahead of the begin marker is refused too: the length taken below is unsigned
    // and would wrap to a huge number.
    if (from == std::string::npos || to == std::string::npos || to < from)
        return "the README has no marked list of script commands";
    std::string list = readme.substr(from + begin.size(), to - from - begin.size());
#ifndef VELMORA_DEV_TOOLS
    // A build without the development tools has none of their commands.
    std::string kept;
    std::istringstream lines(list);
    // getline drops the line break, so it is put back on each kept line to match the generated
    // text byte for byte.
    for (std::string line; std::getline(lines, line);)
        if (line.find("(development builds only)") == std::string::npos)
            kept += line + "\n";
    list = kept;
#endif
    return list;
}

TEST(ScriptCommandTable, TheReadmeListsExactlyTheTable)
{
    EXPECT_EQ(ReadmeList(), ScriptCommandsMarkdown())
        << "Write the list between the README's markers anew from the table:\n"
        << ScriptCommandsMarkdown();
    // insert() reports false for a name already in the set, which is how a repeated row shows up.
    std::set<std::string_view> names;
    for (const ScriptCommand& command : ScriptCommands()) {
        EXPECT_TRUE(names.insert(command.Name).second) << "twice in the table: " << command.Name;
        EXPECT_NE(command.Run, nullptr) << command.Name;
    }
}

// A test-only command and a test-only popup kind are one row each: the runner, its
// unknown-command line, the README list, the registration and the opening all read the rows.
std::string Probe(ScriptCall& call)
{
    // Words counts the command's own name: "probe x" has two words and prints "probe 1". With
    // three words it still prints, then returns the usage text, which the runner reports as an
    // error; an empty string means success.
    call.Print("probe " + std::to_string(call.Words.size() - 1));
    return call.Words.size() > 2 ? "usage: probe [X]" : std::string();
}

// Builds the shell on a loaded save and captures what scripts print, so that tests can run
// commands and open popups without a window.
class TablesTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Shell = ShellScreen::Build();
        RunFrames(2, 0.05);
    }
    void TearDown() override
    {
        // Both are set through static calls and so outlive the fixture's members; they are cleared
        // before the base fixture takes its own parts down.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        ClientLoadTest::TearDown();
    }

    // Each call makes a new runner over the same host and clock, so game state carries over
    // between calls, and Out and Err keep growing. The commands are a span, which owns nothing: a
    // table passed in must live until the call returns.
    int Run(const std::string& script, std::span<const ScriptCommand> commands = ScriptCommands())
    {
        Platform::HeadlessRunner runner(*Host, 0.05);
        runner.SetAdvancedClock(Clock);
        ScriptRunner runnerOfCommands(runner, Out, Err, commands);
        std::istringstream in(script);
        return runnerOfCommands.Run(in);
    }

    Platform::SceneObject* Shell = nullptr;
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(TablesTest, ATestOnlyCommandIsOneRow)
{
    // A copy, so that the added row never reaches the game's table or the other tests.
    std::vector<ScriptCommand> table(ScriptCommands().begin(), ScriptCommands().end());
    table.push_back({"probe", "[X]", "a test's own command", Probe});

    // Two of the three lines fail, hence 2: "probe x" passes, "probe x y" has one word too many
    // and "fly" is in no row.
    EXPECT_EQ(Run("probe x\nprobe x y\nfly\n", table), 2);
    EXPECT_NE(Out.str().find("probe 1\n"), std::string::npos) << Out.str();
    EXPECT_NE(Err.str().find("error: probe: usage: probe [X]"), std::string::npos) << Err.str();
    // Rests on "quit" being the last listed command of the game's table, with the added row
    // straight after it; a new headless row behind "quit" changes this text.
    EXPECT_NE(Err.str().find(", quit, probe)"), std::string::npos)
        << "the unknown-command line lists it: " << Err.str();
    EXPECT_NE(ScriptCommandsMarkdown(table).find("- `probe [X]`: a test's own command\n"), std::string::npos);
}

TEST_F(TablesTest, TheUnknownCommandLineListsEveryHeadlessCommandAndNoWindowOne)
{
    EXPECT_EQ(Run("fly\nclick Canvas/TapArea\n"), 2);
    const std::string err = Err.str();
    for (const ScriptCommand& command : ScriptCommands()) {
        // The name is matched with its separators, as first, middle or last of the list, so
        // "craft" is not found inside "craft-reset". The error's own "click:" ends in a colon and
        // does not count as listed either.
        const bool listed = err.find(" " + std::string(command.Name) + ",") != std::string::npos
            || err.find(" " + std::string(command.Name) + ")") != std::string::npos
            || err.find("(" + std::string(command.Name) + ",") != std::string::npos;
        EXPECT_EQ(listed, !command.WindowOnly) << command.Name;
    }
    EXPECT_NE(err.find("error: click: unknown command"), std::string::npos) << "no window, no UI commands: " << err;
}

// A popup a test builds for a kind the game has no popup for yet.
class ProbePopup : public PopableObject {
public:
    void Setup(const Harrowby::PopupParameter&) override { }
};

// Builds the least a popup needs here: an inactive child of the parent with its own canvas, and a
// canvas group handed to the popup. The object's name must equal the row's, because the test finds
// it by that name.
PopableObject* MakeProbePopup(Platform::RectTransform& parent)
{
    Platform::SceneObject& above = *parent.GetSceneObject();
    Platform::SceneObject* object = above.GetScene().CreateObject("ProbePopup", &above.GetTransform());
    // Left inactive so that the later check on ActiveSelf proves that opening the popup woke it.
    object->SetActive(false);
    object->AddComponent<Platform::RectTransform>()->Stretch();
    object->AddComponent<Platform::Canvas>()->SetOverrideSorting(true);
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* popup = object->AddComponent<ProbePopup>();
    popup->SetCanvasGroup(group);
    return popup;
}

TEST_F(TablesTest, EveryPopupOfTheTableOpensAndATestOnlyKindIsOneRow)
{
    std::vector<PopupKind> table(PopupKinds().begin(), PopupKinds().end());
    // The number must be free in the game's table, since kinds are told apart by it. The last
    // field is null: this row brings no example, yet ShowExample is called for it like the others.
    table.push_back({static_cast<PopAbleType>(90), "ProbePopup", MakeProbePopup, nullptr});

    Velmora::PopupManager& popups = *GameMaster::PopupManager();
    auto* root = Shell->GetTransform().Find("Popups")->GetSceneObject()->GetComponent<Platform::RectTransform>();
    ASSERT_NE(root, nullptr);
    int opened = 0;
    for (const PopupKind& row : table) {
        SCOPED_TRACE(std::string(row.Name));
        // A row without a builder has nothing to open and is not counted, in step with the count
        // of built rows after the loop.
        if (!row.Build)
            continue;
        // The game's own kinds are registered by the shell from the same rows; the test's is not.
        if (!popups.IsRegistered(row.Kind)) {
            ASSERT_NE(SpawnPopup(row, *root), nullptr);
        }
        ShowExample(row);
        // 40 frames of 0.05 are two seconds of game time, for the popup to finish opening or to
        // close itself.
        RunFrames(40, 0.05);
        // Offline there is no mailbox to list and no guild to show, edit, price or manage: these
        // open and close themselves again.
        const bool closesOffline = row.Kind == PopAbleType::Mailbox || row.Kind == PopAbleType::GuildPopup
            || row.Kind == PopAbleType::GuildMembersPopup || row.Kind == PopAbleType::GuildChangeCreate
            || row.Kind == PopAbleType::GuildLeaderAutoInvitePopup;
        if (closesOffline) {
            EXPECT_FALSE(popups.IsOpened(row.Kind));
            // Counted although it is closed by now, because the total covers every row that has a
            // builder.
            ++opened;
            continue;
        }
        // Must stop the test on failure: the next line reads through the current popup.
        ASSERT_TRUE(popups.IsOpened(row.Kind));
        EXPECT_EQ(popups.CurrentPopup()->PopupType, row.Kind);
        EXPECT_TRUE(root->GetTransform()->Find(row.Name)->GetSceneObject()->ActiveSelf()) << "its object wakes";
        // Everything is closed and given two more seconds, so the next row starts with no popup
        // open.
        popups.HideAll(nullptr);
        RunFrames(40, 0.05);
        EXPECT_FALSE(popups.IsAnythingOpened());
        ++opened;
    }
    const auto built = std::count_if(
        PopupKinds().begin(), PopupKinds().end(), [](const PopupKind& row) { return row.Build != nullptr; });
    EXPECT_EQ(opened, built + 1) << "every built popup of the game's table and the test's";
}

TEST_F(TablesTest, ThePopupCommandOpensAKindByNameAndListsTheBuiltOnes)
{
    // A kind the start-up builds no popup for, read from the table (it shrinks as screens arrive).
    const auto unbuilt = std::find_if(
        PopupKinds().begin(), PopupKinds().end(), [](const PopupKind& row) { return row.Build == nullptr; });
    ASSERT_NE(unbuilt, PopupKinds().end()) << "every kind has a screen: the test needs another unbuilt probe";
    const std::string unbuiltName(unbuilt->Name);
    // The last two lines are the failures behind the 2: a known kind without a builder, and a name
    // no kind has. "state" comes before them, while the privacy popup is open.
    EXPECT_EQ(
        Run("popup list\npopup PrivacyPolicyPopup\nadvance 2\nstate\npopup " + unbuiltName + "\npopup Nothing\n"), 2);
    // The expected line is put together from the rows, in table order, so it follows the table as
    // builders are added.
    std::string list = "popup list";
    for (const PopupKind& row : PopupKinds())
        if (row.Build)
            list += " " + std::string(row.Name);
    EXPECT_NE(Out.str().find(list + "\n"), std::string::npos) << Out.str();
    // Keeps the check above from passing on a bare "popup list" if no row had a builder.
    EXPECT_NE(list.find(" ConfirmPopup"), std::string::npos) << list;
    // The bracket right after the name shows that this popup is the only one open.
    EXPECT_NE(Out.str().find(R"("popups":["PrivacyPolicyPopup"])"), std::string::npos) << Out.str();
    EXPECT_NE(Err.str().find("error: popup: the popup " + unbuiltName + " is not built"), std::string::npos)
        << Err.str();
    EXPECT_NE(Err.str().find("error: popup: there is no popup kind Nothing"), std::string::npos) << Err.str();
    // Name to number and back must agree for each row, since scripts give names and the manager
    // works with kinds.
    for (const PopupKind& row : PopupKinds()) {
        EXPECT_EQ(PopAbleTypeFromName(row.Name), row.Kind) << row.Name;
        EXPECT_EQ(ToString(row.Kind), row.Name);
    }
    EXPECT_EQ(PopAbleTypeFromName("PrivacyPolicyPopup"), PopAbleType::PrivacyPolicyPopup) << "the last kind";
    // Every row of the kinds table is a popup kind, each under a number of its own (the popup
    // manager and the stored level locks key the kinds by number; the enum would take a repeat).
#define VELMORA_COUNT_ROW(kind, number, builder, example) +1
    // Each row expands to "+1", so three rows would give 0 +1 +1 +1 = 3, worked out at compile
    // time.
    constexpr std::size_t rows = 0 VELMORA_POPUP_KINDS(VELMORA_COUNT_ROW);
#undef VELMORA_COUNT_ROW
    EXPECT_EQ(PopupKinds().size(), rows);
    std::set<int> numbers;
    for (const PopupKind& row : PopupKinds())
        EXPECT_TRUE(numbers.insert(static_cast<int>(row.Kind)).second) << row.Name << " repeats a number";
}

} // namespace
} // namespace Velmora
