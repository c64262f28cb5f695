#pragma once
// The guild rankings live beside the player rankings.
#include "logic/social/Leaderboards.hpp"
