#pragma once
// A snapshot of the game for the headless game's "state" command and for tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/CommunityCommands.hpp"
#include "platform/json/JsonMapping.hpp"

namespace Velmora {

struct GameState {
    // A timed event the server's calendar lists.
    struct EventState {
        int Id = 0;
        // Running now (start <= server now <= end).
        bool Active = false;
        // Whole seconds on the server clock until the start and until the end (0 once passed).
        int SecondsToStart = 0;
        int SecondsToEnd = 0;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("id", self.Id);
            visitor.Field("active", self.Active);
            visitor.Field("secondsToStart", self.SecondsToStart);
            visitor.Field("secondsToEnd", self.SecondsToEnd);
        }
    };
    // An event quest that can be claimed now.
    struct EventQuestState {
        int Event = 0;
        int Quest = 0;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("event", self.Event);
            visitor.Field("quest", self.Quest);
        }
    };

    // The day's daily tasks and milestones: counts per task kind (TaskType value), points, ids.
    struct DailyState {
        std::map<int, double> Progress;
        int Points = 0;
        std::vector<int> ClaimedTasks;
        std::vector<int> ClaimableTasks;
        std::vector<int> ClaimedMilestones;
        std::vector<int> ClaimableMilestones;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("progress", self.Progress);
            visitor.Field("points", self.Points);
            visitor.Field("claimedTasks", self.ClaimedTasks);
            visitor.Field("claimableTasks", self.ClaimableTasks);
            visitor.Field("claimedMilestones", self.ClaimedMilestones);
            visitor.Field("claimableMilestones", self.ClaimableMilestones);
        }
    };
    // The login calendar: the day to claim next (0 without a calendar) and whether it can be now.
    struct CalendarState {
        int Day = 0;
        bool Claimable = false;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("day", self.Day);
            visitor.Field("claimable", self.Claimable);
        }
    };
    // The hell mine as its screens show it.
    struct MineState {
        int Stamina = 0;
        int MaxStamina = 0; // 0 until the mine's configuration is known
        int Floor = 0;
        bool Open = false;
        int SecondsToClose = 0; // whole seconds on the server clock
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("stamina", self.Stamina);
            visitor.Field("maxStamina", self.MaxStamina);
            visitor.Field("floor", self.Floor);
            visitor.Field("open", self.Open);
            visitor.Field("secondsToClose", self.SecondsToClose);
        }
    };

    struct NetworkState {
        // Requests handed to the transport whose callbacks have not run.
        int InFlight = 0;
        // Delayed sends waiting for their time.
        int Delayed = 0;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("inFlight", self.InFlight);
            visitor.Field("delayed", self.Delayed);
        }
    };

    // The player's own guild.
    struct GuildState {
        std::string Id;
        std::string Name;
        int Level = 0;
        int Members = 0;
        std::string Role; // "leader", "officer" or "member"
        int SecondsToNextDonation = 0;
        int SkillPoints = 0; // points still to give to skills
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("id", self.Id);
            visitor.Field("name", self.Name);
            visitor.Field("level", self.Level);
            visitor.Field("members", self.Members);
            visitor.Field("role", self.Role);
            visitor.Field("secondsToNextDonation", self.SecondsToNextDonation);
            visitor.Field("skillPoints", self.SkillPoints);
        }
    };

    struct OnlineState {
        bool LoggedIn = false;
        // The logged-in user's id, else the stored one (empty before the device is connected).
        std::string UserId;
        std::string NickName;
        std::string GuildId;
        // While logged in with the own guild loaded.
        std::optional<GuildState> Guild;
        // Friends, the blessing bonus, the stored messages and today's party.
        CommunityState Community;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("loggedIn", self.LoggedIn);
            visitor.Field("userId", self.UserId);
            visitor.Field("nickname", self.NickName);
            visitor.Field("guildId", self.GuildId);
            visitor.Field("guild", self.Guild);
            visitor.Field("friends", self.Community.Friends);
            visitor.Field("blessingBonus", self.Community.BlessingBonus);
            visitor.Field("messages", self.Community.Messages);
            visitor.Field("party", self.Community.Party);
        }
    };

    // One slot of a game shop, as offered now.
    struct ShopSlotState {
        int Id = 0;
        // "price", "money" (a store product) or "video".
        std::string Pay;
        int Item = 0;
        double Amount = 0;
        int PriceItem = 0; // 0 without a price
        double PriceAmount = 0;
        bool SoldOut = false;
        bool AbleToBuy = false;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("id", self.Id);
            visitor.Field("pay", self.Pay);
            visitor.Field("item", self.Item);
            visitor.Field("amount", self.Amount);
            visitor.Field("priceItem", self.PriceItem);
            visitor.Field("priceAmount", self.PriceAmount);
            visitor.Field("soldOut", self.SoldOut);
            visitor.Field("ableToBuy", self.AbleToBuy);
        }
    };
    struct GameShopState {
        int Type = 0;
        // Whole seconds on the server clock to the next refresh; -1 for a shop without a timer.
        int RefreshSeconds = 0;
        int GemsRefreshPrice = 0; // 0 when it cannot be refreshed for gems
        std::vector<ShopSlotState> Slots; // the slots on offer, in the shop's order
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("type", self.Type);
            visitor.Field("refreshSeconds", self.RefreshSeconds);
            visitor.Field("gemsRefreshPrice", self.GemsRefreshPrice);
            visitor.Field("slots", self.Slots);
        }
    };
    struct StoreState {
        // Store product id (ShopProduct.Id) to times bought.
        std::map<int, int> BoughtProducts;
        int PiggyBank = 0; // whole gems saved
        int VipSeconds = 0;
        bool VipWaitingForRegistration = false;
        std::vector<GameShopState> Shops;
        // The special offer on show (0 for none) and its seconds left.
        int Offer = 0;
        int OfferSeconds = 0;
        int NextOfferSeconds = 0;
        int NpcOffer = 0; // the NPC offer on show, 0 for none
        int PendingPurchases = 0; // store purchases not answered yet
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("boughtProducts", self.BoughtProducts);
            visitor.Field("piggyBank", self.PiggyBank);
            visitor.Field("vipSeconds", self.VipSeconds);
            visitor.Field("vipWaiting", self.VipWaitingForRegistration);
            visitor.Field("shops", self.Shops);
            visitor.Field("offer", self.Offer);
            visitor.Field("offerSeconds", self.OfferSeconds);
            visitor.Field("nextOfferSeconds", self.NextOfferSeconds);
            visitor.Field("npcOffer", self.NpcOffer);
            visitor.Field("pending", self.PendingPurchases);
        }
    };

    struct CraftsState {
        // Recipe id to the crafts made today, and to the whole seconds left of its cooldown.
        std::map<int, int> Today;
        std::map<int, int> Cooldowns;

        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("today", self.Today);
            visitor.Field("cooldowns", self.Cooldowns);
        }
    };

    struct SoulState {
        // The logged-in user's enhances, and the non-zero totals by effect name.
        int Enhances = 0;
        std::map<std::string, double> Totals;

        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("enhances", self.Enhances);
            visitor.Field("totals", self.Totals);
        }
    };

    double Jules = 0;
    double Watts = 0;
    double Gems = 0;
    double TapValue = 0;
    double JulesPerSecond = 0;
    double WattsPerSecond = 0;
    double GemsPerSecond = 0;
    int Level = 0;
    double Experience = 0;
    int CurrentAge = 0;
    // Income object id to the amount owned.
    std::map<int, int> IncomeObjects;
    // Ids of the researches finished in this run.
    std::vector<int> FinishedResearches;
    // The researches running now, the chosen skills, the unlocked species and the gem resets of
    // the skill tree done so far.
    std::vector<int> RunningResearches;
    std::vector<int> Skills;
    std::vector<int> UnlockedSpecies;
    int SkillResetsByGems = 0;
    // The scheduled events in calendar order, and the claimable event quests, highest progress first.
    std::vector<EventState> Events;
    std::vector<EventQuestState> ClaimableEventQuests;
    DailyState Daily;
    CalendarState Calendar;
    // The listed quests in display order, and the achievements whose goal is met and unclaimed.
    std::vector<int> ClaimableQuests;
    std::vector<int> ClaimableAchievements;
    MineState Mine;
    NetworkState Network;
    OnlineState Online;
    // The open popups by kind name, the one on top last.
    std::vector<std::string> Popups;
    // The game scene shown: "main" or "heaven".
    std::string Scene = "main";
    struct LoadingState {
        bool Running = false;
        int Done = 0;
        int ToDo = 0;
        // Loads finished so far (the first start and every reload).
        int Loads = 0;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("running", self.Running);
            visitor.Field("done", self.Done);
            visitor.Field("toDo", self.ToDo);
            visitor.Field("loads", self.Loads);
        }
    };
    LoadingState Loading;
    StoreState Store;
    CraftsState Crafts;
    SoulState Soul;

    HARROWBY_JSON_FIELDS(Jules, Watts, Gems, TapValue, JulesPerSecond, WattsPerSecond, GemsPerSecond, Level, Experience,
        CurrentAge, IncomeObjects, FinishedResearches, RunningResearches, Skills, UnlockedSpecies, SkillResetsByGems);
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        visitor.Field("events", self.Events);
        visitor.Field("eventQuests", self.ClaimableEventQuests);
        visitor.Field("daily", self.Daily);
        visitor.Field("calendar", self.Calendar);
        visitor.Field("quests", self.ClaimableQuests);
        visitor.Field("achievements", self.ClaimableAchievements);
        visitor.Field("mine", self.Mine);
        visitor.Field("network", self.Network);
        visitor.Field("online", self.Online);
        visitor.Field("popups", self.Popups);
        visitor.Field("scene", self.Scene);
        visitor.Field("loading", self.Loading);
        visitor.Field("store", self.Store);
        visitor.Field("crafts", self.Crafts);
        visitor.Field("soul", self.Soul);
    }

    // The state of the game the logic holds now.
    static GameState Capture();
};

} // namespace Velmora
