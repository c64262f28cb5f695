/*
 * Replaces emoji shortcuts in chat texts by their sprite tags and keeps track of which locked
 * emojis the player has unlocked. Both parsers walk the list in order and feed the result of one
 * emoji into the next, so the order of the list can change the outcome.
 */
#include "logic/social/ChatEmojisConfig.hpp"

#include <algorithm>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Settings.hpp"
#include "platform/ui/RichText.hpp"

namespace QuorlinLogic {

bool ChatEmojisConfig::Emoji::IsUnlocked() const
{
    if (!IsLocked)
        return true;
    const std::vector<int> unlocked = GameManager::Settings().Emojis();
    return std::find(unlocked.begin(), unlocked.end(), Id) != unlocked.end();
}

// An emoji that is not locked, or is already in the list, is not stored, so this adds no duplicate
// ids.
void ChatEmojisConfig::Emoji::Unlock() const
{
    if (!IsUnlocked())
        GameManager::Settings().AddEmoji(Id);
}

namespace {

// The search goes on behind each match in the source text, so a replacement that contains the
// shortcut is not replaced again. The searched text must not be empty: it would match at the same
// place forever.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    std::string replaced;
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        replaced.append(text, from, at - from);
        replaced += with;
        from = at + what.size();
    }
    replaced.append(text, from, std::string::npos);
    return replaced;
}

} // namespace

std::string ChatEmojisConfig::ParseEscapedEmojis(const std::string& escapedText) const
{
    if (escapedText.empty() || !Emojis)
        return escapedText;
    std::string parsed = escapedText;
    for (const Emoji& emoji : *Emojis)
        if (!emoji.Shortcut.empty())
            parsed = ReplaceAll(std::move(parsed), Platform::EscapeRichText(emoji.Shortcut), emoji.String);
    return parsed;
}

std::string ChatEmojisConfig::ParseEmojis(const std::string& text) const
{
    if (text.empty() || !Emojis)
        return text;
    std::string parsed = text;
    for (const Emoji& emoji : *Emojis) {
        if (emoji.Shortcut.empty()) {
            LogicLog::Error("Emoji with id " + std::to_string(emoji.Id) + " have no shortcut defined!");
            continue;
        }
        // With the shortcut ":)" the text "a:)b" is built as "a", the tag, then the rest from
        // index 3, "b".
        std::string replaced;
        std::size_t from = 0;
        for (std::size_t at = parsed.find(emoji.Shortcut); at != std::string::npos;
             at = parsed.find(emoji.Shortcut, from)) {
            replaced.append(parsed, from, at - from);
            replaced += emoji.String;
            from = at + emoji.Shortcut.size();
        }
        replaced.append(parsed, from, std::string::npos);
        parsed = std::move(replaced);
    }
    return parsed;
}

void ChatEmojisConfig::Add()
{
    if (!Emojis)
        Emojis.emplace();
    // The first id from 1 that no entry holds: on a list sorted by id that is the first gap, else
    // the count + 1; on an unsorted one it never repeats an id.
    int id = 1;
    while (std::any_of(Emojis->begin(), Emojis->end(), [id](const Emoji& emoji) { return emoji.Id == id; }))
        ++id;
    // Shortcut stays empty here, so both parsers pass over the new entry until it is given one.
    Emoji entry;
    entry.Id = id;
    entry.String = "<sprite index=" + std::to_string(id) + ">";
    Emojis->push_back(std::move(entry));
}

} // namespace QuorlinLogic
