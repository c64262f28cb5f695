/*
 * Gives each inline icon a fixed 32-bit number, running without a gap from 1 to 31.
 */
#pragma once
// The inline text icon of an item template; the client turns it into a sprite tag.
#include <cstdint>

namespace QuorlinLogic {

enum class TextIcon : std::int32_t {
    // The numbering starts at 1, so a zero-initialised TextIcon equals none of these names, not
    // even Unknown; a holder that wants Unknown as its default has to set it explicitly.
    Unknown = 1,
    Jule = 2,
    Watt = 3,
    Premium = 4,
    Video = 5,
    Clock = 6,
    Experience = 7,
    CheckEmpty = 8,
    CheckChecked = 9,
    GuildCoin = 10,
    SpeedTicket = 11,
    Bless = 12,
    ExpBoost = 13,
    VideoTicket = 14,
    EventSpinFlower = 15,
    EventSpinToken = 16,
    EventDarkCardCollectableMaterial = 17,
    EventDarkCardToken = 18,
    EventCraftBlacksmithCollectableMineral = 19,
    EventCraftBlacksmithCollectableEssence = 20,
    EventCraftBlacksmithCollectableOre = 21,
    EventCraftBlacksmithToken = 22,
    EventAlchemistCollectableRoot = 23,
    EventAlchemistCollectableEssence = 24,
    EventAlchemistCollectableHerb = 25,
    EventAlchemistCollectableFlower = 26,
    EventAlchemistToken = 27,
    EventFlappyToken = 28,
    EventFlappyCollectable = 29,
    EventEasterEggToken = 30,
    EventEasterEggCollectable = 31,
};

} // namespace QuorlinLogic
