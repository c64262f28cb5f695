#pragma once
// The mine crafts: the crafts panel on the two mine tabs (the mine trophies and the mine specials),
// with the owned amounts and the icons of the four mines' crystals above the tabs.
//
//   MineCrafts  Dim, Window: Title, Close, Content/Elements/(Fire, Ice, Green, Yellow) (Icon,
//     Amount), Content/Body/Tabs (Trophies, Specials), Content/Body/Amount, Content/Body/Area/List
#include <map>

#include "client/ui/items/CraftsPanel.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {

class MineCraftsPanelBehaviour : public CraftsPanel {
public:
    static constexpr int FIRST_MINE_TAB_ID = 6;
    // The panel's tab ids and the tabs they list; an id without an entry lists Materials.
    const std::map<int, QuorlinLogic::CraftTab> MineTabToIndex{
        {6, QuorlinLogic::CraftTab::MineTrophies}, {7, QuorlinLogic::CraftTab::MineSpecials}};

    // Template settings.
    Platform::Ref<Platform::Text> _fireElementNumber, _iceElementNumber, _greenElementNumber, _yellowElementNumber;
    Platform::Ref<Platform::Image> _fireElementIcon, _iceElementIcon, _greenElementIcon, _yellowElementIcon;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    QuorlinLogic::CraftTab GetCurrentTab() const override;
    void SetupMenu() override;
    void SetupElementsValues();
    void SetupIcons();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _mineSubscriptions;
};

} // namespace Velmora
