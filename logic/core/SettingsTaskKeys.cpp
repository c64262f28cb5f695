// The localisation keys of the daily task kinds. Kept apart from the rest of the settings, which
// reach the facade, so that the tables stand on their own.
#include "logic/core/Settings.hpp"

namespace QuorlinLogic {

// The keys are written out one by one because they cannot be derived from the enumerator or from
// the description key: SendGift has the name key ending in GIFT, while its description key ends in
// SEND_GIFT. A new kind needs a case here and in TaskDescriptionKey. The returned pointers are
// string literals, valid for the whole run, and the caller must not free them.
const char* Settings::TaskNameKey(TaskType type)
{
    switch (type) {
    case TaskType::Research:
        return "DAILY_TASK_NAME_RESEARCH";
    case TaskType::CreateIncomeObject:
        return "DAILY_TASK_NAME_INCOME_OBJECTS";
    case TaskType::Quest:
        return "DAILY_TASK_NAME_QUESTS";
    case TaskType::TapTap:
        return "DAILY_TASK_NAME_TAP_TAP";
    case TaskType::Donate:
        return "DAILY_TASK_NAME_DONATE";
    case TaskType::SendGift:
        return "DAILY_TASK_NAME_GIFT";
    case TaskType::CraftItem:
        return "DAILY_TASK_NAME_CRAFT";
    case TaskType::CollectExperience:
        return "DAILY_TASK_NAME_COLLECT_EXP";
    case TaskType::ProcessAeon:
        return "DAILY_TASK_NAME_PROCESS_AEON";
    case TaskType::DonateGuildParty:
        return "DAILY_TASK_NAME_DONATE_GUILD_PARTY";
    case TaskType::MineFloors:
        return "DAILY_TASK_NAME_MINE_FLOORS";
    case TaskType::MineDrops:
        return "DAILY_TASK_NAME_MINE_DROPS";
    case TaskType::BlessFriend:
        return "DAILY_TASK_NAME_BLESS_FRIEND";
    case TaskType::StaminaUse:
        return "DAILY_TASK_NAME_STAMINA_USE";
    // Listed explicitly and without a default label, so a compiler that checks switches over enums
    // can report a kind added to TaskType but forgotten here.
    case TaskType::Unknown:
        break;
    }
    // Reached by Unknown and by a number cast to TaskType that matches no enumerator. Test for
    // null before building a std::string from the result, since constructing one from a null
    // pointer is undefined.
    return nullptr;
}

// Mirrors TaskNameKey case for case, so a kind has either both keys or neither.
const char* Settings::TaskDescriptionKey(TaskType type)
{
    switch (type) {
    case TaskType::Research:
        return "DAILY_TASK_DESCRIPTION_RESEARCH";
    case TaskType::CreateIncomeObject:
        return "DAILY_TASK_DESCRIPTION_INCOME_OBJECTS";
    case TaskType::Quest:
        return "DAILY_TASK_DESCRIPTION_QUESTS";
    case TaskType::TapTap:
        return "DAILY_TASK_DESCRIPTION_TAP_TAP";
    case TaskType::Donate:
        return "DAILY_TASK_DESCRIPTION_DONATE";
    case TaskType::SendGift:
        return "DAILY_TASK_DESCRIPTION_SEND_GIFT";
    case TaskType::CraftItem:
        return "DAILY_TASK_DESCRIPTION_CRAFT";
    case TaskType::CollectExperience:
        return "DAILY_TASK_DESCRIPTION_COLLECT_EXP";
    case TaskType::ProcessAeon:
        return "DAILY_TASK_DESCRIPTION_PROCESS_AEON";
    case TaskType::DonateGuildParty:
        return "DAILY_TASK_DESCRIPTION_DONATE_GUILD_PARTY";
    case TaskType::MineFloors:
        return "DAILY_TASK_DESCRIPTION_MINE_FLOORS";
    case TaskType::MineDrops:
        return "DAILY_TASK_DESCRIPTION_MINE_DROPS";
    case TaskType::BlessFriend:
        return "DAILY_TASK_DESCRIPTION_BLESS_FREIND";
    case TaskType::StaminaUse:
        return "DAILY_TASK_DESCRIPTION_STAMINA_USE";
    case TaskType::Unknown:
        break;
    }
    // Same null result as for the names, with the same need to test it first.
    return nullptr;
}

} // namespace QuorlinLogic
