#pragma once
// A loaded game for the party, friends and mailbox rules without a server: a small catalogue (two
// party ingredients, a party booster, a gift, the bless coin), a kept transport that records what
// would be sent, recorded alerts and input blocking, and user-1 logged in as a member of g-1 at a
// fixed server time of the day.
#include <memory>
#include <string>
#include <vector>

#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic::Testing {

class SocialFixture : public LogicFacadeFixture {
public: // the tests' case tables reach the helpers through the fixture
    enum Ids { GEMS = 3, FLOUR = 101, SUGAR = 102, BOOSTER = 60, GIFT = 70, BLESS_COIN = 112, GIFT_CONTENT = 7 };
    // 2027-01-15 00:00:00 UTC; the tests run at noon of that day unless they move the clock.
    static constexpr double DAY = 1799971200;

    std::shared_ptr<ScriptedNetwork> Network = std::make_shared<ScriptedNetwork>();
    std::shared_ptr<RecordedInputBlocker> Blocker = std::make_shared<RecordedInputBlocker>();
    std::shared_ptr<GuildModel> GuildRecord;
    std::shared_ptr<UserModel> UserRecord;

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        Now = DAY + 43200;
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("user-1");
        auto templates = std::make_shared<ItemTemplates>();
        auto add = [&](int id, ItemType type) -> ItemModel& {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Type = type;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            templates->Items.push_back(model);
            return *model;
        };
        add(GEMS, ItemType::Generic);
        add(GIFT_CONTENT, ItemType::Generic);
        add(FLOUR, ItemType::Generic);
        add(SUGAR, ItemType::Generic);
        add(BOOSTER, ItemType::GuildPartyBooster);
        add(GIFT, ItemType::Gift).PackageReward
            = std::make_shared<RewardModel>(RewardModel{{ItemAmountModel{GIFT_CONTENT, 5}}});
        add(BLESS_COIN, ItemType::Generic);
        GameManager::Items().Refresh(templates);
        InputBlocker::Register(Blocker);
        GameManager::RegisterNetworkManager(Network);
    }

    void TearDown() override
    {
        GameManager::RegisterNetworkManager(nullptr);
        InputBlocker::Register(nullptr);
        GameManager::Items().Refresh(nullptr);
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("");
        LogicFacadeFixture::TearDown();
    }

    void At(double serverTime)
    {
        Now = serverTime;
        ++Frame;
    }

    // user-1 logged in; in g-1 (as a member, or its leader) unless `inGuild` is false.
    void LogIn(bool inGuild = true, bool leader = false)
    {
        UserRecord = std::make_shared<UserModel>();
        UserRecord->UserId = "user-1";
        if (inGuild)
            UserRecord->GuildId = "g-1";
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(UserRecord));
        if (!inGuild)
            return;
        GuildRecord = std::make_shared<GuildModel>();
        GuildRecord->GuildId = "g-1";
        GuildRecord->Members.emplace();
        for (const auto& [id, experience] :
            std::vector<std::pair<std::string, double>>{{"user-1", 100}, {"u-2", 300}, {"u-3", 200}, {"u-4", 50}}) {
            auto member = std::make_shared<SafeUserModel>();
            member->UserId = id;
            member->NickName = "nick-" + id;
            member->Experience = experience;
            GuildRecord->Members->push_back(member);
        }
        GuildRecord->Leader = GuildRecord->Members->at(leader ? 0 : 1);
        GuildRecord->GuildOfficerIds.emplace();
        GuildRecord->GuildPartySave = std::make_shared<GuildPartySaveModel>();
        GuildRecord->GuildPartySave->Log.emplace();
        GuildRecord->GuildPartySave->Claims.emplace();
        GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(GuildRecord));
    }

    // Today's party 7 (created at 00:00:10) with flour (30 s per item, 1 point, at most 50) and sugar
    // (10 s per item, 1.5 points), milestones 1 (100 points) and 2 (300 points), and a party
    // configuration of two hours.
    void TodaysParty(double createdTs = DAY + 10)
    {
        auto config = std::make_shared<GuildPartyConfigModel>();
        config->GuildPartyTime = 7200;
        GameManager::Backend().SetGuildPartyConfigModel(config);
        auto party = std::make_shared<GuildPartyModel>();
        party->Id = 7;
        party->CreatedTs = createdTs;
        party->Season = 4;
        party->Ingredients.emplace();
        party->Ingredients->push_back(
            std::make_shared<GuildPartyIngredientModel>(GuildPartyIngredientModel{FLOUR, 1, 30.0f, 1, 50}));
        party->Ingredients->push_back(
            std::make_shared<GuildPartyIngredientModel>(GuildPartyIngredientModel{SUGAR, 1, 10.0f, 1.5, 50}));
        party->Milestones.emplace();
        for (const auto& [id, score] : std::vector<std::pair<int, int>>{{1, 100}, {2, 300}}) {
            auto milestone = std::make_shared<MilestoneModel>();
            milestone->Id = id;
            milestone->RequiredScore = score;
            milestone->Reward = std::make_shared<RewardModel>(RewardModel{{ItemAmountModel{GEMS, 10}}});
            party->Milestones->push_back(milestone);
        }
        Party().Refresh(party);
    }

    // The guild's save of the party: opened at `openTs` with the score; `lines` newest first.
    void Opened(double openTs, int score = 0, std::vector<GuildPartyLogLineModel> lines = {})
    {
        auto save = std::make_shared<GuildPartySaveModel>();
        save->GuildPartyId = 7;
        save->OpenTs = openTs;
        save->Score = score;
        save->Log.emplace();
        for (auto& line : lines)
            save->Log->push_back(std::make_shared<GuildPartyLogLineModel>(std::move(line)));
        save->Claims.emplace();
        GuildRecord->GuildPartySave = save;
        ReplaceGuild();
    }

    // A new guild object over the record, as an answer with a guild brings.
    void ReplaceGuild() { GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(GuildRecord)); }

    static GuildParty& Party() { return GameManager::Backend().GuildParty(); }
    Inventory& Owned() { return ThePlayer().GetInventory(); }
};

} // namespace QuorlinLogic::Testing
