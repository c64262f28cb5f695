/*
 * Holds the four mine looks as one table of sprite names and picks the picture for a field slot.
 * Of returns a reference into that table, which lives as long as the process. CrystalsOnStone
 * reduces the hits left on a stone to a count from 0 to 3, the range GetObjectSprite has pictures
 * for. Random grounds come from one generator shared by the four looks, so an added or reordered
 * draw shifts the ones after it.
 */
#include "client/ui/hellmine/MineLook.hpp"

#include <array>

#include "client/ui/kit/Theme.hpp"

namespace Velmora {
namespace {

constexpr std::uint32_t DEFAULT_SEED = 0x4D494E45u;

// The kinds' crystal names in their sprites' names, by mine kind.
constexpr std::array<const char*, 4> KINDS{"green", "ice", "fire", "yellow"};

// The picture with n crystals sits at index n - 1, where GetObjectSprite reads it. The names must
// match those in RegisterSprites exactly: small, 2 crystals and ice give mine_stone_small_2_ice.
std::vector<Platform::SpriteRef> StonesWithCrystals(const char* size, const char* kind)
{
    std::vector<Platform::SpriteRef> sprites;
    for (int crystals = 1; crystals <= 3; ++crystals)
        sprites.emplace_back(std::string("mine_stone_") + size + "_" + std::to_string(crystals) + "_" + kind);
    return sprites;
}

// The kind indexes KINDS without a range check, so it must be 0 to 3.
MineLook Make(int kind, Platform::Color background, const char* nameKey)
{
    const char* crystal = KINDS[static_cast<std::size_t>(kind)];
    MineLook config;
    config.RegularSlots = {"mine_ground_0", "mine_ground_1", "mine_ground_2"};
    config.MashedGroundSlots = {"mine_mashed_0", "mine_mashed_1"};
    config.SmallElements = StonesWithCrystals("small", crystal);
    config.MediumElements = StonesWithCrystals("medium", crystal);
    config.HugeElements = StonesWithCrystals("large", crystal);
    config.SmallStone = "mine_stone_small";
    config.MediumStone = "mine_stone_medium";
    config.LargeStone = "mine_stone_large";
    config.WindowBackground = Theme::BackgroundSprite;
    config.WindowGraphics = Theme::PanelSprite;
    config.WindowBorder = Theme::OutlineSprite;
    config.DownstairsSlot = "mine_downstairs";
    config.EmptySlot = "mine_empty";
    config.Header = Theme::PanelSprite;
    config.SocialBar = Theme::PanelSprite;
    config.BackgroundColor = background;
    config.ElementGraphics = std::string("mine_element_") + crystal;
    config.MineNameLanguageDictionaryKey = nameKey;
    return config;
}

const std::array<MineLook, 4>& Configs()
{
    MineLook::RegisterSprites();
    // Built once, on the first call. The position in the array is the mine kind, so the order has
    // to follow KINDS.
    static const std::array<MineLook, 4> configs{Make(0, Theme::Hex(0x1E3A2C), "HELL_MINE_NAME_GREEN"),
        Make(1, Theme::Hex(0x1C3550), "HELL_MINE_NAME_ICE"), Make(2, Theme::Hex(0x4A1F1F), "HELL_MINE_NAME_FIRE"),
        Make(3, Theme::Hex(0x4A3E17), "HELL_MINE_NAME_YELLOW")};
    return configs;
}

const Platform::SpriteRef& Draw(const std::vector<Platform::SpriteRef>& list, const Platform::SpriteRef& none)
{
    // Leaves before the subtraction below, where size() - 1 of an empty list would wrap round to a
    // huge index. No random number is used up in this case.
    if (list.empty())
        return none;
    // Both ends of the distribution are included: a list of three draws from 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(MineLook::Random())];
}

} // namespace

const MineLook& MineLook::Of(int mineType)
{
    const auto& configs = Configs();
    return mineType >= 0 && mineType < static_cast<int>(configs.size()) ? configs[static_cast<std::size_t>(mineType)]
                                                                        : configs[0];
}

void MineLook::RegisterSprites()
{
    using Kind = Platform::SpriteSource::Kind;
    const auto add = [](const std::string& name) {
        Platform::SpriteCatalog::Register(name, {Kind::Svg, "sprites/" + name + ".svg", {160, 160}});
    };
    for (const char* name : {"mine_ground_0", "mine_ground_1", "mine_ground_2", "mine_mashed_0", "mine_mashed_1",
             "mine_stone_small", "mine_stone_medium", "mine_stone_large", "mine_downstairs", "mine_empty"})
        add(name);
    // Each kind adds ten pictures, its crystal and nine stones, so with the ten shared ones above
    // 50 names are registered. A new sprite name in Make has to be added here as well.
    for (const char* kind : KINDS) {
        add(std::string("mine_element_") + kind);
        for (const char* size : {"small", "medium", "large"})
            for (int crystals = 1; crystals <= 3; ++crystals)
                add(std::string("mine_stone_") + size + "_" + std::to_string(crystals) + "_" + kind);
    }
}

std::mt19937& MineLook::Random()
{
    // Created at the first draw or reseed and then kept, so the sequence runs on from one look to
    // the next.
    static std::mt19937 random(DEFAULT_SEED);
    return random;
}

void MineLook::SeedRandom(std::uint32_t seed)
{
    Random().seed(seed);
}

Platform::SpriteRef MineLook::GetMashedSlot() const
{
    return Draw(MashedGroundSlots, EmptySlot);
}

Platform::SpriteRef MineLook::GetBasicGround() const
{
    return Draw(RegularSlots, EmptySlot);
}

Platform::SpriteRef MineLook::GetObjectSpriteById(int id) const
{
    // Id 0 draws at random, so two calls can return different pictures. Ids 1 to 3 are taken by
    // the stones; with the three grounds set in Make, other ids therefore end at the empty
    // overlay.
    switch (id) {
    case 0:
        return GetMashedSlot();
    case 1:
        return SmallStone;
    case 2:
        return MediumStone;
    case 3:
        return LargeStone;
    default:
        // A picture id beyond the ground list would read past it: the empty overlay instead.
        return id > 0 && id < static_cast<int>(RegularSlots.size()) ? RegularSlots[static_cast<std::size_t>(id)]
                                                                    : EmptySlot;
    }
}

Platform::SpriteRef MineLook::GetObjectSprite(int stoneTypeId, int numberOfElements) const
{
    // Zero is settled first because the lists start at one crystal. Type 0 without crystals
    // reaches the dug ground this way.
    if (numberOfElements == 0)
        return GetObjectSpriteById(stoneTypeId);
    const std::vector<Platform::SpriteRef>* list = nullptr;
    if (stoneTypeId == 3)
        list = &HugeElements;
    else if (stoneTypeId == 2)
        list = &MediumElements;
    else if (stoneTypeId == 1)
        list = &SmallElements;
    // Keeps the index below inside the list: a medium stone with 3 crystals reads index 2, while 4
    // or -1 gives the empty overlay.
    if (!list || numberOfElements < 1 || numberOfElements > static_cast<int>(list->size()))
        return EmptySlot;
    return (*list)[static_cast<std::size_t>(numberOfElements - 1)];
}

int CrystalsOnStone(int stoneType, int digsLeft)
{
    if (digsLeft <= 0)
        return 0;
    // A medium stone shows 1 crystal for 1 or 2 hits left, 2 for 3 or 4, and 3 from 5 up; a large
    // one steps after 3 and 6, so 7 hits show 3. A small stone shows its hits one to one up to 3
    // and none above that.
    switch (stoneType) {
    case 1:
        return digsLeft <= 3 ? digsLeft : 0;
    case 2:
        return digsLeft <= 2 ? 1 : digsLeft <= 4 ? 2 : 3;
    case 3:
        return digsLeft <= 3 ? 1 : digsLeft <= 6 ? 2 : 3;
    default:
        return 0;
    }
}

} // namespace Velmora
