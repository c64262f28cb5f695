#pragma once
// Why an operation would not happen now, as a value. An operation's checks live in one function
// that answers none (allowed) or the refusal; the operation shows the refusal when it is asked to
// happen anyway, and a screen asks the same function to grey out or explain its button. Asking
// never shows an alert, and the refusal's own line is written only by `Show` (a check may still
// report broken game data, as it always did).
#include <optional>
#include <string>
#include <vector>

namespace QuorlinLogic {

struct Refusal {
    enum class LineLevel { None, Info, Warning, Error };

    // The alert the operation shows: a localisation key with its format arguments, or a literal
    // text when `IsUntranslated`. Empty: the operation refuses without an alert.
    std::string AlertKey;
    std::vector<std::string> Arguments;
    bool IsUntranslated = false;
    // The log line the operation writes when it refuses (none at `LineLevel::None`).
    LineLevel Level = LineLevel::None;
    std::string LogLine;

    // A refusal that shows the alert of `key` with its arguments.
    static Refusal Alert(std::string key, std::vector<std::string> arguments = {});
    // A refusal that shows a literal text (a server text, a countdown).
    static Refusal Text(std::string text);
    // A refusal that writes an info, warning or error line and shows no alert.
    static Refusal Info(std::string line);
    static Refusal Warning(std::string line);
    static Refusal Error(std::string line);
    // A refusal that says nothing: the operation answers false and that is all.
    static Refusal Silent() { return {}; }
    // "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN", the refusal of every online operation while the
    // backend is not logged in.
    static Refusal NotLoggedIn();

    bool HasAlert() const { return !AlertKey.empty() || IsUntranslated; }
    // Writes the line (if any), then shows the alert (if any).
    void Show() const;

    bool operator==(const Refusal&) const = default;
};

// None when the operation may happen, else why not.
using Refused = std::optional<Refusal>;

// Shows the refusal when there is one; answers whether there was (for `if (Refuse(...)) return`).
bool Refuse(const Refused& refusal);

// Shows the not-logged-in alert.
void NotLoggedInAlert();

} // namespace QuorlinLogic
