#pragma once
// The social seed of the development backend, shared with the window tests that play against it.
// Every new player starts with four friends (Ava active a minute ago, with every statistic filled, Bram twenty minutes
// ago with markup in his nickname, which the game must show as plain text, Cleo this morning, Dax last week), a
// blessing received from Ava and one sent to Bram two hours ago, a gift sent to Cleo half an hour ago, and a mailbox
// with a message of each kind: two gifts (Bram's message holds markup too), two messages of the developers (one with a
// chest), a friend invitation from Rook and an expired one from Sage, an invitation to the Star Weavers and an expired
// one to the Old Comets. The experience, weekly, event and hell mine rankings hold twenty players each and refresh in
// six hours; the friends stand on hell mine floors 7, 3 and 1. The coupon "GIFTSTARS" brings three star bouquets (item
// 70) to send.
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Testing {

void SeedDevelopmentSocial(StatefulBackend& backend, StatefulGuilds& guilds, StatefulSocial& social, double now);

// The free-to-join guild "Stargazers" (id "guild-dev": Orion leads, Lyra is an officer) in the middle
// of today's guild party: opened ten minutes ago, 40 points from three inserts of stardust (item 7,
// one point an item, 30 s of cooldown an item, at most 50 an insert), so the first milestone (10
// points, 10 gems) is reached and the second (100 points, 50 gems) is not; the party configuration
// (two hours a party, season 1 with its ranking rewards) and the guild rankings (experience, and
// the party's first season) of eight guilds, refreshing in six hours.
void SeedDevelopmentGuildParty(StatefulBackend& backend, StatefulGuilds& guilds, StatefulSocial& social, double now);

} // namespace Testing
