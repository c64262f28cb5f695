/*
 * Checks how InnerSettings keeps the currency notation: read from the store once per instance,
 * with Metric as the fallback, and on a change written back as a number and announced through the
 * engine's event.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/data/InnerSettings.hpp"

namespace {

using Harrowby::CurrencyNotation;
using Harrowby::InnerSettings;

class InnerSettingsTest : public DataTest::EngineWithStore { };

TEST_F(InnerSettingsTest, ReadsTheStoredNotationOnceAndCachesIt)
{
    struct Case {
        const char* Text;
        CurrencyNotation Expected;
    };
    // A missing text, a number outside the enum (7) and unreadable text all end as Metric. The
    // missing case has to come first, because each pass leaves a text under the same key.
    const Case cases[] = {
        {nullptr, CurrencyNotation::Metric},
        {"0", CurrencyNotation::Metric},
        {"1", CurrencyNotation::Scientific},
        {"7", CurrencyNotation::Metric},
        {"garbage", CurrencyNotation::Metric},
    };
    for (const auto& testCase : cases) {
        if (testCase.Text)
            StoreRaw(InnerSettings::CURRENCY_NOTATION_KEY, testCase.Text);
        // A new instance for each case, since one that has read its value keeps it.
        InnerSettings settings;
        EXPECT_EQ(settings.GetCurrencyNotation(), testCase.Expected) << (testCase.Text ? testCase.Text : "(none)");

        // Later changes of the stored text are not seen by this instance.
        StoreRaw(InnerSettings::CURRENCY_NOTATION_KEY, testCase.Expected == CurrencyNotation::Metric ? "1" : "0");
        EXPECT_EQ(settings.GetCurrencyNotation(), testCase.Expected);
    }
}

TEST_F(InnerSettingsTest, SetStoresTheNumberAndRaisesTheEngineEvent)
{
    int raised = 0;
    CurrencyNotation seenInHandler = CurrencyNotation::Metric;
    InnerSettings settings;
    Harrowby::GameMaster::EventManager()->OnNotationTypeChanged.Add(&raised, [&] {
        ++raised;
        // Reading the setting inside the handler proves that the new value is in place before the
        // event is raised; the variable starts as Metric, so a stale read would fail.
        seenInHandler = settings.GetCurrencyNotation();
    });

    settings.SetCurrencyNotation(CurrencyNotation::Scientific);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenInHandler, CurrencyNotation::Scientific);
    EXPECT_EQ(Stored(InnerSettings::CURRENCY_NOTATION_KEY), "1");

    Restart();
    // Both a fresh instance and the engine's own one must pick up the stored number after the
    // restart.
    EXPECT_EQ(InnerSettings().GetCurrencyNotation(), CurrencyNotation::Scientific);
    ASSERT_NE(Harrowby::GameMaster::Settings(), nullptr);
    EXPECT_EQ(Harrowby::GameMaster::Settings()->GetCurrencyNotation(), CurrencyNotation::Scientific);
}

} // namespace
