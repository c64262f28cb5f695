// The wallets of the pocket: what enters them and what they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Drives the pocket's wallets directly through Initialize, AddSingle, Spend and IsEnoughWithAlert,
// and checks the amount, the return value, the log and the alerts. Refused amounts leave a wallet
// as it was. Accepted ones also feed figures kept outside it: the player's earned totals, the
// piggy bank and the saved iteration data.
constexpr double INF = std::numeric_limits<double>::infinity();

class Wallets : public Testing::LogicFacadeFixture {
protected:
    Pocket& ThePocket() { return GameManager::Pocket(); }
};

TEST_F(Wallets, NonFiniteAmountsNeverEnterAWallet)
{
    Currency& jules = ThePocket().Jules();
    jules.Initialize(40);
    int changes = 0;
    GameManager::EventManager().OnCurrencyChanged.Add(this, [&] { ++changes; });
    Testing::LogCapture log;
    for (double bad : {std::nan(""), INF, -INF}) {
        jules.Initialize(bad);
        EXPECT_EQ(jules.AddSingle(bad, true, false), 0);
        jules.Spend(bad);
    }
    // Adding that would overflow the number range is refused too.
    jules.Initialize(1.7e308);
    // The sum would be 2.7e308, beyond the largest double of about 1.8e308.
    EXPECT_EQ(jules.AddSingle(1e308, true, false), 0);
    // The handler captures a local by reference, so it must go before the test returns.
    GameManager::EventManager().OnCurrencyChanged.Remove(this);

    EXPECT_EQ(jules.Amount(), 1.7e308);
    // The valid Initialize above ran with the handler attached, so setting an amount raises no
    // change event either.
    EXPECT_EQ(changes, 0);
    // Three bad values through three calls make nine, and the overflow is the tenth.
    EXPECT_EQ(log.Count(LogLevel::Error), 10);
}

TEST_F(Wallets, AddSingleRoundsIntoTheWalletAndCountsEarnedTotals)
{
    struct Case {
        CurrencyType Type;
        double Held;
        double Added;
        bool Round;
        double ExpectedAmount;
        double ExpectedReturn;
    };
    // With rounding, 7.6 enters and is returned as 7. Without it the return stays exact while the
    // wallet still holds a whole number. Ties differ by currency: Basic turns 7.5 into 8 and 2.5
    // into 2, Watts turns 4.5 into 5.
    const Case cases[] = {
        {CurrencyType::Basic, 0.5, 7.6, true, 8, 7}, {CurrencyType::Basic, 0, 2.5, false, 2, 2.5},
        {CurrencyType::Watts, 1, 3.5, false, 5, 3.5}, {CurrencyType::Premium, 0, 4, false, 4, 4},
        {CurrencyType::Basic, 3, -2, false, 3, 0}, // a negative amount adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Currency& wallet = *ThePocket().GetCurrencyByType(c.Type);
        wallet.Initialize(c.Held);
        Testing::LogCapture log;
        EXPECT_EQ(wallet.AddSingle(c.Added, true, c.Round), c.ExpectedReturn);
        EXPECT_EQ(wallet.Amount(), c.ExpectedAmount);
    }
    // The total counts the 3.5 added, not the 4 by which the rounded wallet grew.
    EXPECT_EQ(ThePlayer().TotalEarnedWatts, 3.5);
    EXPECT_EQ(ThePlayer().TotalEarnedGems, 4);
    EXPECT_EQ(ThePocket().GetCurrencyByType(CurrencyType::Unknown), nullptr);
}

TEST_F(Wallets, SpendTakesOnlyWhatIsHeldAndGemsFillThePiggyBank)
{
    Currency& jules = ThePocket().Jules();
    jules.Initialize(9.99);
    // A hundredth short, and nothing is taken: there is no partial spending.
    jules.Spend(10);
    EXPECT_EQ(jules.Amount(), 9.99);
    {
        // Scoped so that the count covers the negative amount alone.
        Testing::LogCapture log;
        jules.Spend(-5);
        EXPECT_EQ(jules.Amount(), 9.99);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }

    Currency& gems = ThePocket().Premium();
    gems.Initialize(10);
    // Spending the whole balance is allowed, and the gems spent are credited to the piggy bank.
    gems.Spend(10);
    EXPECT_EQ(gems.Amount(), 0);
    EXPECT_FLOAT_EQ(ThePlayer().PiggyBank, 10);
}

TEST_F(Wallets, IsEnoughWithAlertTellsThePlayerWhatIsMissing)
{
    ThePocket().Jules().Initialize(5);
    ThePocket().Watts().Initialize(5);
    ThePocket().Premium().Initialize(5);
    // Holding exactly the price is enough.
    EXPECT_TRUE(ThePocket().Jules().IsEnoughWithAlert(5));
    EXPECT_FALSE(ThePocket().Jules().IsEnoughWithAlert(1500));
    EXPECT_FALSE(ThePocket().Watts().IsEnoughWithAlert(6));
    EXPECT_FALSE(ThePocket().Premium().IsEnoughWithAlert(7));
    // Refused as well, but without an alert: four refusals, three texts.
    EXPECT_FALSE(Currency(CurrencyType::Unknown).IsEnoughWithAlert(1));
    // The alert names the price asked, not the difference: 6 with 5 held shows 6.
    EXPECT_EQ(Alerts->Shown,
        (std::vector<std::string>{
            "NOT_ENOUGH_ENERGY_ALERT:1.5k", "NOT_ENOUGH_POWDER_ALERT:6", "NOT_ENOUGH_GEMS_ALERT:7"}));
}

TEST_F(Wallets, IterationDataTakesTheWalletAmountsAtSave)
{
    ThePocket().Jules().Initialize(123.25);
    ThePocket().Watts().Initialize(7);
    // GetSave first copies the wallet amounts into the save object, then returns that same object
    // by reference.
    IterationData& saved = Save->IterationData->GetSave();
    EXPECT_EQ(&saved, Save->IterationData.get());
    EXPECT_EQ(saved.JulesNew, 123.25);
    EXPECT_EQ(saved.WattsNew, 7);
}

} // namespace
} // namespace QuorlinLogic
