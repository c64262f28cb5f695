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

} // namespace Testing
