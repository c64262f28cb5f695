/*
 * Holds two replaceable callbacks and asks them for the current bonus at each call, so nothing is
 * cached here. A missing callback or a non-finite answer counts as no bonus.
 */
#include "logic/economy/SocialIncomeBonuses.hpp"

#include <cmath>
#include <utility>

namespace QuorlinLogic {
namespace {

struct Sources {
    SocialIncomeBonuses::BlessingsSource Blessings;
    SocialIncomeBonuses::GuildSkillSource GuildSkill;
};

// Main thread only, like the income chain.
Sources& TheSources()
{
    // Built on first use, so a source can be set even during static initialisation.
    static Sources sources;
    return sources;
}

} // namespace

void SocialIncomeBonuses::SetBlessingsSource(BlessingsSource source)
{
    TheSources().Blessings = std::move(source);
}

void SocialIncomeBonuses::SetGuildSkillSource(GuildSkillSource source)
{
    TheSources().GuildSkill = std::move(source);
}

SocialIncomeBonuses::BlessingsSource SocialIncomeBonuses::GetBlessingsSource()
{
    return TheSources().Blessings;
}

SocialIncomeBonuses::GuildSkillSource SocialIncomeBonuses::GetGuildSkillSource()
{
    return TheSources().GuildSkill;
}

void SocialIncomeBonuses::AddBlessingsPowderModifier(double& toAdd)
{
    const auto& source = TheSources().Blessings;
    if (!source)
        return;
    const double bonus = source();
    // The bound is exclusive: 0.01 adds nothing, while 0.2 turns 50 into 60.
    if (std::isfinite(bonus) && bonus > 0.01)
        toAdd += toAdd * bonus;
}

double SocialIncomeBonuses::GuildSkillValue(CurrencyType type)
{
    if (type != CurrencyType::Basic && type != CurrencyType::Watts)
        return 0;
    const auto& source = TheSources().GuildSkill;
    if (!source)
        return 0;
    const double value = source(type);
    // Unlike the blessings there is no lower bound, so a small or negative value is passed on.
    return std::isfinite(value) ? value : 0;
}

} // namespace QuorlinLogic
