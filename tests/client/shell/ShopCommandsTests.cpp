// The headless game's shop commands against the packaged data and the desktop store: scripted
// store outcomes, store products, the VIP package, game shop slots and refreshes, special offers
// and the NPC offer answers, with what "state" shows of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace {

using Velmora::Testing::ClientLoadTest;

// Each test passes one whole script to Run, then judges it by the number Run returns and by what
// the script left in Out and Err. Both streams belong to the fixture, so they keep the text after
// the runner inside Run is gone.
class ShopCommandsTest : public ClientLoadTest {
protected:
    std::ostringstream Out;
    std::ostringstream Err;

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        QuorlinLogic::GameManager::EnableUpdate();
    }

    int Run(const std::string& script)
    {
        // The runner steps 0.25 s a frame, so "advance 0.25" in a script is a single frame.
        // Sharing Clock with the runner moves the fixture's device time along with the frames.
        Platform::HeadlessRunner runner(*Host, 0.25);
        runner.SetAdvancedClock(Clock);
        Velmora::ScriptRunner commands(runner, Out, Err);
        std::istringstream in(script);
        return commands.Run(in);
    }

    // Reads the last printed line as JSON, so "state" must be the last command that prints, and
    // Out must not be empty when pop_back takes off the closing newline. With a single line, rfind
    // gives npos, and npos + 1 wraps to 0, which parses the whole text.
    Velmora::GameState LastState() const
    {
        std::string text = Out.str();
        text.pop_back();
        Velmora::GameState state;
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(text.substr(text.rfind('\n') + 1), state));
        return state;
    }

    // The added newline ties the match to the end of a line, so "buy-product 1 true" is not found
    // inside a longer answer. The start of the line is not tied.
    bool Printed(const std::string& line) const { return Out.str().find(line + "\n") != std::string::npos; }
};

TEST_F(ShopCommandsTest, PurchasesFollowTheScriptedStoreAndShowInTheState)
{
    // Pack 1 is 300 gems; the Tickets shop's slot 2 sells 5 tickets for 10 gems; a gem refresh of
    // the Gems shop costs 5; special offer 2 gives 200 gems.
    EXPECT_EQ(Run("advance 1\nstore-next fail\nstore-next cancel\nbuy-product 1\nawait\nbuy-product 1\nawait\n"
                  "buy-product 1\nawait\nshop-buy 6 2\nshop-refresh 2\nbuy-offer 2\nawait\nbuy-vip\nawait\nstate\n"),
        0)
        << Err.str();
    // The two scripted outcomes, fail and cancel, are used up by the first two purchases; the
    // third has none queued and succeeds. BoughtProducts below shows that just that one was
    // counted.
    EXPECT_TRUE(Printed("buy-product 1 false"));
    EXPECT_TRUE(Printed("buy-product 1 true"));
    EXPECT_TRUE(Printed("shop-buy 6 2 true"));
    EXPECT_TRUE(Printed("buy-offer 2 true"));
    EXPECT_TRUE(Printed("buy-vip vip_package true"));
    Velmora::GameState state = LastState();
    EXPECT_EQ(state.Store.BoughtProducts, (std::map<int, int>{{1, 1}}));
    // Pack 300, less 10 for the tickets and 5 for the refresh, plus 200 from the offer: 485.
    EXPECT_EQ(state.Gems, 300 - 10 - 5 + 200);
    EXPECT_EQ(state.Store.PiggyBank, 15) << "the gems spent";
    EXPECT_TRUE(state.Store.VipWaitingForRegistration) << "offline, the registration waits";
    EXPECT_EQ(state.Store.VipSeconds, 0);
    ASSERT_EQ(state.Store.Shops.size(), 6u);
    EXPECT_EQ(state.Store.Shops[1].Type, 2);
    EXPECT_EQ(state.Store.Shops[1].Slots.size(), 3u) << "the Gems shop draws three slots";
    EXPECT_GT(state.Store.Shops[1].RefreshSeconds, 14000);
    EXPECT_EQ(state.Store.Shops[1].GemsRefreshPrice, 10) << "the second refresh of the day";
    EXPECT_EQ(state.Store.Shops[0].RefreshSeconds, -1);
    EXPECT_EQ(state.Store.PendingPurchases, 0);
}

TEST_F(ShopCommandsTest, CommandsRefuseWhatCannotBeDone)
{
    // The returned 11 is the number of refused commands. Product 7 is asked for twice and refused
    // only the second time, and "advance 0.25" is accepted.
    EXPECT_EQ(Run("buy-product 1\nadvance 0.25\nstore-next maybe\nbuy-product 99\nbuy-product 9\nshop-buy 7 "
                  "1\nshop-buy 1 99\n"
                  "shop-refresh 1\nbuy-offer 99\nnpc-accept\nnpc-decline\nbuy-product 7\nawait\nbuy-product 7\n"),
        11);
    // Ten messages stand for the eleven refusals, because npc-accept and npc-decline are refused
    // with the same one.
    for (const char* error : {"the store is not ready yet", "usage: store-next succeed|fail|cancel|none",
             "there is no store product 99", "the store product 9 cannot be bought now", "a shop type is 1 to 6",
             "the shop 1 offers no slot 99", "the shop 1 cannot be refreshed for gems", "there is no special offer 99",
             "no NPC offer is on show", "the store product 7 cannot be bought now"})
        EXPECT_NE(Err.str().find(error), std::string::npos) << error << " in " << Err.str();
    EXPECT_TRUE(Printed("buy-product 7 true")) << "the starter bundle once, a frame after the start";
}

} // namespace
