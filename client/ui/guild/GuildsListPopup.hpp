#pragma once
// The guild list (kind GuildsListPopup): guilds to join or apply to, with three filters (full
// guilds, only free to join, the more experienced first) and a name search, and the button that
// opens guild creation. Rows are cells of the recycling list over MiniGuild records.
//
//   GuildsListPopup   Window (Title, Close, Content: Filters (ShowFull, FreeToJoin,
//                     ExperiencedFirst, each On/Off), Search (Field, Go), Downloading, Empty,
//                     Rows/List/.../Cell[n] (Emblem, Name, Level, Members, Experience,
//                     Description, Joining (Unlocked: Join, Apply; Locked), Applied)), Create
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/main/PopupBases.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class Button;
class InputField;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class MiniGuild;
}

namespace Velmora {

class FeatureLockerSwitch;
class GuildEmblemSpawnerBehaviour;

// A guild's experience with its digits grouped by three from the right and separated by blanks
// over seven groups (the blanks of the unused groups to the left written too); "0" for none.
std::string FormatGuildExperience(std::uint64_t experience);

class GuildsListPopupBehaviour : public PopableObject {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _showFullGuilds;
    Platform::Ref<Harrowby::SwitchBehaviour> _onlyFreeToJoin;
    Platform::Ref<Harrowby::SwitchBehaviour> _moreExperiencedFirst;
    Platform::Ref<Harrowby::SwitchBehaviour> _isDownloading;
    Platform::Ref<Harrowby::SwitchBehaviour> _isGuildListEmpty;
    Platform::Ref<Harrowby::SwitchBehaviour> _isGuildListNotEmpty;
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Platform::Button> _btnCreateGuild;
    Platform::Ref<Platform::InputField> _inputField;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Setup(bool firstEntry);
    void SetupCreateGuildButton();
    void OnClickSwitchShowFullGuilds();
    void OnClickSwitchFreeToJoin();
    void OnClickSwitchExperiencedFirst();
    void OnClickSearchByName();
    void OnClickCreateGuildButton();

protected:
    void OnEnable() override;
};

class GuildsListPopupSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Ref<Platform::Text> _txtLevelValue;
    Platform::Ref<Platform::Text> _txtMembersCountValue;
    Platform::Ref<Platform::Text> _txtGuildName;
    Platform::Ref<Platform::Text> _txtTotalExperience;
    Platform::Ref<Platform::Text> _txtDescription;
    Platform::Ref<Platform::Button> _btnJoin;
    Platform::Ref<Platform::Button> _btnApply;
    Platform::Ref<FeatureLockerSwitch> _lockerSwitch;
    Platform::Ref<Harrowby::SwitchBehaviour> _isAlreadyApplied;
    Platform::Ref<GuildEmblemSpawnerBehaviour> _emblem;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void SetupButtons();
    void OnClickJoinGuild();
    void OnClickApplyGuild();
    void OnClickEmblem();

private:
    std::shared_ptr<QuorlinLogic::MiniGuild> _guild;
};

} // namespace Velmora
