// Coupons: the nine-character rule, the request, and every answer's status and alert.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/items/ReedemCode.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/social/Users.hpp"

namespace QuorlinLogic {
namespace {

class Coupons : public Testing::RewardFixture { };

TEST_F(Coupons, OnlyNineTextUnitsAreSentAndTheRawTextTravelsInTheParameter)
{
    struct Case {
        const char* Name;
        std::string Coupon;
        bool Sent;
    };
    // Length is counted in UTF-16 units, not bytes. The accented letter takes two bytes but one
    // unit, so that text has nine units. The emoji takes two units, and with seven letters that
    // makes nine as well. The accented literal is split in two because a following 1 would be read
    // as part of the hex escape.
    const Case cases[] = {
        {"eight", "ABCDEFGH", false},
        {"ten", "ABCDEFGHIJ", false},
        {"nine", "ABCDEFGHI", true},
        {"nine with reserved and accented characters (ten bytes)",
            "AB&C D=\xC3\x89"
            "1",
            true},
        {"an emoji counts two units", "ABCDEFG\xF0\x9F\x98\x80", true},
        {"empty", "", false},
    };
    auto network = std::make_shared<Testing::ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    Users users;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        network->Sent.clear();
        Alerts->Shown.clear();
        users.RedeemCoupon(c.Coupon);
        if (!c.Sent) {
            EXPECT_TRUE(network->Sent.empty());
            // The alert carries the required length after its tag, and nothing is sent.
            EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"WRONG_COUPON_CHARACTERS_COUNT:9"}));
            continue;
        }
        ASSERT_EQ(network->Sent.size(), 1u);
        const Request& sent = *network->Sent.front();
        EXPECT_EQ(sent.Route(), "users/getCoupon/");
        EXPECT_EQ(sent.GetMethod(), Request::Method::Get);
        // The parameter holds the text exactly as typed, with ampersand, space and equals sign
        // unescaped.
        EXPECT_EQ(sent.GetParams(), (Request::Pairs{{"coupon", c.Coupon}}));
        EXPECT_TRUE(Alerts->Shown.empty());
        // Finishes the request without a response so that it does not stay open into the next
        // round. This comes after the alert check because a missing response raises an alert of
        // its own.
        network->Sent.front()->CallOnFinished(nullptr);
    }
}

TEST_F(Coupons, EachAnswerShowsItsAlertAndAnOkRewardIsClaimedLocally)
{
    struct Case {
        const char* Name;
        std::optional<int> Status; // none: no response at all
        std::string Data;
        std::vector<std::string> Alerts;
        // The gems held after the answer. The pocket starts each round at 0, so this is exactly
        // what was claimed.
        double Gems;
        double EnvelopeGems = 0; // the envelope's "reward" as well
    };
    // A reward in the data counts only with the exact status ok: with claimed, its 5 gems are not
    // granted. The envelope's reward is granted whatever the status, even with a server error.
    // When both are present the data's 5 replaces the envelope's 7, and they do not add up to 12.
    const Case cases[] = {
        // One reward, once: the data's when it has one, else the envelope's.
        {"ok with a reward in the data and the envelope", 200, R"({"Status":"ok","Reward":{"3":5},"Id":1})", {}, 5, 7},
        {"ok, the reward only in the envelope", 200, R"({"Status":"ok"})", {"WRONG_COUPON_CODE"}, 7, 7},
        {"claimed, a reward in the envelope", 200, R"({"Status":"claimed"})", {"CLAIMED_COUPON_CODE"}, 7, 7},
        {"a server error with a reward in the envelope", 500, "", {"WE_CANT_CONNECT_TO_SERVER"}, 7, 7},
        {"ok with a reward", 200, R"({"Status":"ok","Reward":{"3":5},"Id":1})", {}, 5},
        {"claimed", 200, R"({"Status":"claimed","Reward":{"3":5}})", {"CLAIMED_COUPON_CODE"}, 0},
        {"wrong", 200, R"({"Status":"wrong"})", {"WRONG_COUPON_CODE"}, 0},
        {"ok without a reward", 200, R"({"Status":"ok"})", {"WRONG_COUPON_CODE"}, 0},
        {"upper-case ok", 200, R"({"Status":"OK","Reward":{"3":5}})", {"WRONG_COUPON_CODE"}, 0},
        {"capitalised claimed", 200, R"({"Status":"Claimed"})", {"WRONG_COUPON_CODE"}, 0},
        {"no data", 200, "", {"WRONG_COUPON_CODE"}, 0},
        {"server error", 500, R"({"Status":"ok","Reward":{"3":5}})", {"WE_CANT_CONNECT_TO_SERVER"}, 0},
        {"no response", std::nullopt, "", {"WE_CANT_CONNECT_TO_SERVER"}, 0},
    };
    Users users;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        Blocker->Plain.clear();
        GameManager::Pocket().Premium().Initialize(0);
        RequestResponse response;
        // The 0 is never seen by the code under test, because a round without a status gets a null
        // response below.
        response.Status = static_cast<ResponseStatus>(c.Status.value_or(0));
        response.RawData = c.Data;
        if (c.EnvelopeGems > 0)
            response.Reward = std::make_shared<RewardModel>(RewardModel{{{GEMS, c.EnvelopeGems}}});
        // The answer points at this round's local response, so the request has to be finished
        // before the round ends. The checks directly after RedeemCoupon rely on that too.
        UseNetwork([&]() -> const RequestResponse* { return c.Status ? &response : nullptr; });
        users.RedeemCoupon("ABCDEFGHI");
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_EQ(GameManager::Pocket().Premium().Amount(), c.Gems);
        // The blocker goes up once and comes down once for every answer, including errors and no
        // response, so the screen cannot stay blocked.
        EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
    }
}

TEST_F(Coupons, StatusTextsAreExactAndTheRewardIsNoneWithoutItems)
{
    // The comparison is exact: another case, a trailing space or an empty text all fall through to
    // Wrong, which is also the answer for any unknown text here.
    const std::pair<const char*, RedeemCodeStatus> cases[] = {
        {"ok", RedeemCodeStatus::Ok},
        {"claimed", RedeemCodeStatus::Claimed},
        {"wrong", RedeemCodeStatus::Wrong},
        {"Ok", RedeemCodeStatus::Wrong},
        {"CLAIMED", RedeemCodeStatus::Wrong},
        {"", RedeemCodeStatus::Wrong},
        {"ok ", RedeemCodeStatus::Wrong},
    };
    for (const auto& [text, status] : cases)
        EXPECT_EQ((ReedemCode{text, std::nullopt, 0}.GetStatus()), status) << text;
    // Without an item map there is no reward object, even when the status is ok, so callers must
    // test for null.
    EXPECT_EQ((ReedemCode{"ok", std::nullopt, 0}.GetReward()), nullptr);
    std::shared_ptr<Reward> reward = ReedemCode{"ok", std::map<int, double>{{3, 2}}, 0}.GetReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ItemIdsAmount, (std::map<int, double>{{3, 2}}));
}

} // namespace
} // namespace QuorlinLogic
