/*
 * Adds a band of four crystal counters above a crafts list that has the two mine tabs.
 * MakeMineCraftsPanel builds the window and stores the band's texts and icons in the behaviour;
 * Setup fills them and then runs the base set-up, with GetCurrentTab and SetupMenu overridden for
 * the mine tab ids. While the panel is enabled, a finished craft or a crafts refresh event
 * rewrites the counters alone, without a new Setup. OnEnable, OnDisable and Setup each have to
 * pass the call on to CraftsPanel.
 */
#include "client/ui/hellmine/MineCraftsPanel.hpp"

#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/hellmine/MineLook.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/Items.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

std::string OwnedText(int itemId)
{
    return Amount(ItemExtensions::OwnedAmount(GameManager::Items().GetItem(itemId)));
}

} // namespace

void MineCraftsPanelBehaviour::OnEnable()
{
    // Clearing first keeps a repeated enable from subscribing twice, which would rewrite the
    // counters twice per event.
    _mineSubscriptions.Reset();
    if (EventsManager* events = GameMaster::Events())
        _mineSubscriptions.Add(events->RefreshCraftsPanel, [this] { SetupElementsValues(); });
    _mineSubscriptions.Add(GameManager::EventManager().OnCraftDone, [this] { SetupElementsValues(); });
    CraftsPanel::OnEnable();
}

void MineCraftsPanelBehaviour::OnDisable()
{
    _mineSubscriptions.Reset();
    CraftsPanel::OnDisable();
}

void MineCraftsPanelBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    SetupElementsValues();
    SetupIcons();
    CraftsPanel::Setup(parameter);
}

void MineCraftsPanelBehaviour::SetupElementsValues()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    // Without a config there are no item ids to look up, so the texts keep what they last showed.
    if (!config)
        return;
    SetText(_fireElementNumber, OwnedText(config->FireMineElementId), true);
    SetText(_iceElementNumber, OwnedText(config->IceMineElementId), true);
    SetText(_greenElementNumber, OwnedText(config->GreenMineElementId), true);
    SetText(_yellowElementNumber, OwnedText(config->YellowMineElementId), true);
}

void MineCraftsPanelBehaviour::SetupIcons()
{
    // The argument is the mine kind, not the cell's position in the band. MineLook::Of answers an
    // unknown kind with the green look, so a wrong number here shows a green crystal instead of
    // failing.
    const auto icon = [](const Platform::Ref<Platform::Image>& image, int mineType) {
        if (Platform::Image* i = image.Get())
            i->SetSprite(MineLook::Of(mineType).ElementGraphics);
    };
    icon(_fireElementIcon, 2);
    icon(_iceElementIcon, 1);
    icon(_greenElementIcon, 0);
    icon(_yellowElementIcon, 3);
}

QuorlinLogic::CraftTab MineCraftsPanelBehaviour::GetCurrentTab() const
{
    const auto tab = MineTabToIndex.find(_currentTabId);
    return tab == MineTabToIndex.end() ? QuorlinLogic::CraftTab::Materials : tab->second;
}

void MineCraftsPanelBehaviour::SetupMenu()
{
    // An opening starts on the mine trophies; later set-ups only redraw the tab buttons.
    if (!_wasSetup)
        _currentTabId = FIRST_MINE_TAB_ID;
    // The tab id (6 or 7) is not the button's position in the menu, so it is translated first; an
    // id without a button selects button 0.
    const auto selected = _tabIdToButton.find(_currentTabId);
    Kit::ShowSelectedTab(_menu, selected == _tabIdToButton.end() ? 0 : selected->second);
}

PopableObject* MakeMineCraftsPanel(Platform::RectTransform& parent)
{
    // Has to run before the icons below name mine_element_green, the picture they carry until
    // SetupIcons replaces it.
    MineLook::RegisterSprites();
    const Kit::PopupFrame frame = PopupWithClose("MineCrafts", parent, "MINE_CRAFTS", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<MineCraftsPanelBehaviour>();
    const float band = 104.0f;
    // The two tabs pair by position with ids 6 and 7, which must stay the keys of MineTabToIndex.
    // The last argument reserves the height of the crystal band plus one gap.
    Platform::SceneObject* content = BuildCraftsPanelBody(frame, *panel,
        {{"Trophies", "CRAFTS_TAB_MINE_TROPHIES"}, {"Specials", "CRAFTS_TAB_MINE_SPECIALS"}}, {6, 7},
        band + Theme::RowGap);
    Platform::SceneObject* elements = Kit::TopBand("Elements", *content, band, 0.0f, 0.0f);
    Kit::Card(*elements);
    struct Element {
        const char* Name;
        Platform::Ref<Platform::Text>* Number;
        Platform::Ref<Platform::Image>* Icon;
    };
    const Element list[] = {{"Fire", &panel->_fireElementNumber, &panel->_fireElementIcon},
        {"Ice", &panel->_iceElementNumber, &panel->_iceElementIcon},
        {"Green", &panel->_greenElementNumber, &panel->_greenElementIcon},
        {"Yellow", &panel->_yellowElementNumber, &panel->_yellowElementIcon}};
    Kit::LabelStyle amount = Kit::Amount;
    amount.Size = Theme::BodySize;
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres four cells: x is -336, -112, 112 and 336, which leaves 16
        // between cells 208 wide. Another number of cells needs another offset.
        Platform::SceneObject* cell
            = Kit::Centred(list[i].Name, *elements, {(i - 1.5f) * 224.0f, 0.0f}, {208.0f, 80.0f});
        *list[i].Icon = Kit::Picture(
            *Kit::Anchored("Icon", *cell, {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "mine_element_green");
        *list[i].Number
            = Kit::Label(*Kit::Anchored("Amount", *cell, {0.0f, 0.5f}, {88.0f, 0.0f}, {120.0f, 72.0f}), amount);
    }
    return panel;
}

} // namespace Velmora
