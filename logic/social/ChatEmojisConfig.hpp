#pragma once
// The chat's emoji list, an editor-made asset (packaged as config/chat_emojis.json and registered
// in the ConfigurationStore at start-up): each emoji's id, the rich-text sprite tag that replaces
// its shortcut in chat texts, the shortcut the player types, whether it must be unlocked, and a
// price figure. Unlocked ids live in the logic settings under "emojis".
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct ChatEmojisConfig {
    struct Emoji {
        int Id = 0;
        std::string String; // the sprite tag, "<sprite index=X>"
        std::string Shortcut;
        bool IsLocked = false;
        double Price = 0;

        HARROWBY_JSON_FIELDS(Id, String, Shortcut, IsLocked, Price);

        // Not locked, or its id stands in the settings' unlocked list.
        bool IsUnlocked() const;
        // Adds the id to the settings' unlocked list (stored under "emojis") when not unlocked yet.
        void Unlock() const;
    };

    std::optional<std::vector<Emoji>> Emojis;

    HARROWBY_JSON_FIELDS(Emojis);

    // The text with every shortcut replaced by its sprite tag, emoji by emoji in list order
    // (ordinal, case-sensitive; earlier replacements are seen by later emojis). An emoji without a
    // shortcut is skipped with the error "Emoji with id {0} have no shortcut defined!".
    std::string ParseEmojis(const std::string& text) const;
    // The same on a text already escaped for rich text (EscapeRichText): each shortcut is looked
    // for in its escaped form, so the sprite tags are the only markup of the result.
    std::string ParseEscapedEmojis(const std::string& escapedText) const;
    // The editor's command: appends an entry with the first id from 1 that no entry holds (the
    // first gap of a list sorted by id, else the count + 1) and the tag "<sprite index=ID>".
    void Add();
};

} // namespace QuorlinLogic
