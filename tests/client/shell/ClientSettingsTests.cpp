// The client settings: every key's default, its stored JSON form and its read-back by a new
// settings object (a restart), the side effects of the writers, the kept collections and the bound
// of the shown-offers list.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/InGameNotificationsManager.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "support/LogCapture.hpp"

namespace {

using Velmora::Settings;
using Velmora::Testing::ClientLoadTest;

// Adds nothing to the base fixture but a suite name of its own. The tests here don't call
// LoadSave; a Settings object they create works directly on the fixture's device store.
class ClientSettingsTest : public ClientLoadTest { };

// Each row goes through the same four steps: read the default with no entry stored, write, compare
// the raw text in the store, and read again through a new object. The rows share one store, so
// each needs a key that no earlier row has written.
TEST_F(ClientSettingsTest, EveryKeyHasItsDefaultItsJsonFormAndReadsBackAfterARestart)
{
    struct Case {
        const char* Key;
        // Reads the value as text through a fresh settings object, so nothing is cached.
        std::function<std::string(Settings&)> Read;
        std::function<void(Settings&)> Write;
        // What Read answers while the store has no entry for the key.
        std::string Default;
        // The exact text expected in the store, which fixes the format that existing players'
        // entries have to keep.
        std::string Json;
        // What Read answers after the restart.
        std::string Written;
    };
    // Joins the ids with a comma after each one, so {1, 3} gives "1,3," and an empty set gives
    // empty text. The order is ascending because std::set sorts.
    auto set = [](const std::set<int>& s) {
        std::string text;
        for (int v : s)
            text += std::to_string(v) + ",";
        return text;
    };
    // This default depends on the machine the test runs on, so it is asked for and not written
    // into the table.
    const std::string deviceLanguage = Harrowby::LanguageDictionary::GetDefaultSystemLanguage();
    // Json and Written differ by design: a flag is stored as true or false but read here through
    // std::to_string as 1 or 0. The same call prints doubles with six decimals, so those
    // expectations are built with it too. The stored form of a double is short: 1700000000 becomes
    // 1.7e+09, while 1800000000.5 keeps all its digits. The messaging token holds a quote to check
    // that text is escaped on writing and restored on reading.
    const std::vector<Case> cases = {
        {"player_displayed_unlocked_species", [&](Settings& s) { return set(s.DisplayedSpecies()); },
            [](Settings& s) {
                // Given out of order on purpose: the set sorts the ids, so the store holds [1,3].
                s.SetDisplayedSpecies({3, 1});
            },
            "", "[1,3]", "1,3,"},
        {"player_audio", [](Settings& s) { return std::to_string(static_cast<int>(s.AudioSnapshot())); },
            [](Settings& s) { s.SetAudioSnapshot(Velmora::AudioSnapshots::DisabledAll); }, "1", "5", "5"},
        {"player_asked_for_notifications",
            [](Settings& s) { return std::to_string(s.WasPlayerAskedForPushNotificationsOnIos()); },
            [](Settings& s) { s.SetWasPlayerAskedForPushNotificationsOnIos(true); }, "0", "true", "1"},
        {"are_low_battery_usage_enabled", [](Settings& s) { return std::to_string(s.IsLowBatteryUsageEnabled()); },
            [](Settings& s) { s.SetIsLowBatteryUsageEnabled(true); }, "0", "true", "1"},
        {"player_chosen_language", [](Settings& s) { return s.CurrentLanguage(); },
            [](Settings& s) { s.SetCurrentLanguage("PL"); }, deviceLanguage, "\"PL\"", "PL"},
        {"is_sound_enabled", [](Settings& s) { return std::to_string(s.IsSoundEnabled()); },
            [](Settings& s) { s.SetIsSoundEnabled(false); }, "1", "false", "0"},
        {"is_music_enabled", [](Settings& s) { return std::to_string(s.IsMusicEnabled()); },
            [](Settings& s) { s.SetIsMusicEnabled(false); }, "1", "false", "0"},
        {"shown_offers",
            [](Settings& s) {
                // The shown offers are a list in the order they were added, not a set, so the
                // helper above doesn't fit.
                std::string text;
                for (int v : s.IdsOfShownOffers())
                    text += std::to_string(v) + ",";
                return text;
            },
            [](Settings& s) { s.MarkOfferAsShown(7); }, "", "[7]", "7,"},
        {"ingame_notifications", [](Settings& s) { return std::to_string(s.AreAutoresearchNotificationsEnabled()); },
            [](Settings& s) { s.SetAreAutoresearchNotificationsEnabled(false); }, "1", "false", "0"},
        {"are_clouds_active", [](Settings& s) { return std::to_string(s.AreCloudsEnabled()); },
            [](Settings& s) { s.SetAreCloudsEnabled(false); }, "1", "false", "0"},
        {"enabled_notifiactions", [&](Settings& s) { return set(s.DisabledNotifications()); },
            [](Settings& s) { s.SetDisabledNotifications({6}); }, "", "[6]", "6,"},
        {"inventory_seen_items", [&](Settings& s) { return set(s.SeenItems()); },
            [](Settings& s) {
                s.SetSeenItems({2, 9});
            },
            "", "[2,9]", "2,9,"},
        {"inventory_seen_trophies", [&](Settings& s) { return set(s.SeenTrophies()); },
            [](Settings& s) { s.SetSeenTrophies({4}); }, "", "[4]", "4,"},
        {"inventory_seen_avatars", [&](Settings& s) { return set(s.SeenAvatars()); },
            [](Settings& s) { s.SetSeenAvatars({5}); }, "", "[5]", "5,"},
        {"sent_analytic_events",
            [](Settings& s) {
                std::string text;
                for (const auto& v : s.SentEvents())
                    text += v + ",";
                return text;
            },
            [](Settings& s) { s.SetSentEvents({"Eon_3"}); }, "", R"(["Eon_3"])", "Eon_3,"},
        {"is_skill_token_received", [](Settings& s) { return std::to_string(s.IsSkillTokenReceived()); },
            [](Settings& s) { s.SetIsSkillTokenReceived(true); }, "0", "true", "1"},
        {"is_gdpr_accepted", [](Settings& s) { return std::to_string(s.IsGDPRAccepted()); },
            [](Settings& s) { s.SetIsGDPRAccepted(true); }, "0", "true", "1"},
        {"is_IsLoggingEnabled", [](Settings& s) { return std::to_string(s.IsLoggingEnabled()); },
            [](Settings& s) { s.SetIsLoggingEnabled(true); }, "0", "true", "1"},
        {"hidden_crafts", [&](Settings& s) { return set(s.HiddenCrafts()); },
            [](Settings& s) { s.SetHiddenCrafts({11}); }, "", "[11]", "11,"},
        {"daily_task_view_timestamp", [](Settings& s) { return std::to_string(s.DailyTaskViewTimestamp()); },
            [](Settings& s) { s.SetDailyTaskViewTimestamp(1800000000.5); }, std::to_string(0.0), "1800000000.5",
            std::to_string(1800000000.5)},
        {"top_bar_position", [](Settings& s) { return std::to_string(s.TopBarPosition()); },
            [](Settings& s) { s.SetTopBarPosition(-12.25); }, std::to_string(0.0), "-12.25", std::to_string(-12.25)},
        {"age_ad_view_timestamp", [](Settings& s) { return std::to_string(s.AgeAdViewTimestamp()); },
            [](Settings& s) { s.SetAgeAdViewTimestamp(1700000000); }, std::to_string(0.0), "1.7e+09",
            std::to_string(1700000000.0)},
        {"messaging_token", [](Settings& s) { return s.MessagingToken().value_or("<none>"); },
            [](Settings& s) { s.SetMessagingToken("a\"b"); }, "<none>", R"("a\"b")", "a\"b"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        // A new object for each row, so that no value cached in an earlier row can answer the
        // read.
        Settings first;
        EXPECT_EQ(c.Read(first), c.Default);
        EXPECT_FALSE(Store->Has(c.Key)) << "a read never writes";
        c.Write(first);
        EXPECT_EQ(Store->Get(c.Key).value_or("<missing>"), c.Json);
        // Shares nothing with the first object but the device store, as after a restart.
        Settings restarted;
        EXPECT_EQ(c.Read(restarted), c.Written) << "the value survives a restart";
    }
}

TEST_F(ClientSettingsTest, AnUnreadableEntryReadsAsTheTablesDefaultWithAnErrorLine)
{
    // Has to exist before the reads below, because those are what write the error lines.
    Testing::LogCapture log;
    // Three ways to be unreadable: valid JSON of the wrong type, text that breaks off, and a list
    // with one bad element.
    Store->Set(Settings::TAG_SOUND_ENABLED, "\"yes\"");
    Store->Set(Settings::TAG_AUDIO, "{");
    Store->Set(Settings::SEEN_ITEMS_KEY, "[1,\"x\"]");
    Settings settings;
    EXPECT_TRUE(settings.IsSoundEnabled());
    EXPECT_EQ(settings.AudioSnapshot(), Velmora::AudioSnapshots::Default);
    // One bad element drops the whole list: the valid 1 in front of it isn't kept either.
    EXPECT_TRUE(settings.SeenItems().empty());
    // One line for each broken entry at the least; further error lines are allowed.
    EXPECT_GE(log.Count(Platform::LogLevel::Error), 3);
    EXPECT_EQ(Store->Get(Settings::TAG_SOUND_ENABLED), "\"yes\"") << "the entry is kept as it is";
}

TEST_F(ClientSettingsTest, KeptCollectionsAnswerTheSameObjectWhichTheSetterStores)
{
    Settings settings;
    // A reference to the set that the settings object keeps, so the insert below changes the kept
    // set directly. The store gets the change through the setter.
    std::set<int>& seen = settings.SeenItems();
    seen.insert(42);
    EXPECT_EQ(&settings.SeenItems(), &seen);
    // The argument is the settings' own set, so the setter must cope with being handed the object
    // it assigns to.
    settings.SetSeenItems(seen);
    EXPECT_EQ(Store->Get(Settings::SEEN_ITEMS_KEY), "[42]");

    // A plain collection is read again each time: changing the answer changes nothing.
    settings.SetDisplayedSpecies({1});
    // The answer is a separate set read from the store, so the 2 goes into a temporary and is
    // lost. A caller has to change its own copy and pass that to the setter.
    settings.DisplayedSpecies().insert(2);
    EXPECT_EQ(settings.DisplayedSpecies(), std::set<int>{1});

    // The hidden crafts' setter keeps the set it is given.
    std::set<int>& hidden = settings.HiddenCrafts();
    // The contents are replaced but the set object stays the same, so a reference taken earlier
    // remains valid and shows 8 and 9.
    settings.SetHiddenCrafts({8, 9});
    EXPECT_EQ(&settings.HiddenCrafts(), &hidden);
    EXPECT_EQ(settings.HiddenCrafts(), (std::set<int>{8, 9}));

    // A cached flag does not see a change made behind its back.
    EXPECT_FALSE(settings.IsGDPRAccepted());
    // Writes to the store directly, past the setter. The read above has already cached false in
    // this object, and it keeps answering that.
    Store->Set(Settings::GDPR_ACCEPTED_KEY, "true");
    EXPECT_FALSE(settings.IsGDPRAccepted());
}

TEST_F(ClientSettingsTest, TheShownOffersListKeepsItsNewestIdsOnceItHoldsThirty)
{
    struct Case {
        int Before;
        std::size_t After;
        int First;
    };
    // The limit looks at the length before the new id is added. With 29 ids nothing is dropped,
    // and the list grows to 30. With 30 the oldest ten go first: 20 stay, 99 makes 21, and the
    // front is id 10. With 35 it is again ten, not a cut to a fixed length: 25 stay and 99 makes
    // 26.
    for (const Case& c : {Case{29, 30, 0}, Case{30, 21, 10}, Case{35, 26, 10}}) {
        SCOPED_TRACE(c.Before);
        std::vector<int> ids;
        for (int i = 0; i < c.Before; ++i)
            ids.push_back(i);
        Settings seeded;
        seeded.SetIdsOfShownOffers(ids);
        // A second object, so the limit is applied to a list read back from the store.
        Settings settings;
        settings.MarkOfferAsShown(99);
        const std::vector<int>& offers = settings.IdsOfShownOffers();
        ASSERT_EQ(offers.size(), c.After);
        EXPECT_EQ(offers.front(), c.First);
        EXPECT_EQ(offers.back(), 99);
    }
    Settings settings;
    // The list left by the last round has 26 ids and ends in 99. Adding 99 again is below the
    // limit, so nothing is dropped and the last two ids are both 99.
    settings.MarkOfferAsShown(99);
    EXPECT_EQ(settings.IdsOfShownOffers()[settings.IdsOfShownOffers().size() - 2], 99) << "no test for duplicates";
}

TEST_F(ClientSettingsTest, WritersRaiseTheirSideEffects)
{
    // The running game's own settings and not a local object, because the banner and the events
    // checked here belong to that game.
    Velmora::Settings& settings = *Velmora::GameMaster::Settings();
    Velmora::InGameNotificationsManager& banner = *Velmora::GameMaster::InGameNotificationsManger();
    Velmora::EventsManager& events = *Velmora::GameMaster::Events();

    // The banner follows the switch at once, though it cached the first value.
    EXPECT_EQ(banner.AreEnabled(), true);
    // The read above made the banner cache true, so the setter has to reach the banner as well as
    // the store.
    settings.SetAreAutoresearchNotificationsEnabled(false);
    EXPECT_EQ(banner.AreEnabled(), false);
    EXPECT_EQ(Store->Get(Settings::TAG_INGAME_NOTIFICATIONS_ENABLED), "false");

    int viewed = 0;
    settings.SetDailyTaskViewTimestamp(1); // no listener: nothing raised
    events.DailyTasksViewed.Add(this, [&] { ++viewed; });
    settings.SetDailyTaskViewTimestamp(2);
    settings.SetDailyTaskViewTimestamp(3);
    // Removed under the same owner it was added with. The listener refers to a local counter, so
    // it must be gone before the test returns.
    events.DailyTasksViewed.Remove(this);
    EXPECT_EQ(viewed, 2);

    int audio = 0;
    // Sound and music call the hook and clouds do not, which makes two calls for three writes.
    // Music is already on by default, so the hook runs even when the value stays the same.
    settings.SetAudioSettingsHook([&] { ++audio; });
    settings.SetIsSoundEnabled(false);
    settings.SetIsMusicEnabled(true);
    settings.SetAreCloudsEnabled(false);
    EXPECT_EQ(audio, 2);
    // The game's settings outlive this function while the hook refers to a local counter, so the
    // hook is cleared before returning.
    settings.SetAudioSettingsHook(nullptr);
}

TEST_F(ClientSettingsTest, FakeRewardedVideosExistOnlyInADevelopmentBuild)
{
    Settings settings;
    // The expected default follows the kind of build the test runs in: on in a development build,
    // off otherwise.
    const bool development = Harrowby::GameMaster::Device().IsDevelopmentThreadSafe();
    EXPECT_EQ(settings.IsFakeRewardedVideoEnabled(), development);
    // The switch lives in this object alone, so turning it off leaves no entry in the store.
    settings.SetIsFakeRewardedVideoEnabled(false);
    EXPECT_FALSE(settings.IsFakeRewardedVideoEnabled());
    EXPECT_FALSE(Store->Has("fake_rewarded_video")) << "never stored";
}

TEST_F(ClientSettingsTest, PackagedDataIsReadAndMissingDataIsNone)
{
    Testing::LogCapture log;
    // These readers are static and are called here without a LoadSave, so they depend on neither a
    // loaded game nor a Settings object.
    EXPECT_TRUE(Settings::FreshIaoff());
    EXPECT_TRUE(Settings::FreshCalendar()) << "the daily login calendar is packaged";
    std::optional<QuorlinLogic::GameShopConfigurations> shops = Settings::ShopConfigs();
    // Stops the test if there is no answer, since the next line reads the shops inside it.
    ASSERT_TRUE(shops);
    EXPECT_EQ(shops->GameShops.size(), 6u);
    EXPECT_TRUE(Settings::FreshestGameModels());
}

} // namespace
