/*
 * Reads and writes the player's settings for script commands. Two settings objects are involved:
 * the client's, which comes from GameMaster and is absent when no game runs, and the game logic's,
 * reached through GameManager. The on/off settings sit in one table that the listing walks to read
 * and the setter walks to write, while notation, top bar and language have branches of their own.
 * An empty optional means success, a text says why a command failed.
 */
#include "client/shell/SettingsCommands.hpp"

#include <charconv>

#include "client/services/Language.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/settings/LanguagePopup.hpp"
#include "client/ui/settings/SettingsPanel.hpp"
#include "engine/data/CurrencyNotation.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"

namespace Velmora::SettingsCommands {
namespace {

using QuorlinLogic::GameManager;

// A switch of the panel: its name, how it is read and how it is written (as its component does).
struct Switch {
    const char* Name;
    // Both functions get the client's settings; rows whose value lives in the game logic's
    // settings ignore that argument.
    bool (*Read)(Velmora::Settings&);
    void (*Write)(Velmora::Settings&, bool);
};

// The rows' order is the order in the printed line. The lambdas capture nothing, as they must
// convert to plain function pointers. A new row works in both commands at once, but its name also
// has to be added to the usage text in Setting.
const Switch SWITCHES[] = {
    {"eventlog", [](Velmora::Settings&) { return GameManager::Settings().AreEventLogNotificationsEnabled(); },
        [](Velmora::Settings&, bool on) { GameManager::Settings().SetAreEventLogNotificationsEnabled(on); }},
    {"sound", [](Velmora::Settings& s) { return s.IsSoundEnabled(); },
        [](Velmora::Settings& s, bool on) { s.SetIsSoundEnabled(on); }},
    {"music", [](Velmora::Settings& s) { return s.IsMusicEnabled(); },
        [](Velmora::Settings& s, bool on) { s.SetIsMusicEnabled(on); }},
    {"autocollect", [](Velmora::Settings&) { return GameManager::Settings().IsAutoCollectIcomeModifierEnabled(); },
        [](Velmora::Settings&, bool on) { GameManager::Settings().SetIsAutoCollectIcomeModifierEnabled(on); }},
    {"autoinvite", [](Velmora::Settings&) { return GameManager::Settings().IsAutoGuildInviteEnabled(); },
        [](Velmora::Settings&, bool on) { GameManager::Settings().SetIsAutoGuildInviteEnabled(on); }},
    {"researchnews", [](Velmora::Settings& s) { return s.AreAutoresearchNotificationsEnabled(); },
        [](Velmora::Settings& s, bool on) { s.SetAreAutoresearchNotificationsEnabled(on); }},
    {"lowbattery", [](Velmora::Settings& s) { return s.IsLowBatteryUsageEnabled(); },
        [](Velmora::Settings& s, bool on) {
            // SwitchBatteryUsage takes no target state, so it is called only when the current one
            // differs. With the setting already on, "lowbattery on" does nothing.
            if (s.IsLowBatteryUsageEnabled() != on)
                SwitchBatteryUsage();
        }},
    {"clouds", [](Velmora::Settings& s) { return s.AreCloudsEnabled(); },
        [](Velmora::Settings&, bool on) { CloudsSetting::Apply(on); }},
};

// A stored value other than Scientific is shown as metric.
std::string Notation()
{
    return GameManager::Settings().GetCurrencyNotation() == static_cast<int>(Harrowby::CurrencyNotation::Scientific)
        ? "scientific"
        : "metric";
}

} // namespace

std::optional<std::string> Settings(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: settings";
    // Inside this namespace plain Settings names this function, so the class has to be written
    // with its qualifier.
    Velmora::Settings* settings = GameMaster::Settings();
    if (!settings)
        return "no game is running";
    std::string line = "settings notation=" + Notation();
    for (const Switch& entry : SWITCHES)
        line += std::string(" ") + entry.Name + "=" + (entry.Read(*settings) ? "on" : "off");
    char offset[32];
    // to_chars writes no terminating zero, so the returned end bounds the text. If the conversion
    // fails, the value is left empty.
    const auto [end, error] = std::to_chars(offset, offset + sizeof offset, settings->TopBarPosition());
    line += " topbar=" + std::string(offset, error == std::errc() ? end : offset);
    line += " language=" + LanguageChoosePopupBehaviour::ShownLanguage();
    print(line);
    return std::nullopt;
}

std::optional<std::string> Setting(const std::vector<std::string>& words)
{
    const std::string usage = "usage: setting NAME VALUE (notation metric|scientific; eventlog, sound, music, "
                              "autocollect, autoinvite, researchnews, lowbattery, clouds on|off; topbar -100 to 0; "
                              "language CODE)";
    Velmora::Settings* settings = GameMaster::Settings();
    if (words.size() != 3)
        return usage;
    // Checked after the word count, so a malformed command gets the usage line even when no game
    // runs.
    if (!settings)
        return "no game is running";
    const std::string& name = words[1];
    const std::string& value = words[2];
    if (name == "notation") {
        if (value != "metric" && value != "scientific")
            return usage;
        GameManager::Settings().SetCurrencyNotation(static_cast<int>(
            value == "metric" ? Harrowby::CurrencyNotation::Metric : Harrowby::CurrencyNotation::Scientific));
        return std::nullopt;
    }
    if (name == "topbar") {
        double offset = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), offset);
        // The whole word must be a number: for "-5x" parsing stops before the x and the value is
        // refused. The range test is negated as a whole so that "nan", which from_chars accepts,
        // fails it too.
        if (error != std::errc() || end != value.data() + value.size() || !(offset >= -100.0 && offset <= 0.0))
            return "the top bar offset is a number from -100 to 0";
        // Adding zero turns a negative zero into a plain one: "-0" passes the range test and would
        // otherwise be listed as "topbar=-0".
        AdjustTopBarPositionSettingBehaviour::Apply(static_cast<float>(offset) + 0.0f);
        return std::nullopt;
    }
    if (name == "language") {
        if (!LanguageChoosePopupBehaviour::Choose(value))
            return "the language " + value + " is not one of the packaged languages";
        return std::nullopt;
    }
    // The value is checked only once a name matches, so "setting sound loud" answers the usage
    // line and "setting foo on" says that there is no such setting.
    for (const Switch& entry : SWITCHES) {
        if (name != entry.Name)
            continue;
        if (value != "on" && value != "off")
            return usage;
        entry.Write(*settings, value == "on");
        return std::nullopt;
    }
    return "there is no setting " + name;
}

std::optional<std::string> CloudLoad(const std::vector<std::string>& words)
{
    if (words.size() != 1)
        return "usage: cloud-load";
    // Success below means only that the load was asked for, not that a save was loaded.
    CloudSaveSettingBehaviour::Load(true);
    return std::nullopt;
}

} // namespace Velmora::SettingsCommands
