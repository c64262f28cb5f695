/*
 * Holds the constant table from which the bars are built, and the gate that turns a popup request
 * into either the popup or an alert. MainScreen.cpp walks the table through MainButtons() and
 * binds each row's handler to the button it makes. Handlers are plain functions without state, so
 * they look up the live menu or popup manager at the moment of the press.
 */
#include "client/ui/main/MainRoutes.hpp"

#include <cstring>

#include "client/shell/GameMaster.hpp"
#include "client/ui/guild/GuildPopup.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/social/FriendsListPanel.hpp"
#include "logic/core/ClientServices.hpp"

namespace Velmora {
namespace {

// The table takes only plain functions, while the toggle is a member of the live menu, so this
// looks the menu up at each press. Without a menu the press does nothing.
void ToggleMore()
{
    if (BottomMenuBehaviour* menu = BottomMenuBehaviour::Instance())
        menu->OnClickShowMenuMore();
}

// Name, bar, symbol, caption, the popup it leads to, the handler.
constexpr MainButton BUTTONS[] = {
    {"BigBang", MenuBar::Top, "menu_big_bang", "", PopAbleType::BigBang, &TopBarBehaviour::ShowBigBang},
    {"Shop", MenuBar::Top, "menu_shop", "", PopAbleType::Shop, &TopBarBehaviour::ShowShop},
    {"Settings", MenuBar::Top, "menu_settings", "", PopAbleType::Settings, &TopBarBehaviour::ShowSettings},
    {"Chat", MenuBar::Top, "menu_chat", "", PopAbleType::CloudChat, &TopBarBehaviour::ShowChat},
    {"World", MenuBar::Bottom, "menu_world", "MENU_WORLD", PopAbleType::IncomeObjects, &BottomMenuBehaviour::ShowWorld},
    {"Research", MenuBar::Bottom, "menu_research", "MENU_RESEARCH", PopAbleType::Researches,
        &BottomMenuBehaviour::ShowResearches},
    {"Quests", MenuBar::Bottom, "menu_quests", "MENU_QUESTS", PopAbleType::Quests, &BottomMenuBehaviour::ShowQuests},
    {"Ages", MenuBar::Bottom, "menu_ages", "MENU_AGES", PopAbleType::Age, &BottomMenuBehaviour::ShowAges},
    {"Species", MenuBar::Bottom, "menu_species", "MENU_SPECIES", PopAbleType::Species,
        &BottomMenuBehaviour::ShowSpecies},
    {"More", MenuBar::Bottom, "menu_more", "MENU_MORE", PopAbleType::Unknown, &ToggleMore},
    {"DailyTasks", MenuBar::More, "menu_daily_tasks", "MENU_DAILY_TASKS", PopAbleType::DailyTasks,
        &BottomMenuBehaviour::OnClickShowDailyTasks},
    {"Statistics", MenuBar::More, "menu_statistics", "MENU_STATISTICS", PopAbleType::Statistics,
        &BottomMenuBehaviour::ShowStatistics},
    {"Heaven", MenuBar::More, "menu_heaven", "MENU_HEAVEN", PopAbleType::Unknown,
        &BottomMenuBehaviour::OnClickShowHeaven},
    {"Events", MenuBar::More, "menu_events", "MENU_EVENTS", PopAbleType::EventCalendar,
        &BottomMenuBehaviour::OnClickShowEvents},
    {"Mailbox", MenuBar::More, "menu_mailbox", "MENU_MAILBOX", PopAbleType::Mailbox,
        &BottomMenuBehaviour::OnClickShowMailbox},
    {"Leaderboard", MenuBar::More, "menu_leaderboard", "MENU_LEADERBOARD", PopAbleType::Leaderboard,
        &BottomMenuBehaviour::OnClickedLeaderboard},
    {"Friends", MenuBar::More, "menu_friends", "MENU_FRIENDS", PopAbleType::FriendsListPanel,
        &FriendsListPanelBehaviour::Toggle},
    // The guild list, or the player's own guild, as the guild house in Heaven opens them.
    {"Guild", MenuBar::More, "menu_guild", "MENU_GUILD", PopAbleType::GuildsListPopup,
        &GuildsButtonBehaviour::OpenGuilds},
};

} // namespace

// The span views a constant array of static lifetime, so it and pointers to its rows stay valid
// for the whole run. The order of rows within one bar is the order of its buttons.
std::span<const MainButton> MainButtons()
{
    return BUTTONS;
}

// Compares the text exactly, case included, and answers null for an unknown name. `name` itself
// must not be null, since strcmp reads it.
const MainButton* FindMainButton(const char* name)
{
    for (const MainButton& button : BUTTONS)
        if (std::strcmp(button.Name, name) == 0)
            return &button;
    return nullptr;
}

// A missing popup manager counts as not built, so callers may ask before the manager exists.
bool IsBuilt(PopAbleType kind)
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsRegistered(kind);
}

bool ShowOrArrivesLater(PopAbleType kind, Harrowby::PopupParameter parameter)
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    // The manager is tested first because the second test goes through it. Both failures end in
    // the same alert, and the parameter is then dropped unused.
    if (!popups || !popups->IsRegistered(kind)) {
        QuorlinLogic::AlertManager::Show(ARRIVES_LATER_KEY);
        return false;
    }
    // The registration is looked up on each call, so a kind registered after the buttons were
    // built still opens. True means only that the request was passed on.
    popups->Show(kind, std::move(parameter));
    return true;
}

} // namespace Velmora
