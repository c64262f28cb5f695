#pragma once
// The value per level of every guild skill, from the server tunables (NetworkConfig's
// GuildSkillsValues) or, while those are absent or shorter than the built-in list, the built-in
// values. The backend facade makes a new one whenever the tunables are replaced; the models are
// built on first use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorlinLogic {

enum class GuildSkillType : std::int32_t {
    Unknown = 0,
    MoreMembers = 1,
    EnergyIncome = 2,
    PowderIncome = 3,
    DonateModifier = 4,
    DonateCooldownModifier = 5,
    GiftsCooldownModifier = 6,
};

// The type's name ("MoreMembers", ...; "Unknown" for any other value).
std::string_view GuildSkillTypeName(GuildSkillType type);

struct GuildSkillModel {
    GuildSkillType Type = GuildSkillType::Unknown;
    double ValuePerLevel = 0;

    // The localised description of the skill with its value per level: MoreMembers names the
    // whole number of places, the others a percentage ("75%"); the empty text for Unknown.
    std::string GetDescription() const;
};

class GuildSkillsConfig {
public:
    // The values of the types 1 to 6, in order.
    static constexpr std::array<double, 6> BUILT_IN_VALUES{1, 0.75, 0.05, 0.02, 0.02, 0.02};

    // One model per type but Unknown, in ascending order of the type.
    const std::vector<GuildSkillModel>& GetGuildSkillModels();
    // The model of the type; none for Unknown or a type without one.
    const GuildSkillModel* GetByType(GuildSkillType type);

private:
    std::optional<std::vector<GuildSkillModel>> _models;
};

} // namespace QuorlinLogic
