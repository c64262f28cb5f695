// The logic's local settings over a fresh store: defaults, caching, the player copy's skip rule,
// emojis, frames while VIP, and the VIP registration retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Exercises the Settings getters and setters against an in-memory store whose raw texts and write
// count the tests can see. A test plants JSON text in the store to stand for earlier saved values,
// then calls Settings and checks the result, the writes and the raised events. Settings keeps its
// own cache over the store, so a planted text has to be in place before the first read of that
// value, and several tests make a second Settings object to start uncached. Events, player and
// configuration are reached through GameManager.
class LogicLocalSettings : public Testing::LogicFacadeFixture {
protected:
    Settings Local; // a settings object of its own, so no cache survives from another test
};

TEST_F(LogicLocalSettings, FreshStoreGivesTheDefaultsAndWritesNothing)
{
    EXPECT_EQ(Local.CurrentBuyingMode(), BuyingMode::Max);
    EXPECT_EQ(Local.GetCurrencyNotation(), 0);
    EXPECT_TRUE(Local.IsAutoGuildInviteEnabled());
    EXPECT_FALSE(Local.IsAutoCollectIcomeModifierEnabled());
    EXPECT_TRUE(Local.AreEventLogNotificationsEnabled());
    EXPECT_FALSE(Local.IsVipWaitingForRegistration());
    EXPECT_EQ(Local.CurrentFrameId(), 0);
    EXPECT_EQ(Local.LastEventCollectionDraw(), 0);
    EXPECT_EQ(Local.StaminaPotionVideoTs(), 0);
    EXPECT_EQ(Local.GetLastChatViewTimestamp("Global"), 0);
    EXPECT_EQ(Local.UserId(), "");
    EXPECT_TRUE(Local.Emojis().empty());
    EXPECT_TRUE(Local.ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite().empty());
    EXPECT_EQ(Local.PlayerSave(), nullptr);
    // A default handed out by a getter must not be persisted, so reading a fresh store leaves no
    // trace in it.
    EXPECT_EQ(Store->Writes, 0);
}

TEST_F(LogicLocalSettings, ValuesAreReadOnceExceptEmptyTexts)
{
    Store->Texts[Settings::BUYING_MODE_KEY] = "1";
    // This is the JSON text of an empty string, which is a present value and not a missing key.
    Store->Texts[Settings::USER_ID_KEY] = "\"\"";
    EXPECT_EQ(Local.CurrentBuyingMode(), BuyingMode::Ten);
    EXPECT_EQ(Local.UserId(), "");

    Store->Texts[Settings::BUYING_MODE_KEY] = "2"; // changed behind the cache: not seen
    Store->Texts[Settings::USER_ID_KEY] = "\"abc\""; // an empty text was not cached: seen
    EXPECT_EQ(Local.CurrentBuyingMode(), BuyingMode::Ten);
    EXPECT_EQ(Local.UserId(), "abc");

    // The key is a fixed prefix plus the chat's name, so each chat has its own timestamp. The
    // fraction and all digits must survive in the text.
    Local.SetLastChatViewTimestamp("guild-7", 1700000000.5);
    EXPECT_EQ(Store->Texts["chat_view_ts_guild-7"], "1700000000.5");
}

TEST_F(LogicLocalSettings, SettersStoreAndRaiseTheirEvents)
{
    int buyModeEvents = 0;
    int notationEvents = 0;
    auto& events = GameManager::EventManager();
    events.OnBuyModeChanged.Add(this, [&] { ++buyModeEvents; });
    events.OnNotationTypeChanged.Add(this, [&] { ++notationEvents; });

    // The second argument set to false suppresses the event, which is why two changes of the mode
    // give one event below.
    Local.SetCurrentBuyingMode(1, false);
    Local.SetCurrentBuyingMode(BuyingMode::Hundred);
    Local.SetCurrencyNotation(1);
    // The handlers refer to local counters, so they must be removed before the test ends.
    events.OnBuyModeChanged.Remove(this);
    events.OnNotationTypeChanged.Remove(this);

    EXPECT_EQ(buyModeEvents, 1);
    EXPECT_EQ(notationEvents, 1);
    EXPECT_EQ(Store->Texts[Settings::BUYING_MODE_KEY], "2");
    EXPECT_EQ(Store->Texts[Settings::CURRENCY_NOTATION_KEY], "1");
    EXPECT_EQ(Local.GetCurrencyNotation(), 1);
}

TEST_F(LogicLocalSettings, PlayerCopyIsKeptOnlyWhenBothExperienceAndTimeAreAtLeastAsLarge)
{
    struct Case {
        const char* Name;
        double GivenExperience;
        double GivenTimestamp;
        bool Stored;
    };
    // The stored copy has experience 100 and time 1000. It wins when neither given value is
    // larger, so 50 at time 2000 replaces it through the newer time alone, and 150 at time 500
    // through the experience alone. Equal values count as nothing new and are skipped.
    const Case cases[] = {
        {"less experience, newer time", 50, 2000, true},
        {"more experience, older time", 150, 500, true},
        {"equal experience and time", 100, 1000, false},
        {"less experience, older time", 50, 500, false},
        {"more experience and newer time", 150, 2000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new object in each round has no cached copy, so the comparison has to use the text
        // planted below.
        Settings local;
        Player stored;
        stored.Experience = 100;
        stored.Timestamp = 1000;
        Store->Texts[Settings::PLAYER_SAVE_KEY] = Store->Json->Serialize(stored);
        // Planting the text directly does not count as a write, and the counter runs on over the
        // rounds, so only the difference matters.
        const int writesBefore = Store->Writes;

        Player given;
        given.Experience = c.GivenExperience;
        given.Timestamp = c.GivenTimestamp;
        Testing::LogCapture log;
        local.SetPlayerSave(&given);

        EXPECT_EQ(Store->Writes - writesBefore, c.Stored ? 1 : 0);
        EXPECT_EQ(log.Has(LogLevel::Info, "Skipping assignment of player save to the settings"), !c.Stored);
        // Whichever record wins, the getter must return it afterwards: 100 if the given one was
        // skipped.
        ASSERT_NE(local.PlayerSave(), nullptr);
        EXPECT_EQ(local.PlayerSave()->Experience, c.Stored ? c.GivenExperience : 100);
    }
}

TEST_F(LogicLocalSettings, CachedPlayerCopyDoesNotFollowTheLiveRecord)
{
    // The live record moves on after it was stored; the next save must still compare against the
    // values that were stored, not against the record itself.
    Player& player = ThePlayer();
    player.Experience = 10;
    player.Timestamp = 100;
    Local.SetPlayerSave(&player);
    player.Experience = 20;
    player.Timestamp = 200;
    const int writes = Store->Writes;
    // The comparison must be 20 and 200 against the stored 10 and 100. If the cache held the
    // record itself, it would compare 20 with 20 and 200 with 200, find nothing new and lose the
    // save.
    Local.SetPlayerSave(&player);
    EXPECT_EQ(Store->Writes, writes + 1);
    EXPECT_EQ(Store->Json->Deserialize<Player>(Store->Texts[Settings::PLAYER_SAVE_KEY]).Experience, 20);

    Local.SetPlayerSave(nullptr); // none only forgets the copy
    EXPECT_EQ(Store->Writes, writes + 1);
}

TEST_F(LogicLocalSettings, AddEmojiWritesOnlyNewIds)
{
    Store->Texts[Settings::EMOJIS_KEY] = "[4,9]";
    Local.AddEmoji(9);
    EXPECT_EQ(Store->Writes, 0);
    // The new id goes to the end and the existing order stays, so the list is not sorted.
    Local.AddEmoji(2);
    EXPECT_EQ(Store->Writes, 1);
    EXPECT_EQ(Store->Texts[Settings::EMOJIS_KEY], "[4,9,2]");
}

TEST_F(LogicLocalSettings, FrameIsZeroUnlessVipAndAvatarDefaultsToAnUnlockedOne)
{
    // The chosen frame stays stored while VIP is missing; the getter hides it as 0. It therefore
    // returns as soon as VIP does, and the earlier 0 must not have been cached.
    Store->Texts[Settings::CURRENT_FRAME_ID_KEY] = "5";
    EXPECT_EQ(Local.CurrentFrameId(), 0); // logged out: no VIP seconds left
    LogInWithVip(3600);
    EXPECT_TRUE(ThePlayer().IsVip());
    EXPECT_EQ(Local.CurrentFrameId(), 5);
    LogInWithVip(-10);
    EXPECT_EQ(Local.CurrentFrameId(), 0);

    // With a single candidate the drawn avatar is predictable.
    TheConfig().AlwaysUnlockedAvatars = std::vector<int>{31};
    EXPECT_EQ(Local.CurrentAvatarId(), 31);
    EXPECT_EQ(Store->Writes, 0); // the drawn default is not stored

    // Local has already answered with 31, so a separate object is used to meet the empty list.
    Settings withoutAvatars;
    TheConfig().AlwaysUnlockedAvatars = std::vector<int>{};
    Testing::LogCapture log;
    EXPECT_EQ(withoutAvatars.CurrentAvatarId(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No always unlocked avatars"));
}

TEST_F(LogicLocalSettings, VipRegistrationIsTriedAtMostOnceIn30Seconds)
{
    int extended = 0;
    int frames = 0;
    auto& events = GameManager::EventManager();
    events.OnVipExtended.Add(this, [&] { ++extended; });
    events.OnFrameChanged.Add(this, [&] { ++frames; });

    Local.ExtendVipValidity(); // not waiting: nothing
    EXPECT_EQ(extended, 0);

    Local.SetVipWaitingForRegistration("tx-vip");
    EXPECT_EQ(Local.VipRegistrationTransactionId(), "tx-vip");
    Local.ExtendVipValidity();
    // Exactly 30 seconds is still refused and 31 is accepted, so the wait must be strictly longer
    // than 30. The refused call must not restart the wait, or the third call would come just 1
    // second after it.
    Now += 30;
    Frame += 1;
    Local.ExtendVipValidity(); // 30 s later: still too soon
    EXPECT_EQ(extended, 1);
    Now += 1;
    Frame += 1;
    Local.ExtendVipValidity();
    events.OnVipExtended.Remove(this);
    events.OnFrameChanged.Remove(this);

    // Offline, the registration fails: the player is told, the flag stays for the next try.
    EXPECT_EQ(extended, 2);
    // Each accepted attempt also raises the frame event, since the visible frame depends on VIP.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(Alerts->Shown,
        (std::vector<std::string>{"VIP_IS_WAITING_FOR_REGISTRATION", "VIP_IS_WAITING_FOR_REGISTRATION"}));
    EXPECT_TRUE(Local.IsVipWaitingForRegistration());
    EXPECT_EQ(Local.VipRegistrationTransactionId(), "tx-vip");
}

TEST_F(LogicLocalSettings, AVipRegistrationWithoutATransactionIsDroppedUnsent)
{
    int extended = 0;
    GameManager::EventManager().OnVipExtended.Add(this, [&] { ++extended; });
    Local.SetIsVipWaitingForRegistration(true); // as a store written before transactions were kept
    Testing::LogCapture log;
    Local.ExtendVipValidity();
    GameManager::EventManager().OnVipExtended.Remove(this);
    // Without a transaction id there is nothing to register, so the flag is cleared and no
    // extension is announced. Keeping the flag would repeat the error on later calls.
    EXPECT_EQ(extended, 0);
    EXPECT_FALSE(Local.IsVipWaitingForRegistration());
    EXPECT_TRUE(log.Has(LogLevel::Error, "A VIP registration waits without a store transaction id; it is dropped"));
}

TEST_F(LogicLocalSettings, TaskTextsGoThroughTheLanguage)
{
    struct Language : ILanguage {
        std::string Get(const std::string& tag, const std::vector<std::string>& parameters) override
        {
            // The answer shows the tag and the number of parameters, so the test can see what was
            // handed to the language.
            return tag + "(" + std::to_string(parameters.size()) + ")";
        }
    };
    Testing::LogCapture log;
    GameManager::RegisterLanguage(nullptr);
    // With no language registered, the untranslated key itself is the answer.
    EXPECT_EQ(Local.GetTaskName(TaskType::TapTap), "DAILY_TASK_NAME_TAP_TAP");
    GameManager::RegisterLanguage(std::make_shared<Language>());
    EXPECT_EQ(Local.GetTaskName(TaskType::Quest), "DAILY_TASK_NAME_QUESTS(0)");
    EXPECT_EQ(Local.GetTaskDescription(TaskType::BlessFriend, {"3", "x"}), "DAILY_TASK_DESCRIPTION_BLESS_FREIND(2)");
    // An unknown task has no key to look up, so the text is empty even with a language registered.
    EXPECT_EQ(Local.GetTaskName(TaskType::Unknown), "");
    GameManager::RegisterLanguage(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
} // namespace QuorlinLogic
