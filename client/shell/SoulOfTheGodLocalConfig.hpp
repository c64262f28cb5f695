#pragma once
// The client's own configuration of the soul of the god: the localisation key of each effect's
// name, and the looks of the soul stone by soul level (the colour of the stone and of its holder,
// the strength of its shine and its four particle effects). The configuration holder of the shell
// (ConfigAssetsManager) keeps the built-in one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/items/SoulOfTheGodEnhanceType.hpp"
#include "platform/ui/Color.hpp"

namespace Velmora {

struct EnhanceStoneParticlesSetup {
    bool isEnabled = false;
    Platform::Color ParticleColor{1.0f, 1.0f, 1.0f, 1.0f};
    float Emission = 1.0f; // the emission rate multiplier: drawn as the effect's opacity
};

struct EnhanceStoneVisualSettings {
    float StoneEffectValue = 0.0f; // the strength of the stone's shine, 0 to 1
    Platform::Color StoneEffectColor{1.0f, 1.0f, 1.0f, 1.0f}; // the stone's and the holder's colour
    Platform::Color ShineOnPopupColor{1.0f, 1.0f, 1.0f, 1.0f}; // not used
    EnhanceStoneParticlesSetup SparkSetup;
    EnhanceStoneParticlesSetup LighteningSetup;
    EnhanceStoneParticlesSetup CloudSetup;
    EnhanceStoneParticlesSetup GlowSetup;
    int MinLevel = 0; // the lowest soul level that looks so
};

class SoulOfTheGodLocalConfig {
public:
    std::map<QuorlinLogic::SoulOfTheGodEnhanceType, std::string> _effectTags;
    // Ordered by rising MinLevel.
    std::vector<EnhanceStoneVisualSettings> _enhanceStoneStettings;

    // The effect's name in the current language; empty for an effect without a key.
    std::string GetNameOfEnhanceEffect(QuorlinLogic::SoulOfTheGodEnhanceType type) const;
    std::string GetNameOfEnhanceEffect(int enhanceId) const;
    // The look of a soul level: the last setting whose MinLevel is at most the level, the first
    // one for a level below all of them; none without settings.
    const EnhanceStoneVisualSettings* GetStoneVisualSetting(int level) const;
    // The effects that have a name, in rising order.
    std::vector<int> GetAllAvaiableEnhanceIds() const;

    // The built-in configuration: a name for each of the nine effects, and five looks from a pale
    // stone at level 0 to a blazing one from level 20 on.
    static std::shared_ptr<const SoulOfTheGodLocalConfig> BuiltIn();
};

} // namespace Velmora
