// The social screens played in the windowed game through their buttons against the stateful
// backend seeded as the development backend: a friend blessed and then all, bouquets redeemed and
// one sent through the user picker, the mail claimed all at once, a friend invitation accepted
// and each ranking tab opened. What the server holds afterwards is the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using SocialWindowTest = Testing::HeadlessProcessTest;

constexpr double SERVER_NOW = 1800000000;
constexpr const char* FRIENDS = "Shell/Popups/FriendsListPanel/Window/Panel/";
constexpr const char* MAIL = "Shell/Popups/Mailbox/Window/";
constexpr const char* RANKING = "Shell/Popups/Leaderboard/Window/";

bool Has(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

TEST_F(SocialWindowTest, AFriendIsBlessedThenAllAGiftGoesThroughThePickerMailIsClaimedAndRankingsOpen)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    ::Testing::StatefulGuilds guilds(backend);
    ::Testing::StatefulSocial social(backend, guilds);
    backend.SetClock(SERVER_NOW);
    backend.SetConfig("NetworkConfig", "{}");
    ::Testing::SeedDevelopmentSocial(backend, guilds, social, SERVER_NOW);
    const std::string services = Write("services.json", R"({"RemoteConfig": {"redeem_codes_enabled": true}})");
    const std::string friendRows = std::string(FRIENDS) + "Body/List/Content/";
    const std::string pickerRows = "Shell/Popups/UserListPopup/Window/Content/Area/List/Content";
    const std::string mailRows = std::string(MAIL) + "Content/List/Content";
    const std::string script
        = std::string("frames 120\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n")
        + "back\nframes 30\n"
        // The friends panel from the more menu: the button logs in first.
        + "click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Friends\nawait 10\nframes 60\n" + "click "
        + friendRows + "Cell[0]/Bless\nawait 10\nframes 30\n" + "click " + FRIENDS
        + "BlessAll\nawait 10\nframes 60\nui " + friendRows + "Cell[0]/BlessCover\nclick " + FRIENDS
        + "Close\nframes 40\n"
        // Three star bouquets from a coupon typed in the settings.
        + "popup Settings\nframes 30\nclick Shell/Popups/Settings/Window/Content/Buttons/Coupon\n"
        + "frames 50\nclick Shell/Popups/RedeemCouponPopup/Window/Content/Input\nframes 2\ntype GIFTSTARS\nframes 2\n"
        + "click Shell/Popups/RedeemCouponPopup/Window/Redeem\nframes 2\nawait 10\nframes 60\nitems\n"
        + "click Shell/Reward/Dim\nframes 40\n"
        // A bouquet sent from its item popup through the user picker, to Ava's row (the rows'
        // order is the friends list's).
        + "popup Inventory\nframes 30\nclick Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/Item[2]\n"
        + "frames 30\nclick Shell/Popups/ItemPopup/Window/Buttons/Action\nawait 10\nframes 40\nclick-row " + pickerRows
        + " Choose Ava\nawait 10\nframes 30\nitems\n"
        // The mail: claim all, then Rook's invitation accepted after reopening from the top.
        + "popup Mailbox\nawait 10\nframes 40\nclick " + MAIL
        + "ClaimAll\nawait 10\nframes 40\nclick Shell/Reward/Dim\nframes 40\nclick " + MAIL
        + "Close\nframes 40\npopup Mailbox\nawait 10\nframes 40\n"
        // Rook's valid friend invitation, found by its text among the rows (Sage's expired one
        // stands among them; the claim's reward overlay was tapped away first).
        + "click-row " + mailRows + " FriendInvitation/Accept Let's be friends!\nawait 10\nframes 40\nclick " + MAIL
        + "Close\nframes 40\n"
        // The rankings, each experience tab in turn.
        + "popup Leaderboard\nawait 10\nframes 40\nui " + RANKING + "Title\nclick " + RANKING
        + "Content/Tabs/Weekly\nawait 10\nframes 40\nui " + RANKING + "Title\nclick " + RANKING
        + "Content/Tabs/HallOfFame\nawait 10\nframes 40\nui " + RANKING + "Title\nquit\n";
    Testing::RunResult run = Run(
        {"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend", backend.BaseUrl(), "--services",
            services, "--save", std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json", "--script", "-"},
        script);
    ASSERT_EQ(run.Status, 0) << run.Err << run.Out;

    const auto mine = social.FindSocial("user-1");
    ASSERT_TRUE(mine) << run.Out;
    std::vector<std::string> blessed;
    for (const auto& bless : mine->SentBlessings)
        blessed.push_back(bless.UserId);
    for (const char* id : {"friend-ava", "friend-bram", "friend-cleo", "friend-dax"})
        EXPECT_TRUE(Has(blessed, id)) << id << " blessed (Bram before the seed's start)";
    // One bouquet reached Ava through the picker: one sent-gift record, one message carrying the
    // bouquet's package, one bouquet fewer in the inventory.
    const auto toAva = std::count_if(mine->SentGifts.begin(), mine->SentGifts.end(),
        [](const ::Testing::WireSentGift& gift) { return gift.ReceiverId == "friend-ava"; });
    EXPECT_EQ(toAva, 1) << run.Out;
    const auto avaMail = social.Messages("friend-ava");
    const auto fromMe = std::count_if(avaMail.begin(), avaMail.end(),
        [](const ::Testing::WireMessage& message) { return message.SenderId == "user-1" && !message.ItemIds.empty(); });
    EXPECT_EQ(fromMe, 1) << run.Out;
    EXPECT_NE(run.Out.find(R"("70":2.0)"), std::string::npos) << "two bouquets left: " << run.Out;
    // Claim all took both gifts; the valid invitation was accepted and the expired one stays.
    const auto mail = social.Messages("user-1");
    EXPECT_EQ(mail.size(), 5u) << "the two gifts claimed at once, Rook's invitation answered";
    for (const auto& message : mail) {
        const bool gift
            = !message.DevMessage && message.GuildIdOfInvitation.empty() && message.FriendIdInvitiation.empty();
        EXPECT_FALSE(gift) << "no regular gift left: " << message.Message;
        EXPECT_NE(message.FriendIdInvitiation, "stranger-rook") << "Rook's invitation answered";
    }
    EXPECT_TRUE(Has(mine->FriendIds, "stranger-rook")) << run.Out;
    EXPECT_NE(run.Out.find("click-row " + mailRows + "/"), std::string::npos) << run.Out;
    for (const char* title : {R"("text":"Hall of fame")", R"("text":"This week")"})
        EXPECT_NE(run.Out.find(title), std::string::npos) << title << run.Out;
}

} // namespace
} // namespace Velmora
