/*
 * Answers what an enhance effect is called and how the soul stone looks at a given level, from two
 * tables held by the configuration object. BuiltIn fills both tables and hands the object out as
 * const, so its users share it without changing it. Names go through the language dictionary at
 * each call, while looks are returned as pointers into the table.
 */
#include "client/shell/SoulOfTheGodLocalConfig.hpp"

#include "engine/localisation/LanguageDictionary.hpp"

namespace Velmora {

using QuorlinLogic::SoulOfTheGodEnhanceType;

std::string SoulOfTheGodLocalConfig::GetNameOfEnhanceEffect(SoulOfTheGodEnhanceType type) const
{
    const auto tag = _effectTags.find(type);
    if (tag == _effectTags.end() || tag->second.empty())
        return {};
    return Harrowby::LanguageDictionary::Get(tag->second);
}

// An id outside the enum is harmless: it matches no key and gives an empty name.
std::string SoulOfTheGodLocalConfig::GetNameOfEnhanceEffect(int enhanceId) const
{
    return GetNameOfEnhanceEffect(static_cast<SoulOfTheGodEnhanceType>(enhanceId));
}

// The pointer leads into this object's vector, so it must not outlive the configuration or a
// change to the list.
const EnhanceStoneVisualSettings* SoulOfTheGodLocalConfig::GetStoneVisualSetting(int level) const
{
    if (_enhanceStoneStettings.empty())
        return nullptr;
    // Finds the first setting that starts above the level and steps back one. With the built-in
    // levels 0, 1, 5, 10 and 20, level 7 stops at 10 and returns the look of 5; level 25 stops
    // nowhere and gets the last.
    for (std::size_t i = 0; i < _enhanceStoneStettings.size(); ++i)
        if (_enhanceStoneStettings[i].MinLevel > level)
            return i == 0 ? &_enhanceStoneStettings.front() : &_enhanceStoneStettings[i - 1];
    return &_enhanceStoneStettings.back();
}

std::vector<int> SoulOfTheGodLocalConfig::GetAllAvaiableEnhanceIds() const
{
    std::vector<int> ids;
    // The map is sorted by its key, which is what makes the ids come out in rising order.
    for (const auto& [type, tag] : _effectTags)
        ids.push_back(static_cast<int>(type));
    return ids;
}

std::shared_ptr<const SoulOfTheGodLocalConfig> SoulOfTheGodLocalConfig::BuiltIn()
{
    auto config = std::make_shared<SoulOfTheGodLocalConfig>();
    for (int type = 1; type <= QuorlinLogic::SOUL_EFFECT_COUNT; ++type)
        config->_effectTags[static_cast<SoulOfTheGodEnhanceType>(type)] = "SOUL_EFFECT_" + std::to_string(type);
    // Splits 0xRRGGBB into channels from 0 to 1: 0x4C9BFF gives 76/255, 155/255 and 255/255, or
    // about 0.30, 0.61 and 1.0.
    const auto rgb = [](unsigned value, float alpha = 1.0f) {
        return Platform::Color{static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f, alpha};
    };
    const auto particles = [](bool on, Platform::Color color, float emission) {
        return EnhanceStoneParticlesSetup{on, color, emission};
    };
    struct Step {
        int MinLevel;
        unsigned Stone;
        float Shine;
        bool Glow, Cloud, Spark, Lightning;
    };
    // From a pale grey stone to a glowing, then a sparking and finally a stormy one.
    const Step steps[] = {{0, 0xAAB3E6, 0.1f, false, false, false, false},
        {1, 0x4C9BFF, 0.3f, true, false, false, false}, {5, 0x46C983, 0.5f, true, true, false, false},
        {10, 0xB45CFF, 0.75f, true, true, true, false}, {20, 0xF0A53C, 1.0f, true, true, true, true}};
    // Rows are appended as they stand, so the table must stay sorted by rising MinLevel for the
    // lookup to work.
    for (const Step& step : steps) {
        EnhanceStoneVisualSettings look;
        look.MinLevel = step.MinLevel;
        look.StoneEffectValue = step.Shine;
        look.StoneEffectColor = rgb(step.Stone);
        look.ShineOnPopupColor = rgb(step.Stone, 0.5f);
        // The glow grows with the shine: 0.3 gives 0.4 + 0.18 = 0.58, and 1.0 gives the full 1.0.
        look.GlowSetup = particles(step.Glow, rgb(step.Stone, 0.8f), 0.4f + step.Shine * 0.6f);
        look.CloudSetup = particles(step.Cloud, rgb(0xF2F4FF, 0.6f), 0.5f);
        look.SparkSetup = particles(step.Spark, rgb(0xFFFFFF), 0.9f);
        look.LighteningSetup = particles(step.Lightning, rgb(0xFFF3B0), 1.0f);
        config->_enhanceStoneStettings.push_back(look);
    }
    return config;
}

} // namespace Velmora
