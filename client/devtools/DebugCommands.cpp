/*
 * Turns the words of a script's debug line into calls on the single DebugOptions instance and on
 * DebugPanel. Answers meant to be read go out through print, while the return value carries an
 * error or refusal text, so an empty optional means success. Leave to change anything is checked
 * inside DebugOptions::Set and Run, not here; list and get read without that check.
 */
#include "client/devtools/DebugCommands.hpp"

#include "client/devtools/DebugOptions.hpp"
#include "client/devtools/DebugPanel.hpp"

namespace Velmora::DebugCommands {

std::optional<std::string> Debug(
    const std::vector<std::string>& words, const std::function<void(const std::string&)>& print)
{
    DebugOptions& options = DebugOptions::Instance();
    const std::string usage = "usage: debug list|panel [off]|set FIELD VALUE|get FIELD|COMMAND";
    if (words.size() < 2)
        return usage;
    const std::string& verb = words[1];
    if (verb == "list" && words.size() == 2) {
        std::string values = "debug values";
        for (const DebugOptions::Field& field : DebugOptions::Fields())
            values += " " + std::string(field.Name) + "=" + field.Get(options);
        std::string commands = "debug commands";
        for (const DebugOptions::Command& command : DebugOptions::Commands())
            commands += " " + std::string(command.Name);
        print(values);
        print(commands);
        return std::nullopt;
    }
    if (verb == "panel" && (words.size() == 2 || (words.size() == 3 && words[2] == "off"))) {
        if (words.size() == 3)
            DebugPanel::Hide();
        else if (!DebugPanel::Show())
            return "no screen to show the debug panel on";
        return std::nullopt;
    }
    if (verb == "set" && words.size() == 4) {
        std::string answer = options.Set(words[2], words[3]);
        // Set reports success as an empty string, which becomes the empty optional this function's
        // callers expect.
        return answer.empty() ? std::nullopt : std::optional<std::string>(std::move(answer));
    }
    if (verb == "get" && words.size() == 3) {
        std::optional<std::string> value = options.Get(words[2]);
        if (!value)
            return "there is no debug value " + words[2];
        print("debug " + words[2] + " " + *value);
        return std::nullopt;
    }
    if (words.size() != 2)
        return usage;
    // Any other two-word line ends here, so a bare "debug set" is looked up as a command named
    // "set" and gets the unknown-command answer, not the usage.
    std::string answer = options.Run(verb);
    return answer.empty() ? std::nullopt : std::optional<std::string>(std::move(answer));
}

} // namespace Velmora::DebugCommands
