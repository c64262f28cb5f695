#pragma once
// The guild flag: a background and a symbol chosen by two indexes. GuildEmblemBehaviour draws it;
// GuildEmblemSpawnerBehaviour is the placeholder the guild screens put where a flag belongs and
// makes its emblem on first use.
//
//   Emblem ("Emblem")   Background, Symbol
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"

namespace Platform {
class Image;
class SceneObject;
} // namespace Platform

namespace QuorlinLogic {
class Guild;
class MiniGuild;
} // namespace QuorlinLogic

namespace Velmora {

class GuildEmblemBehaviour : public Platform::Component {
public:
    // Template settings: the two images and the choices they draw (a tint per background, an
    // emoji per symbol).
    Platform::Ref<Platform::Image> _symb;
    Platform::Ref<Platform::Image> _bg;
    std::vector<Platform::Color> _backgrounds;
    std::vector<std::string> _symbols;

    int BgIndex() const { return _bgIndex; }
    int SymbIndex() const { return _symbIndex; }

    // Each index is clamped to its choices.
    void Setup(int bg, int symb);
    // Draws the background, then the symbol, uniformly from a generator seeded with `seed`.
    void Randomize(std::uint64_t seed);
    // The same seeded with the current frame number.
    void Randomize();
    // One step, wrapping at both ends.
    void NextSymb();
    void PrevSymb();
    void NextBg();
    void PrevBg();

private:
    int _bgIndex = 0;
    int _symbIndex = 0;
};

class GuildEmblemSpawnerBehaviour : public Platform::Component {
public:
    // The emblem, made under the placeholder's rectangle on first use.
    GuildEmblemBehaviour* GetEmblem();
    // From the guild's FlagBg and FlagSymb; a missing guild logs "Given guild is null" and shows (0, 0).
    void Setup(const QuorlinLogic::Guild* guild);
    void Setup(const QuorlinLogic::MiniGuild* guild);
    void Setup(int bg, int symb);
    void Randomize();
    void NextSymb();
    void PrevSymb();
    void NextBg();
    void PrevBg();
    int SymbIndex();
    int BgIndex();

private:
    GuildEmblemBehaviour* Emblem();
    Platform::Ref<GuildEmblemBehaviour> _emblem;
};

// The flag's choices (backgrounds and symbols), the same for every emblem.
int GuildEmblemBackgroundCount();
int GuildEmblemSymbolCount();
// Builds an emblem over the whole of `parent` ("parent/Emblem").
GuildEmblemBehaviour* CreateEmblem(Platform::SceneObject& parent);
// An empty emblem placeholder of that size at a point of its parent.
GuildEmblemSpawnerBehaviour* EmblemSlot(
    const char* name, Platform::SceneObject& parent, float anchorX, float anchorY, float x, float y, float size);

} // namespace Velmora
