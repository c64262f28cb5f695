#pragma once
// The income bonuses that come from the player's friends and guild, which the backend facade knows
// and the income chain reads: the friends' blessings on Watts and the guild skills on Jules and
// Watts. The backend sets the sources once it holds friends and guilds (the guild skills' source
// comes with the backend's Guilds); until then, and whenever nobody is logged in, both are 0.
#include <functional>

#include "logic/economy/CurrencyType.hpp"

namespace QuorlinLogic {

class SocialIncomeBonuses {
public:
    // The friends' total powder bonus as a fraction (0 when not logged in).
    using BlessingsSource = std::function<double()>;
    // The guild's total skill value for the currency's income skill (EnergyIncome for Basic,
    // PowderIncome for Watts) as a fraction: value per level times level; 0 without a guild.
    using GuildSkillSource = std::function<double(CurrencyType)>;

    // An empty function removes the source.
    static void SetBlessingsSource(BlessingsSource source);
    static void SetGuildSkillSource(GuildSkillSource source);
    // The sources set now (empty when none), so that a caller that replaces one can put it back.
    static BlessingsSource GetBlessingsSource();
    static GuildSkillSource GetGuildSkillSource();

    // `toAdd += toAdd × bonus` when the friends' bonus is above 0.01.
    static void AddBlessingsPowderModifier(double& toAdd);
    // The guild skill value of the currency; 0 without a source, for Premium and Unknown, and for a
    // value that is not finite.
    static double GuildSkillValue(CurrencyType type);
};

} // namespace QuorlinLogic
