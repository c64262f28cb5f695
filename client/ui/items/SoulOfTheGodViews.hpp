#pragma once
// The pieces of the soul of the god that several screens show: the soul stone, its holder, the
// statistics table of the soul's effects, and the statistics popup of another player's soul.
//
// One renderer (SoulOfTheGodRendererBehaviour, made with the shell) owns the one stone
// (SoulStoneBehaviour): the stone's look (colour, shine, glow, cloud, sparks and lightning by soul
// level) is worked out once, and every soul view (SoulOfTheGodBehaviour) draws that look in 2D
// while it holds the renderer's picture. The renderer draws only while at least one view holds it:
// each view holds at most one count, taken when it is enabled or set up and given back when it is
// disabled, so closing the last screen that shows a soul stops the drawing.
//
//   Soul            a view: Glow, Cloud, Stone, Shine, Spark, Lightning
//   Holder          Ring (tinted), Soul, Level, Inserted (shown while a stone is slotted)
//   Stats           Titles (Count, Type, Stone, Value), Row[n] (Stone, Count, Type, Value)
//   SoulOfTheGodStatistics  Dim, Window: Title, Close, Content/Holder, Content/Stats
#include <memory>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class SafeUser;
struct SoulOfTheGodEnhanceResultModel;
} // namespace QuorlinLogic

namespace Velmora {

class SoulOfTheGodLocalConfig;
struct EnhanceStoneVisualSettings;

// The built-in (or replaced) local configuration of the shell's configuration holder.
const SoulOfTheGodLocalConfig* SoulLocalConfig();

// The stone's look as the renderer works it out: what every view draws.
struct SoulStoneLook {
    struct Particles {
        bool Active = false;
        Platform::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
        float Emission = 0.0f;
    };
    Platform::Color StoneColor{1.0f, 1.0f, 1.0f, 1.0f}; // "_Color"
    float EffectPower = 0.0f; // "_EffectPower"
    Particles Cloud, Glow, Spark, Lightning;
    int Level = 0;
};

class SoulStoneBehaviour : public Platform::Component {
public:
    // The user shown: the one set, else the logged-in user (kept once found), or none.
    const std::shared_ptr<QuorlinLogic::SafeUser>& User();
    void Setup(std::shared_ptr<QuorlinLogic::SafeUser> user);
    // Works the look out again from the user's soul level.
    void SetEffect();
    // After an enhance answer: redraws when the stone shows the local player and the answer has a
    // result that is not 0.
    void SetIfNeeded(const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result);

    const SoulStoneLook& Look() const { return _look; }
    // Rises with every redraw.
    int Version() const { return _version; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<QuorlinLogic::SafeUser> _user;
    SoulStoneLook _look;
    int _version = 0;
    Platform::Subscriptions _subscriptions;
};

class SoulOfTheGodRendererBehaviour : public Platform::Component {
public:
    static SoulOfTheGodRendererBehaviour* Instance() { return _instance.Get(); }
    // Makes the one renderer (with its stone) under the parent, unless one lives already.
    static SoulOfTheGodRendererBehaviour* Create(Platform::SceneObject& parent);

    Platform::Ref<SoulStoneBehaviour> _soulStone;

    // One more holder: the drawing is on.
    void GetRenderedTexture();
    // One holder less: the drawing stops when none is left.
    void ReturnRenderedTexture();
    void SetupStoneVisual(std::shared_ptr<QuorlinLogic::SafeUser> user);
    // The off-screen drawing: on exactly while the counter is above 0.
    bool IsRendering() const { return _cameraEnabled; }
    int Holders() const { return _counter; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Ref<SoulOfTheGodRendererBehaviour> _instance;
    int _counter = 0;
    bool _cameraEnabled = false;
};

class SoulOfTheGodBehaviour : public Platform::Component {
public:
    // Template settings: the pictures the stone's look is drawn with.
    Platform::Ref<Platform::Image> _stone;
    Platform::Ref<Platform::Image> _shine;
    Platform::Ref<Platform::Image> _glow;
    Platform::Ref<Platform::Image> _cloud;
    Platform::Ref<Platform::Image> _spark;
    Platform::Ref<Platform::Image> _lightning;

    // Holds the renderer's picture (one count at most per view).
    void LoadTexture();
    void Setup(std::shared_ptr<QuorlinLogic::SafeUser> user);
    bool HoldsTexture() const { return _holdsTexture; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Draw(const SoulStoneLook& look);
    void ReturnTexture();

    bool _holdsTexture = false;
    int _drawnVersion = -1;
    float _time = 0.0f;
};

class SoulOfTheGodStoneHolderBehaviour : public Platform::Component {
public:
    static constexpr const char* ANIMATOR_BOOL_IS_ENHANCE_STONE_INSERTED = "IsStoneInserted";

    // Template settings.
    Platform::Ref<SoulOfTheGodBehaviour> _soulOfTheGod;
    Platform::Ref<Platform::Animator> _animator;
    std::vector<Platform::Ref<Platform::Image>> _imagesToColor;
    Platform::Ref<Platform::Text> _level;

    void Setup(const std::shared_ptr<QuorlinLogic::SafeUser>& user);
    void SetupColor(const std::shared_ptr<QuorlinLogic::SafeUser>& user);
    void SetState(bool isEnhanceStoneInserted);
    void SetupLevel(const std::shared_ptr<QuorlinLogic::SafeUser>& user);
};

class EnhanceStatBehaviuour : public Platform::Component {
public:
    // Template settings; each may be left unset.
    Platform::Ref<Platform::Text> _nameOfEffectStone;
    Platform::Ref<Platform::Text> _numberOfEnhances;
    Platform::Ref<Platform::Text> _effectTypeName;
    Platform::Ref<Platform::Text> _effectValue;
    bool _showSingleValueStat = false;

    void SetEnhantStat(int enhanceId, int quantity);
    void ClearSlot();
};

class SoulEnhanceStatisticTable : public Platform::Component {
public:
    struct SortedEnhanceStat {
        int EnhanceId = 0;
        int Amount = 0;
        friend bool operator==(const SortedEnhanceStat&, const SortedEnhanceStat&) = default;
    };

    // Template settings.
    std::vector<Platform::Ref<EnhanceStatBehaviuour>> _stats;
    Platform::Ref<Platform::Text> _numberOfEnhancesText;
    Platform::Ref<Platform::Text> _enhanceTypeText;
    Platform::Ref<Platform::Text> _enhanceNameOfStoneText;
    Platform::Ref<Platform::Text> _enhanceValueText;

    // Each effect once with how many of the enhances name it, the configured effects that none
    // names with 0: most enhances first, equal counts by the larger effect id first.
    static std::vector<SortedEnhanceStat> Sort(const std::vector<int>& enhances, const std::vector<int>& configured);

    void Setup(const std::shared_ptr<QuorlinLogic::SafeUser>& user);
    void SetupEffects(const std::vector<int>* effects);
    void SetupText();
};

class SoulOfTheGodStatisticsPopupBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<SoulOfTheGodStoneHolderBehaviour> _soulOfTheGodBehaviour;
    Platform::Ref<SoulEnhanceStatisticTable> _soulEnhanceStatisticTable;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupIfLoggedIn();
    static const std::shared_ptr<QuorlinLogic::SafeUser>& ShownUser() { return _safeUser; }

private:
    static std::shared_ptr<QuorlinLogic::SafeUser> _safeUser;
};

// Builders of the shared pieces (the enhance popup places them too).
SoulOfTheGodStoneHolderBehaviour* BuildSoulHolder(Platform::SceneObject& parent, Platform::Vector2 offset, float size);
SoulEnhanceStatisticTable* BuildSoulStats(Platform::SceneObject& object, int rows, float rowHeight);

} // namespace Velmora
