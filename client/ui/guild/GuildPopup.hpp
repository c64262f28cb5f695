#pragma once
// The guild popup (kind GuildPopup), the hub of the guild screens: one guild by its id, the
// player's own or any other (name, tag, description, level and experience, emblem, skill levels
// and runes). The player's own guild adds the latest donations, the two donation buttons with the
// cooldown, the members, inventory, ranking, party and chat buttons, and the leader's and the
// officers' menus; a guild the player could join shows join or apply behind its minimum level.
// The popup fetches the guild itself (the own guild always forced) and only calls the logic.
//
// Also here: the guild house button pinned to the guild house in Heaven (GuildsButtonBehaviour),
// which opens the guild list or the own guild, and the promotion panel offered after a big bang
// (kind GuildPromotionPanel) until the player dismisses it.
//
//   GuildPopup   Window (Title, Close, Content: Header (Emblem, Name, Tag, Level, Progress,
//                Experience), Description, Skills, Runes (List, NoRunes), Donations/Row[i],
//                Donate (Donate, ExtraDonate, NotAvailable, Locked/Timer, NotMember, Coins),
//                Buttons (Members, Inventory, Ranking, Party, Chat), LeaderMenu (Applications,
//                Officers, NewLeader, Edit, SkillsLeader, AutoInvite), OfficerMenu (Applications,
//                AutoInvite)), Leave, Joining (Unlocked: Join, Apply; Locked), Applied)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Guild;
}

namespace Velmora {

class FeatureLockerSwitch;
class GuildEmblemSpawnerBehaviour;
class GuildSkillsBehaviour;
class ItemListBehaviour;
class TextAnimation;

class GuildPopup : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _leaderMenu;
    Platform::Ref<Harrowby::SwitchBehaviour> _officerMenu;
    Platform::Ref<Platform::Text> _tfGuildName;
    Platform::Ref<Platform::Text> _tfGuildTag;
    Platform::Ref<Platform::Text> _tfGuildDescription;
    Kit::ProgressBar _levelProgress;
    Platform::Ref<Platform::Text> _tfCurrentLevel;
    Platform::Ref<Platform::Text> _tfCurrentExperience;
    Platform::Ref<Platform::Button> _btnExtraDonate;
    Platform::Ref<Platform::Button> _btnDonate;
    Platform::Ref<Platform::Button> _btnLeaveGuild;
    Platform::Ref<Harrowby::SwitchBehaviour> _donateNotAvailable;
    Platform::Ref<Harrowby::SwitchBehaviour> _donateIsLocked;
    Platform::Ref<Harrowby::SwitchBehaviour> _cantDonateNotMemberOfThisGuild;
    Platform::Ref<Platform::Text> _tfDonateTimer;
    Platform::Ref<Platform::Button> _btnJoin;
    Platform::Ref<Platform::Button> _btnApply;
    Platform::Ref<FeatureLockerSwitch> _lockerSwitch;
    Platform::Ref<Harrowby::SwitchBehaviour> _isAlreadyApplied;
    std::vector<Platform::Ref<Platform::Text>> _donations;
    Platform::Ref<GuildEmblemSpawnerBehaviour> _emblem;
    Platform::Ref<TextAnimation> _textAnimation;
    Platform::Ref<GuildSkillsBehaviour> _skills;
    Platform::Ref<ItemListBehaviour> _runes;
    Platform::Ref<Platform::SceneObject> _noRunesYet;
    Platform::Ref<Platform::SceneObject> _guildsRankingButton;
    Platform::Ref<Platform::SceneObject> _ownGuildButtons; // party and chat

    // The parameter is the guild's id (text); anything else counts as none.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    const std::shared_ptr<QuorlinLogic::Guild>& ShownGuild() const { return _guild; }
    bool IsDonateSent() const { return _isDonateSent; }

    void OnClickDonate();
    void OnClickExtraDonate();
    void OnClickJoinGuild();
    void OnClickApplyGuild();
    void OnClickLeaveGuild();
    void OnClickMembers();
    void OnClickManageApplications();
    void OnClickAssignNewLeader();
    void OnClickManageOfficers();
    void OnClickEditGuild();
    void OnClickGuildsRanking();
    void OnClickSkillsLeaderButton();
    void OnClickShowManageAutoInvite();
    void OnClickShowInventory();
    void OnClickParty();
    void OnClickChat();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Donate(bool extra);
    void SetupDonationElements();
    void SetupButtons();
    void SetupDonations();
    void SetupRunes();
    bool IsOwnGuild() const;
    void OpenMembers(int mode);

    int _secondsTillNextDonate = 0;
    bool _isDonateSent = false;
    std::shared_ptr<QuorlinLogic::Guild> _guild;
    Platform::Subscriptions _subscriptions;
};

// The guild house button over the guild house in Heaven.
class GuildsButtonBehaviour : public UIWorldPositionFollowableBehaviour {
public:
    Platform::Ref<Platform::SceneObject> _minLevelInfoGo;
    Platform::Ref<Platform::Text> _minLevelInfoLabel;

    // The live button, or none (it exists only while Heaven is loaded).
    static GuildsButtonBehaviour* Instance();
    void Refresh();
    // At the unlock level the guild list (in no guild) or the own guild; below it the alert
    // "REQUAIRED_LEVEL" with the level.
    void OnClick();
    // The same rule from anywhere (the bottom menu's guild entry).
    static void OpenGuilds();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetupLabels();
    static inline Platform::Ref<GuildsButtonBehaviour> _instance;
    Platform::Subscriptions _subscriptions;
};

// Offered after each big bang once guilds are open to the player, until dismissed once.
class GuildPromotionPanelBehaviour : public PopableObject {
public:
    // Listens for big bangs from now on (called once when the panel is spawned).
    void RegisterEvent();
    void Setup(const Harrowby::PopupParameter&) override { }
    void TryShowPromotionPanel();
    void OnClickGoToGuildsButton();
    void OnClickExitButton() override;

protected:
    void OnDestroy() override;

private:
    Platform::Subscriptions _bigBangSubscription;
};

// Switches to Heaven when it is not shown, then waits up to 30 × 0.1 s for the guild house button
// and runs its click; nothing when it never comes. `onStart` runs once the task has started.
void ShowHeavenThenGuildHouse(std::function<void()> onStart = nullptr);
// The waiting itself, as a task (for tests that run it on their own component).
Platform::Task TryToOpenGuildHouse();
// Builds the guild house button over the guild house figure of Heaven's button layer.
void BuildGuildHouseButton(Platform::SceneObject& heavenRoot);

} // namespace Velmora
