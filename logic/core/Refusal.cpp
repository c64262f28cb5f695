/*
 * Builds refusals and carries them out. The factories only fill in a value, so a check can create
 * one without any effect on the screen or the log; the effect comes when Show is called, directly
 * or through Refuse.
 */
#include "logic/core/Refusal.hpp"

#include <utility>

#include "logic/core/ClientServices.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

Refusal Refusal::Alert(std::string key, std::vector<std::string> arguments)
{
    Refusal refusal;
    refusal.AlertKey = std::move(key);
    refusal.Arguments = std::move(arguments);
    return refusal;
}

Refusal Refusal::Text(std::string text)
{
    Refusal refusal;
    refusal.AlertKey = std::move(text);
    refusal.IsUntranslated = true;
    return refusal;
}

namespace {

// Leaves the alert key empty and the text flag unset, which is how Show knows that there is a line
// but no alert.
Refusal Logged(Refusal::LineLevel level, std::string line)
{
    Refusal refusal;
    refusal.Level = level;
    refusal.LogLine = std::move(line);
    return refusal;
}

} // namespace

Refusal Refusal::Info(std::string line)
{
    return Logged(LineLevel::Info, std::move(line));
}

Refusal Refusal::Warning(std::string line)
{
    return Logged(LineLevel::Warning, std::move(line));
}

Refusal Refusal::Error(std::string line)
{
    return Logged(LineLevel::Error, std::move(line));
}

Refusal Refusal::NotLoggedIn()
{
    return Alert("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
}

void Refusal::Show() const
{
    switch (Level) {
    case LineLevel::None:
        break;
    case LineLevel::Info:
        LogicLog::Info(LogLine);
        break;
    case LineLevel::Warning:
        LogicLog::Warning(LogLine);
        break;
    case LineLevel::Error:
        LogicLog::Error(LogLine);
        break;
    }
    // The flag is tested before the key, so a literal text is shown even when it is empty, and its
    // arguments are not used.
    if (IsUntranslated)
        AlertManager::ShowUntranslated(AlertKey);
    else if (!AlertKey.empty())
        AlertManager::Show(AlertKey, Arguments);
}

// A silent refusal also answers true: the caller must stop although nothing was shown.
bool Refuse(const Refused& refusal)
{
    if (!refusal)
        return false;
    refusal->Show();
    return true;
}

void NotLoggedInAlert()
{
    Refusal::NotLoggedIn().Show();
}

} // namespace QuorlinLogic
