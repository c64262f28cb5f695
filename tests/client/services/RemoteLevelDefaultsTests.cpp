// The remote configuration's built-in level requirements against the packaged game data: a
// default above the data's top level would lock its feature away for every player.
#include <gtest/gtest.h>

#include <string_view>

#include "client/services/RemoteConfig.hpp"
#include "client/shell/ClientFixture.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"

namespace Velmora {
namespace {

class RemoteLevelDefaultsTest : public Testing::ClientLoadTest { };

TEST_F(RemoteLevelDefaultsTest, EveryLevelRequirementIsALevelTheDataHas)
{
    ASSERT_TRUE(Game->LoadSave());
    const QuorlinLogic::Config* config = QuorlinLogic::GameManager::Config();
    ASSERT_TRUE(config && config->LevelThresholds.has_value());
    // One level more than the thresholds between them.
    const auto top = static_cast<std::int64_t>(config->LevelThresholds->size()) + 1;
    int requirements = 0;
    for (const RemoteConfig::Default& entry : RemoteConfig::Defaults("")) {
        if (!std::string_view(entry.Key).ends_with("_req_lvl"))
            continue;
        SCOPED_TRACE(entry.Key);
        ++requirements;
        EXPECT_GE(entry.Value.Integer, 1);
        EXPECT_LE(entry.Value.Integer, top) << "above the top level " << top;
    }
    EXPECT_GE(requirements, 2) << "the extra-level bar's and the enhance-all action's levels";
}

} // namespace
} // namespace Velmora
