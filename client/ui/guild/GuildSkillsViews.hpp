#pragma once
// The guild skills views: the grid of a guild's skills (GuildSkillsBehaviour), one skill with its
// level and, for the leader, its upgrade button (GuildSkillBehaviour), the leader's popup for
// spending the free points (kind GuildLeaderSkillsPopup) and the description of one skill (kind
// GuildSkillDescription). A skill at level 0, or one the guild never raised, is drawn grey and
// without a level. Levels, points and the upgrade belong to the logic's Guilds.
//
//   GuildSkills ("Skills")               Skill[i] (Image, Level/Label, Upgrade)
//   GuildLeaderSkillsPopup               Window (Title, Close, Content: Points, Skills)
//   GuildSkillDescription                Window (Title, Close, Content: View, Description)
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "logic/social/GuildSkillsConfig.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class GuildSkillInfo;
}

namespace Velmora {

using GuildSkillList = std::vector<std::shared_ptr<QuorlinLogic::GuildSkillInfo>>;

class GuildSkillBehaviour : public Platform::Component {
public:
    struct GuildSkillSetup {
        QuorlinLogic::GuildSkillType Type = QuorlinLogic::GuildSkillType::Unknown;
        const char* Image = ""; // the skill's symbol
    };

    // Template settings.
    std::vector<GuildSkillSetup> _skillSetups;
    Platform::Ref<Platform::SceneObject> _levelParent;
    Platform::Ref<Platform::Text> _levelLabel;
    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Button> _upgradeSkillButton;

    // Shows one skill of the list (none: the player's own guild), with the upgrade button in
    // leader mode.
    void Setup(QuorlinLogic::GuildSkillType type, const GuildSkillList* skills, bool leaderMode);
    // The image alone, always in colour, not clickable.
    void SetupImageOnly(QuorlinLogic::GuildSkillType type);
    // The shown skill's entry, or none (a skill the guild never raised has none).
    std::shared_ptr<QuorlinLogic::GuildSkillInfo> SkillInfo();
    void OnClickSkill();
    void OnClickUpgrade();

    // One upgrade at a time for every skill view; released by the answer, by a server alert that
    // drops it, or when a skill view is enabled.
    static bool IsWaitingForRequest() { return _isWaitingForRequest; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupLevel();
    void SetupImage();
    void SetupButton();

    std::optional<GuildSkillSetup> _config;
    std::optional<GuildSkillList> _skills;
    std::shared_ptr<QuorlinLogic::GuildSkillInfo> _skillInfo;
    bool _isInLeaderMode = false;
    bool _isImageOnly = false;
    Platform::Subscriptions _subscriptions;
    static inline bool _isWaitingForRequest = false;
};

class GuildSkillsBehaviour : public Platform::Component {
public:
    // Template settings: which skills the grid shows, in order; where their views go.
    std::vector<QuorlinLogic::GuildSkillType> _skillsOrder;
    Platform::Ref<Platform::SceneObject> _gridForSkills;

    // One view per entry of the order; none: the player's own guild.
    void Setup(const GuildSkillList* skills, bool leader);
    // The view of a position, made on first use.
    GuildSkillBehaviour* GetBehaviour(int position);

private:
    std::map<int, Platform::Ref<GuildSkillBehaviour>> _spawnedSkills;
};

class GuildSkillsLeaderPopup : public PopableObject {
public:
    Platform::Ref<GuildSkillsBehaviour> _skills;
    Platform::Ref<Platform::Text> _pointsToAssign;

    void Setup(const Harrowby::PopupParameter& parameter) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupPoints();
    Platform::Subscriptions _subscriptions;
};

class GuildSkillDescriptionPopup : public PopableObject {
public:
    struct Config {
        QuorlinLogic::GuildSkillType GuildSkillType = QuorlinLogic::GuildSkillType::Unknown;
        friend bool operator==(const Config&, const Config&) = default;
    };

    Platform::Ref<Platform::SceneObject> _guildSkillTemplateParent;
    Platform::Ref<Platform::Text> _guildSkillDescriptionLabel;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    QuorlinLogic::GuildSkillType Shown() const { return _info; }

private:
    Platform::Ref<GuildSkillBehaviour> _spawnedView;
    QuorlinLogic::GuildSkillType _info = QuorlinLogic::GuildSkillType::Unknown;
};

// Builds a skills grid of the six skills across `parent` ("parent/Skills").
GuildSkillsBehaviour* BuildGuildSkillsGrid(Platform::SceneObject& parent, float cellSize);

} // namespace Velmora
