/*
 * Shows guild skills as tappable pictures with a level badge and, for the leader, an upgrade
 * button: in a grid, in the leader's points popup and singly in the description popup. The grid
 * spawns its views at the first Setup and reuses them; a view finds its skill in the list handed
 * over or, without one, in the player's own guild. An upgrade goes from the tap through a
 * confirmation to the backend, and success makes the view read its skill again. One waiting flag
 * is shared by the views, and the skill-assigned event refreshes the buttons and the points line.
 */
#include "client/ui/guild/GuildSkillsViews.hpp"

#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using QuorlinLogic::GuildSkillType;
using namespace ScreenParts;

namespace {

// The routes of the guild requests: a server alert on one of them releases the views' wait.
constexpr std::string_view GUILD_ROUTES = "users/guilds/";

// The order here is the grid's order, as BuildGuildSkillsGrid copies the types from it. A type
// with no entry gets no `_config`, which hides its picture and makes taps do nothing.
const std::vector<GuildSkillBehaviour::GuildSkillSetup>& SkillSetups()
{
    static const std::vector<GuildSkillBehaviour::GuildSkillSetup> setups{
        {GuildSkillType::MoreMembers, "\xF0\x9F\x91\xA5"},
        {GuildSkillType::EnergyIncome, "\xF0\x9F\x92\xB0"},
        {GuildSkillType::PowderIncome, "\xE2\x9A\xA1"},
        {GuildSkillType::DonateModifier, "\xF0\x9F\x8E\x81"},
        {GuildSkillType::DonateCooldownModifier, "\xE2\x8F\xB3"},
        {GuildSkillType::GiftsCooldownModifier, "\xF0\x9F\x92\x8C"},
    };
    return setups;
}

GuildSkillBehaviour* BuildSkillView(Platform::SceneObject& parent, const char* name, float size)
{
    Platform::SceneObject* root = Kit::Element(name, parent);
    root->GetComponent<Platform::RectTransform>()->SetSizeDelta({size, size});
    Kit::Card(*root);
    auto* view = root->AddComponent<GuildSkillBehaviour>();
    // Has to be filled before the first Setup, which looks the skill type up in it.
    view->_skillSetups = SkillSetups();
    Platform::Image* image = Kit::Picture(*Kit::Stretched("Image", *root, Theme::Step * 2.0f), Theme::FrameSprite);
    image->SetRaycastTarget(true);
    auto* tap = image->GetSceneObject()->AddComponent<Platform::Button>();
    tap->TargetGraphic = image;
    Bind(tap, view, &GuildSkillBehaviour::OnClickSkill);
    view->_image = image;
    Platform::SceneObject* level = Kit::Anchored("Level", *root, {1.0f, 1.0f}, {-4.0f, -4.0f}, {64.0f, 56.0f});
    Kit::Picture(*level, Theme::ButtonSprite, Theme::Panel);
    Kit::LabelStyle digits = Kit::Caption;
    digits.Color = Theme::Text;
    digits.Bold = true;
    view->_levelLabel = Kit::Label(*Kit::Stretched("Label", *level, 4.0f), digits);
    view->_levelParent = level;
    // The button's width follows the view: a size of 224 gives 208, a size of 200 gives 184.
    Platform::SceneObject* upgrade = Kit::Anchored("Upgrade", *root, {0.5f, 0.0f}, {0.0f, 4.0f}, {size - 16.0f, 56.0f});
    Platform::Image* back = Kit::Picture(*upgrade, Theme::ButtonSprite, Theme::Positive, true);
    Kit::LabelStyle plus = Kit::Caption;
    plus.Color = Theme::Text;
    plus.Bold = true;
    Kit::KeyLabel(*Kit::Stretched("Label", *upgrade, 4.0f), "GUILD_SKILL_UPGRADE", plus);
    auto* button = upgrade->AddComponent<Platform::Button>();
    button->TargetGraphic = back;
    Bind(button, view, &GuildSkillBehaviour::OnClickUpgrade);
    view->_upgradeSkillButton = button;
    upgrade->SetActive(false);
    return view;
}

} // namespace

// ---- GuildSkillBehaviour

void GuildSkillBehaviour::OnEnable()
{
    // A screen shown again never inherits a wait whose answer was lost.
    _isWaitingForRequest = false;
    // Dropped first, so enabling twice in a row does not subscribe twice.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGuildSkillAssigned, [this] { SetupButton(); });
    // This lambda captures nothing, so the flag it clears has static storage: one wait for the
    // skill views together. While one upgrade is pending, taps on the other skills are refused
    // too, and a dropped guild request releases them all.
    _subscriptions.Add(GameManager::EventManager().OnRequestDroppedByAlert, [](const std::string& route) {
        if (route.starts_with(GUILD_ROUTES))
            _isWaitingForRequest = false;
    });
}

void GuildSkillBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void GuildSkillBehaviour::Setup(GuildSkillType type, const GuildSkillList* skills, bool leaderMode)
{
    _isImageOnly = false;
    _config.reset();
    for (const GuildSkillSetup& setup : _skillSetups)
        if (setup.Type == type) {
            _config = setup;
            break;
        }
    // A list handed over is copied and stays in use even when it is empty; null makes SkillInfo
    // read the player's own guild.
    if (skills)
        _skills = *skills;
    else
        _skills.reset();
    // The cached skill may belong to the former type or list, so it is dropped before SetupLevel
    // and SetupImage look it up again.
    _skillInfo.reset();
    _isInLeaderMode = leaderMode;
    SetupLevel();
    SetupImage();
    SetupButton();
}

void GuildSkillBehaviour::SetupImageOnly(GuildSkillType type)
{
    // Setup clears `_isImageOnly` and greys the picture at level 0, so the flag and the colour are
    // set after it. The flag makes OnClickSkill do nothing, which keeps the picture inside the
    // description popup from opening that popup again.
    Setup(type, nullptr, false);
    _isImageOnly = true;
    if (Platform::Image* image = _image.Get())
        image->SetGrey(false);
}

std::shared_ptr<QuorlinLogic::GuildSkillInfo> GuildSkillBehaviour::SkillInfo()
{
    // Only a found skill is cached; a miss is looked up again at the next call, so a guild that
    // arrives later is picked up. After a change to the skills, `_skillInfo` has to be reset
    // first.
    if (_skillInfo)
        return _skillInfo;
    if (!_config)
        return nullptr;
    const GuildSkillList* list = _skills ? &*_skills : nullptr;
    if (!list) {
        const std::shared_ptr<QuorlinLogic::Guild>& mine = GameManager::Backend().Guilds().MyGuild();
        if (!mine)
            return nullptr;
        list = &mine->GuildSkills();
    }
    for (const auto& skill : *list)
        if (skill && skill->Type() == _config->Type) {
            _skillInfo = skill;
            break;
        }
    return _skillInfo;
}

void GuildSkillBehaviour::SetupLevel()
{
    const auto info = SkillInfo();
    // A missing skill and level 0 both hide the badge; the label keeps its old text, as its parent
    // is hidden.
    const bool shown = info && info->CurrentLevel() > 0;
    SetActive(_levelParent, shown);
    if (shown)
        SetText(_levelLabel, std::to_string(info->CurrentLevel()));
}

void GuildSkillBehaviour::SetupImage()
{
    Platform::Image* image = _image.Get();
    if (!image)
        return;
    // The tap button sits on the picture's object, so hiding the picture takes the tap away as
    // well.
    if (!_config) {
        image->GetSceneObject()->SetActive(false);
        return;
    }
    image->SetSprite(ThingPictures::SymbolSprite(_config->Image));
    const auto info = SkillInfo();
    image->SetGrey(!(info && info->CurrentLevel() > 0));
    image->GetSceneObject()->SetActive(true);
}

void GuildSkillBehaviour::SetupButton()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    const auto& mine = backend.Guilds().MyGuild();
    // Being the leader is not enough: the view must also be in leader mode, so the same grid shown
    // without it offers no upgrade. `mine` is tested before it is dereferenced.
    const bool shown = _isInLeaderMode && _config && backend.IsLoggedIn() && backend.Guilds().IsLeader() && mine
        && mine->IsAbleToUpgradeGuildSkill();
    if (Platform::Button* button = _upgradeSkillButton.Get())
        button->GetSceneObject()->SetActive(shown);
}

void GuildSkillBehaviour::OnClickSkill()
{
    if (_isImageOnly || !_config)
        return;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::GuildSkillDescription, GuildSkillDescriptionPopup::Config{_config->Type}, 0);
}

void GuildSkillBehaviour::OnClickUpgrade()
{
    if (!_config) {
        Platform::LogSink::Write(
            Platform::LogLevel::Error, "_config is null but someone was able to click upgrade button:");
        return;
    }
    if (!_isInLeaderMode || _isWaitingForRequest)
        return;
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // Type and Ref are captured by value, since the view may be set to another skill or destroyed
    // while the dialog is open; the skill upgraded stays the one that was tapped.
    const GuildSkillType type = _config->Type;
    Platform::Ref<GuildSkillBehaviour> self(this);
    popups->Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig(
            [self, type](bool yes) {
                // Checked again at the answer, as another upgrade may have been sent between the
                // tap and the confirmation.
                if (!yes || _isWaitingForRequest)
                    return;
                _isWaitingForRequest = true;
                GameManager::Backend().Guilds().UpgradeSkill(type, [self](bool success) {
                    // Cleared before the view is checked: the flag is shared, and returning early
                    // for a destroyed view would leave the others waiting.
                    _isWaitingForRequest = false;
                    GuildSkillBehaviour* view = self.Get();
                    if (!view || !success)
                        return;
                    // Without this, SkillInfo would return the cached skill, and the level and
                    // picture could stay as they were.
                    view->_skillInfo.reset();
                    view->SetupLevel();
                    view->SetupImage();
                    view->SetupButton();
                });
            },
            "CONFIRM_GUILD_SKILL_CHOICE", {}),
        0);
}

// ---- GuildSkillsBehaviour

GuildSkillBehaviour* GuildSkillsBehaviour::GetBehaviour(int position)
{
    // An entry whose view was destroyed holds an empty Ref; it counts as missing and is replaced
    // at the same position.
    if (auto found = _spawnedSkills.find(position); found != _spawnedSkills.end() && found->second.Get())
        return found->second.Get();
    Platform::SceneObject* grid = _gridForSkills.Get();
    if (!grid)
        return nullptr;
    const std::string name = "Skill[" + std::to_string(position) + "]";
    auto* layout = grid->GetComponent<Platform::GridLayoutGroup>();
    // The view is sized to the grid's cell; 160 serves a grid object without a layout.
    const float size = layout ? layout->CellSize.X : 160.0f;
    GuildSkillBehaviour* view = BuildSkillView(*grid, name.c_str(), size);
    _spawnedSkills[position] = view;
    return view;
}

void GuildSkillsBehaviour::Setup(const GuildSkillList* skills, bool leader)
{
    // The position is the index in `_skillsOrder`, so the third type is shown by "Skill[2]".
    // Repeated calls refill the existing views.
    for (int i = 0; i < static_cast<int>(_skillsOrder.size()); ++i)
        if (GuildSkillBehaviour* view = GetBehaviour(i))
            view->Setup(_skillsOrder[static_cast<std::size_t>(i)], skills, leader);
}

GuildSkillsBehaviour* BuildGuildSkillsGrid(Platform::SceneObject& parent, float cellSize)
{
    Platform::SceneObject* root = Kit::Stretched("Skills", parent);
    auto* layout = root->AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {cellSize, cellSize};
    layout->Spacing = {Theme::RowGap, Theme::RowGap};
    layout->ChildAlignment = Platform::TextAnchor::MiddleCenter;
    auto* grid = root->AddComponent<GuildSkillsBehaviour>();
    grid->_gridForSkills = root;
    // Only the order is stored here; the views are built at the first Setup, sized by the CellSize
    // set above.
    for (const auto& setup : SkillSetups())
        grid->_skillsOrder.push_back(setup.Type);
    return grid;
}

// ---- GuildSkillsLeaderPopup

void GuildSkillsLeaderPopup::OnEnable()
{
    PopableObject::OnEnable();
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGuildSkillAssigned, [this] { SetupPoints(); });
}

void GuildSkillsLeaderPopup::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

void GuildSkillsLeaderPopup::Setup(const Harrowby::PopupParameter&)
{
    // Null makes the views read the player's own guild, so an upgrade shows up without a new list
    // being handed over.
    if (GuildSkillsBehaviour* skills = _skills.Get())
        skills->Setup(nullptr, true);
    SetupPoints();
}

void GuildSkillsLeaderPopup::SetupPoints()
{
    const auto& mine = GameManager::Backend().Guilds().MyGuild();
    const int points = mine ? mine->PointsToDistributeBetweenGuildSkills() : 0;
    SetText(_pointsToAssign, Translate("GUILD_SKILLS_POPUP_POINTS_TO_ASSIGN", {std::to_string(points)}));
}

// ---- GuildSkillDescriptionPopup

void GuildSkillDescriptionPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    const Config* config = parameter.Get<Config>();
    _info = config ? config->GuildSkillType : GuildSkillType::Unknown;
    // The view is built once and reused at later openings. Unknown has no entry in SkillSetups, so
    // its picture stays hidden.
    if (!_spawnedView.Get())
        if (Platform::SceneObject* parent = _guildSkillTemplateParent.Get())
            _spawnedView = BuildSkillView(*parent, "View", 200.0f);
    if (GuildSkillBehaviour* view = _spawnedView.Get())
        view->SetupImageOnly(_info);
    SetText(_guildSkillDescriptionLabel, QuorlinLogic::GuildSkillInfo::GetDescription(_info));
}

// ---- The builders

PopableObject* MakeGuildLeaderSkillsPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildLeaderSkillsPopup", parent, "GUILD_SKILLS_TITLE", {936.0f, 820.0f}, false);
    auto* popup = frame.Root->AddComponent<GuildSkillsLeaderPopup>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Kit::LabelStyle points = Kit::Body;
    points.Color = Theme::Jules;
    points.Bold = true;
    popup->_pointsToAssign = Kit::Label(*Kit::TopBand("Points", *content, 80.0f, 0.0f, 0.0f), points);
    Platform::SceneObject* grid = Kit::TopBand("Grid", *content, 480.0f, 0.0f, 112.0f);
    popup->_skills = BuildGuildSkillsGrid(*grid, 224.0f);
    return popup;
}

PopableObject* MakeGuildSkillDescriptionPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildSkillDescription", parent, "GUILD_SKILL_DESCRIPTION_TITLE", {936.0f, 640.0f}, false);
    auto* popup = frame.Root->AddComponent<GuildSkillDescriptionPopup>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    // The slot has the size of the 200-unit view that Setup spawns into it; change both together.
    Platform::SceneObject* slot = Kit::Anchored("Slot", *content, {0.5f, 1.0f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    popup->_guildSkillTemplateParent = slot;
    Kit::LabelStyle text = Kit::Body;
    popup->_guildSkillDescriptionLabel = Kit::Label(*Kit::TopBand("Description", *content, 200.0f, 0.0f, 232.0f), text);
    return popup;
}

} // namespace Velmora

namespace Velmora {

Harrowby::PopupParameter GuildSkillDescriptionExample()
{
    // Has to be the Config type that OnClickSkill sends, since Setup finds the parameter by its
    // type.
    return GuildSkillDescriptionPopup::Config{GuildSkillType::MoreMembers};
}

} // namespace Velmora
