#pragma once
// The look of one hell mine kind (green 0, ice 1, fire 2, yellow 3): the ground, dug ground and
// stone pictures of the field, the window's pictures, the background tint, the crystal's icon and
// the mine's name key. The ground and dug-ground pictures of a slot are drawn at random from their
// lists; the draws come from one seeded source of the process, so a picture of the game in a given
// state is the same on every run (and a test can seed it).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Sprite.hpp"

namespace Velmora {

struct MineLook {
    std::vector<Platform::SpriteRef> RegularSlots; // undug ground, one drawn per full set-up
    std::vector<Platform::SpriteRef> MashedGroundSlots; // dug ground, one drawn per redraw
    std::vector<Platform::SpriteRef> SmallElements; // small stone with 1, 2 or 3 crystals
    std::vector<Platform::SpriteRef> MediumElements;
    std::vector<Platform::SpriteRef> HugeElements;
    Platform::SpriteRef SmallStone, MediumStone, LargeStone; // no crystals left
    Platform::SpriteRef WindowBackground, WindowGraphics, WindowBorder;
    Platform::SpriteRef DownstairsSlot; // the uncovered way down
    Platform::SpriteRef EmptySlot; // the overlay of an undug slot, the background of an inactive one
    Platform::SpriteRef Header;
    Platform::SpriteRef SocialBar;
    Platform::Color BackgroundColor;
    Platform::SpriteRef ElementGraphics; // this mine's crystal
    std::string MineNameLanguageDictionaryKey;

    // The look of that mine kind; an unknown kind gets the green mine's.
    static const MineLook& Of(int mineType);
    // Puts the field's pictures (client/resources/sprites/mine_*.svg) in the sprite catalogue; the
    // builders run it before they name one.
    static void RegisterSprites();
    // The source of every random picture of the field; reseeding restarts its sequence.
    static std::mt19937& Random();
    static void SeedRandom(std::uint32_t seed);

    Platform::SpriteRef GetMashedSlot() const;
    Platform::SpriteRef GetBasicGround() const;
    const Platform::SpriteRef& GetEmptySlot() const { return EmptySlot; }
    const Platform::SpriteRef& GetDownstairsSlot() const { return DownstairsSlot; }
    const Platform::SpriteRef& GetElementSprite() const { return ElementGraphics; }
    Platform::Color GetBackgroundColor() const { return BackgroundColor; }
    const std::string& GetMineNameKey() const { return MineNameLanguageDictionaryKey; }
    // 0 a dug ground, 1 to 3 the bare stones, any other id that entry of RegularSlots (the empty
    // overlay when the list has no such entry).
    Platform::SpriteRef GetObjectSpriteById(int id) const;
    // The stone of that type (1 small, 2 medium, 3 large) with that many crystals; with none the
    // bare stone (GetObjectSpriteById); another type gives the empty overlay.
    Platform::SpriteRef GetObjectSprite(int stoneTypeId, int numberOfElements) const;
};

// The crystals drawn on a stone of that type with that many hits left (0 for a ground slot).
int CrystalsOnStone(int stoneType, int digsLeft);

} // namespace Velmora
