/*
 * Holds the fixed table of benchmark goals and answers two questions about it: the whole list, and
 * the line that belongs to one reported result. The goals are built at compile time by Under,
 * AtMost and NoGoal from the header, so each line carries a time limit already turned into
 * seconds, a counter limit, or no limit at all. Targets hands out a view of the table and
 * FindTarget a pointer into it; neither copies a line or changes one. No judging happens here:
 * comparing a measured figure with its goal is left to the caller.
 */
#include "Targets.hpp"

#include <iterator>

namespace VelmoraBench {
namespace {

// One line per benchmark: its name, its goal and what it measures. A new benchmark adds its line
// here, and tools/bench.sh prints it in the table of docs/PERFORMANCE.md.
constexpr Target TARGETS[] = {
    {"BM_GatedFrame", NoGoal(), "`GameManager::Update` when no tick is due"},
    {"BM_ProcessedTick", Under(5, "us"),
        "one processed tick in the mid-game, steady state, every manager live (the 30 s save apart)"},
    {"BM_ProcessedTickNpcWatch", Under(5, "us"), "the same once the multipliers ran out (the NPC offer watch looks)"},
    {"BM_ProcessedTickWithSocialBonuses", Under(5, "us"), "the same with blessings and guild skills feeding income"},
    {"BM_Tap", NoGoal(), "`Pocket::Click`"},
    {"BM_MaxModePriceAtTheCap", NoGoal(), "`IncomeObject::GetCurrentCost` in Max mode at the 200-object cap"},
    {"BM_FormatCurrency", NoGoal(), "`StringFormat::FormatCurrency` (0-4 metric, 5 past the suffixes, 6 scientific)"},
    {"BM_OfflineIncome10Hours", Under(0.1, "ms"), "`PassiveIncomeInformation::Calculate` for 10 hours away"},
    {"BM_MiniGameRunnerFrame", Under(2, "ms"),
        "an infinite runner frame mid-round at 720 by 1280: the fixed step, the movers, the layout and the draw"},
    {"BM_MiniGameFlappyFrame", Under(2, "ms"),
        "a flappy flight frame mid-round at 720 by 1280: the fixed step, the movers, the layout and the draw"},
    {"BM_BigBangPanelFrame", Under(1, "us"),
        "a frame's own work of the open big bang panel (the video button every 2 s, the cooldown on whole seconds)"},
    {"BM_BigBangPanelVideoButton", NoGoal(), "the big bang panel's video button looked at (every 2 s)"},
    {"BM_SaveGame", Under(2, "ms"), "`GameManager::SaveGame(true)` of the mid-game into the in-memory store"},
    {"BM_SaveGameSerializeOnly", NoGoal(), "the mid-game save record's serialisation alone"},
    {"BM_LoadGame", Under(10, "ms"), "the mid-game save parsed, every manager initialised, the clean data merged"},
    {"BM_LateGameSave", Under(0.6, "ms"),
        "`GameManager::SaveGame(true)` of the late-game save (a week of automatic play) into the in-memory store"},
    {"BM_LateGameSaveSerializeOnly", NoGoal(), "the late-game save record's serialisation alone"},
    {"BM_LateGameLoad", Under(1.5, "ms"),
        "`SaveLoader::LoadGiven` of the late-game save: read with its report, every manager initialised"},
    {"BM_SerializeSave", NoGoal(), "the JSON serializer writing the mid-game save"},
    {"BM_ParseSave", NoGoal(), "the JSON serializer reading the mid-game save"},
    {"BM_ParseSaveDocumentOnly", NoGoal(), "the mid-game save's JSON document alone"},
    {"BM_RapidJson_ParseWalk_FullPrecision", NoGoal(), "library comparison: RapidJSON, full-precision numbers"},
    {"BM_RapidJson_ParseWalk_Default", NoGoal(), "library comparison: RapidJSON, default numbers"},
    {"BM_RapidJson_Write", NoGoal(), "library comparison: RapidJSON writer"},
    {"BM_Nlohmann_ParseWalk", NoGoal(), "library comparison: nlohmann::json"},
    {"BM_Nlohmann_Write", NoGoal(), "library comparison: nlohmann::json writer"},
    {"BM_Simdjson_ParseWalk", NoGoal(), "library comparison: simdjson"},
    {"BM_KeyValueStore_Write300KB", NoGoal(), "one durable 300 KB write of the SQLite device store"},
    {"BM_KeyValueStore_WriteSmallSetting", NoGoal(), "one durable small write of the SQLite device store"},
    {"BM_KeyValueStore_Read300KB", NoGoal(), "one 300 KB read of the SQLite device store"},
    {"BM_HeadlessDay/100000", Under(10, "s"), "24 h of the headless client at 0.1 s frames, unpaced (432 000 ticks)"},
    {"BM_HeadlessDay/100100", NoGoal(), "the same with 0.1001 s frames: every frame a tick"},
    {"BM_AutoPlayDay", Under(1.5, "s"), "24 h of automatic play on a data folder (SQLite store), as --autoplay 24"},
    {"BM_AutoPlayWeek", Under(10, "s"), "a week of automatic play, the same way"},
    {"BM_StandInSwitchesPerFrame", AtMost(0, "switches_per_frame"),
        "context switches per frame from the service stand-ins, steady state, the whole game live"},
    {"BM_OffscreenStartUp/warm", Under(0.8, "s"), "`velmora --offscreen` from its start to its first frame"},
    {"BM_OffscreenStartUp/cold", Under(1.5, "s"), "the same with an empty raster cache"},
    {"BM_BuildExchangeSixParameters", Under(20, "us"), "`NetworkManager::CreateRequest` of a GET with six parameters"},
    {"BM_BuildExchangeWith200KBSave", Under(1, "ms"), "the same for a POST carrying a 200 KB save"},
    {"BM_ParseAndRefresh100KBEnvelope", Under(2, "ms"), "`NetworkManager::Parse` of a 109 KB envelope"},
    {"BM_LoopbackRoundTrip", Under(2, "ms"), "one GET to the loopback test server and back (wall time)"},
    {"BM_DatabaseWindowOf100", Under(5, "ms", "real"), "a 100-line window of the realtime database stand-in"},
    {"BM_CraftLogFirstDelivery100", Under(5, "ms", "real"), "the guild craft log's first 100 lines"},
    {"BM_DatabasePushEcho", NoGoal(), "one child written and its child-added answer run"},
    {"BM_ApplyEventsEnvelope20", Under(0.5, "ms"), "an envelope with the calendar and progress of 20 events"},
    {"BM_GetQuests20x10", Under(50, "us"), "`NewEvents::GetQuests` over 20 quest events of 10 quests"},
    {"BM_AchievementStep", Under(5, "us"), "`AchievementsManager::Update` over the 18 packaged achievements"},
    {"BM_DailyChecks", NoGoal(), "`DailyTasks::Update` and the two badge questions"},
    {"BM_PartyScreenFrame", Under(20, "us"), "the guild party screen's per-frame reads"},
    {"BM_SoftwareRender500Elements", Under(12, "ms"), "a 500-element frame drawn anew by SDL's software renderer"},
    {"BM_IncomePanelFrame/1", Under(1, "ms"),
        "a frame with the income objects screen open over the mid-game: six slots moving, layout and draw list"},
    {"BM_IncomePanelFrame/0", NoGoal(), "the same frame with the screen closed (what the rest of the game costs)"},
    {"BM_ResearchListScrollFrame", Under(1, "ms"),
        "a frame of the research screen over the mid-game while its list of every research scrolls, rows recycled "
        "as they leave and enter: the cells' updates, the tick, the layout and the draw list; `allocs` per frame"},
    {"BM_UiLayoutUnchanged", Under(1, "ms"), "the layout phase of the 500-element screen when nothing changed"},
    {"BM_UiLayoutEverythingMoved", Under(1, "ms"), "every rectangle laid out again and a new draw list"},
    {"BM_UiUnchangedLabels", NoGoal(), "every label given the text it shows, then the layout"},
    {"BM_UiOneLabelChanged", NoGoal(), "one label's text changes"},
    {"BM_MixedScriptLabelFirstLayout", Under(0.2, "ms"),
        "a new 40-character label in eight scripts laid out with the real fonts (shaped runs measured anew)"},
    {"BM_MixedScriptLabelUnchanged", AtMost(0, "font_calls"), "the same label unchanged: no question to the fonts"},
    {"BM_KitPopupWith50RowsOpens", Under(8, "ms"),
        "a kit popup with a 50-row list built, laid out and drawn the first time (software, 720x1280); "
        "`redraws` counts frames drawn again while it stays open unchanged (0, else it fails)"},
    {"BM_InventoryWith200ItemsOpens", Under(10, "ms"),
        "the inventory panel of 200 items built, set up, laid out and drawn the first time (software, 720x1280)"},
    {"BM_InventoryScrollFrame", AtMost(0, "allocs"), "a frame of the open 200-item inventory while its grid scrolls"},
    {"BM_MainScreenSteadyFrame", Under(1, "ms"),
        "the main screen's frame over the mid-game with the income ticking: the tick, the bars, the layout and the "
        "draw list (no drawing); `allocs` per frame"},
    {"BM_MainScreenTap", NoGoal(),
        "a tap on the world: the pocket's click, its label and its flight; `allocs` per tap"},
    {"BM_ThirtyFlightsSoftware/1", Under(2, "ms"),
        "a frame with 30 icons in flight over the main screen and its world, drawn by the software renderer at "
        "720x1280"},
    {"BM_ThirtyFlightsSoftware/0", NoGoal(), "the same over the bars alone, without the world"},
    {"BM_ThirtyFlightsSoftwareWholeFrames/1", NoGoal(),
        "the 30 flights over the world with every changed frame drawn whole (no partial redraw), to compare"},
    {"BM_ThirtyFlightsSoftwareWholeFrames/0", NoGoal(), "the same over the bars alone"},
};

} // namespace

// The span points straight at the table, which has static storage, so it stays valid for the whole
// run and callers may keep it or the addresses of its lines. The lines come in the order they are
// written above, so moving a line changes the order in which a caller walking the span meets the
// benchmarks. The names and descriptions are views of string literals and live as long.
std::span<const Target> Targets()
{
    // The span takes its length from the array type, so a new line in the table is counted without
    // a number to update here.
    return TARGETS;
}

// Looks a result up in two passes over the table, by the full name first and by the function name
// once that has found nothing. With "BM_HeadlessDay/100100" and "BM_HeadlessDay" the first pass
// already returns the line with the argument. With "BM_AutoPlayDay/iterations:1/manual_time" and
// "BM_AutoPlayDay", as Google Benchmark names a run with fixed iterations and manual time, the
// first pass fails and the second finds the line. The result points into the table and must not be
// deleted.
const Target* FindTarget(std::string_view name, std::string_view functionName)
{
    // The whole table is searched by full name before the function name is tried at all. Were both
    // tests made in one loop, a line without arguments standing earlier would win over the line
    // written for these very arguments, and the result would be held to the wrong goal. Names are
    // compared whole and with their case, and the first equal line wins, so a second line with the
    // same name would not be returned.
    for (const Target& target : TARGETS)
        if (target.Benchmark == name)
            return &target;
    // Only a line whose name equals the function name can match here. An argument without its own
    // line therefore stays without one when the table lists the benchmark by arguments alone:
    // "BM_HeadlessDay/50000" with function name "BM_HeadlessDay" equals neither of the
    // BM_HeadlessDay lines and falls through.
    for (const Target& target : TARGETS)
        if (target.Benchmark == functionName)
            return &target;
    // Null is an ordinary answer, for a benchmark without a line, so callers must test it before
    // reading Bound or What.
    return nullptr;
}

} // namespace VelmoraBench
