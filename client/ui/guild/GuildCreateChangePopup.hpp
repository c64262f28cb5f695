#pragma once
// The create-or-change popup (kind GuildChangeCreate): creates a guild for its premium price
// (opened with a boxed true), or lets the leader change name, description, minimum level,
// application requirement, flag and tag. One press of apply sends the pending changes one request
// after another in that fixed order; each step remembers what it replaced, so a change that the
// logic refuses, the server fails, or a server alert drops puts that field back as the guild has
// it, and the success alert is shown only when every step went through.
//
//   GuildChangeCreate   Window (Title, Close, Content: Name, Description, Level, Tag,
//                       ApplicationRequired (On, Off), Emblem (PrevBg, NextBg, PrevSymb,
//                       NextSymb, Flag)), Create (Icon, price), Apply
#include <memory>
#include <string>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class Button;
class InputField;
} // namespace Platform

namespace QuorlinLogic {
class Guild;
}

namespace Velmora {

class GuildEmblemSpawnerBehaviour;

class GuildCreateChangePopupBehaviour : public PopableObject {
public:
    // The change the chain is waiting for.
    enum class EditStep { None, Name, Description, Settings, Flag, Tag };

    // Template settings.
    Platform::Ref<Platform::InputField> _ifGuildName;
    Platform::Ref<Platform::InputField> _ifDescription;
    Platform::Ref<Platform::InputField> _ifLevel;
    Platform::Ref<Platform::InputField> _ifTagField;
    Platform::Ref<Harrowby::SwitchBehaviour> _isApplicationRequired;
    Platform::Ref<Platform::Button> _btnCreateGuild;
    Platform::Ref<Platform::Button> _btnJoinGuild;
    Platform::Ref<GuildEmblemSpawnerBehaviour> _emblemBehaviour;

    // A boxed true: creation; anything else: editing the player's guild.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    // The level field cut to 0 .. the player's level (the stored level when it does not parse).
    void InvalidateLevel();
    void OnClickSwitchFreeToJoin();
    void OnClickNextSymb();
    void OnClickNextBg();
    void OnClickPrevSymb();
    void OnClickPrevBg();
    void OnClickCreate();
    void OnClickUpdateGuildData();
    // One step of the chain: settles the step that answered, then sends the next change.
    void UpdateGuildData();

    bool IsCreation() const { return _creation; }
    bool IsUpdating() const { return _isUpdating; }
    EditStep PendingStep() const { return _pendingStep; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupNameInput();
    void SetupDescInput();
    void SetupMinLvlInput();
    void SetupTagInput();
    void SetupIsApplicationRequired();
    void SetupButtons();
    void SetupEmblem();
    // Whether the own guild now holds what the pending step sent.
    bool PendingStepApplied() const;
    // Puts the pending step's field and stored value back to what they were before it.
    void RestorePendingStep();
    void EndChain();

    bool _creation = false;
    std::shared_ptr<QuorlinLogic::Guild> _myGuild;
    std::string _initialName;
    std::string _initialDesc;
    int _initialLevel = 0;
    bool _initialApplicationReq = false;
    int _initialFlagSymb = 0;
    int _initialiFlagBg = 0;
    std::string _initialTag;

    bool _isUpdating = false;
    bool _chainFailed = false;
    EditStep _pendingStep = EditStep::None;
    // The pending step's values before it and the values it sent.
    std::string _oldText, _sentText;
    int _oldLevel = 0, _sentLevel = 0, _oldSymb = 0, _oldBg = 0, _sentSymb = 0, _sentBg = 0;
    bool _oldReq = false, _sentReq = false;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
