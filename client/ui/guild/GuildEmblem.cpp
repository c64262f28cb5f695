/*
 * Draws a guild flag from two indexes, one into a fixed list of tints and one into a fixed list of
 * symbols, and lets callers set, step or randomize them. Index changes in the emblem end in its
 * Setup, which clamps the pair, stores it and updates the two images. The spawner is the part that
 * screens hold: its calls go through Emblem(), which builds the emblem under the spawner's own
 * object when there is none yet. The lists must be in the emblem before its first Setup, since
 * Setup indexes the emblem's own copies.
 */
#include "client/ui/guild/GuildEmblem.hpp"

#include <algorithm>
#include <random>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/MiniGuild.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

// A guild's FlagBg is an index into this list, so reordering or removing entries changes the flag
// that existing guilds show; new tints belong at the end.
const std::vector<Platform::Color>& Backgrounds()
{
    static const std::vector<Platform::Color> colors{Theme::Watts, Theme::Gems, Theme::Jules, Theme::Positive,
        Theme::Negative, Theme::Outline, Theme::Tiers[1], Theme::Tiers[2], Theme::Tiers[3], Theme::Tiers[4]};
    return colors;
}

// FlagSymb indexes this list in the same way, so an entry's position has to stay put.
const std::vector<std::string>& Symbols()
{
    static const std::vector<std::string> symbols{"\xE2\xAD\x90", "\xF0\x9F\x8C\x99", "\xF0\x9F\x94\xA5",
        "\xF0\x9F\x8C\x8A", "\xF0\x9F\x8C\xB3", "\xF0\x9F\xA6\x81", "\xF0\x9F\x90\x89", "\xF0\x9F\xA6\x85",
        "\xE2\x9A\xA1", "\xF0\x9F\x92\x8E", "\xF0\x9F\x8C\xB8", "\xF0\x9F\x9B\xA1", "\xF0\x9F\x91\x91",
        "\xF0\x9F\xAA\x90", "\xF0\x9F\x8D\x80", "\xF0\x9F\x90\xBA"};
    return symbols;
}

// Pins an index from outside into the list: with 16 symbols, 20 becomes 15 and -3 becomes 0. The
// empty list is handled first because std::clamp is undefined when the upper bound (-1) lies below
// the lower one.
int Clamp(int index, std::size_t count)
{
    return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1);
}

// Meant for single steps: whatever lies past one end lands on the opposite end, not on the
// remainder. With 10 backgrounds, 10 gives 0 and -1 gives 9.
int Wrap(int index, std::size_t count)
{
    const int n = static_cast<int>(count);
    if (n == 0)
        return 0;
    if (index >= n)
        return 0;
    if (index < 0)
        return n - 1;
    return index;
}

void LogNoEmblem()
{
    Platform::LogSink::Write(Platform::LogLevel::Error, "emblem after spawning is null");
}

} // namespace

int GuildEmblemBackgroundCount()
{
    return static_cast<int>(Backgrounds().size());
}

int GuildEmblemSymbolCount()
{
    return static_cast<int>(Symbols().size());
}

// The pair is stored before the images are touched, so the indexes can be read even when an image
// is missing. After clamping they may differ from what the caller passed.
void GuildEmblemBehaviour::Setup(int bg, int symb)
{
    _bgIndex = Clamp(bg, _backgrounds.size());
    _symbIndex = Clamp(symb, _symbols.size());
    if (Platform::Image* symbol = _symb.Get(); symbol && !_symbols.empty())
        symbol->SetSprite(ThingPictures::SymbolSprite(_symbols[static_cast<std::size_t>(_symbIndex)]));
    if (Platform::Image* back = _bg.Get(); back && !_backgrounds.empty())
        back->SetColor(_backgrounds[static_cast<std::size_t>(_bgIndex)]);
}

void GuildEmblemBehaviour::Randomize(std::uint64_t seed)
{
    std::mt19937_64 generator(seed);
    const auto draw = [&generator](std::size_t count) {
        // A distribution from 0 to -1 is undefined, so an empty list yields 0 without drawing, and
        // Setup then leaves that image as it is.
        if (count == 0)
            return 0;
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(generator);
    };
    const int bg = draw(_backgrounds.size());
    const int symb = draw(_symbols.size());
    Setup(bg, symb);
}

// Two calls within one frame give the same flag, and without a frame host the seed is 0.
void GuildEmblemBehaviour::Randomize()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    Randomize(host ? host->FrameCount() : 0);
}

// Wrap has to run before Setup here and in the other steps; Setup alone would clamp and stop at
// the ends.
void GuildEmblemBehaviour::NextSymb()
{
    Setup(_bgIndex, Wrap(_symbIndex + 1, _symbols.size()));
}

void GuildEmblemBehaviour::PrevSymb()
{
    Setup(_bgIndex, Wrap(_symbIndex - 1, _symbols.size()));
}

void GuildEmblemBehaviour::NextBg()
{
    Setup(Wrap(_bgIndex + 1, _backgrounds.size()), _symbIndex);
}

void GuildEmblemBehaviour::PrevBg()
{
    Setup(Wrap(_bgIndex - 1, _backgrounds.size()), _symbIndex);
}

GuildEmblemBehaviour* CreateEmblem(Platform::SceneObject& parent)
{
    Platform::SceneObject* root = Kit::Stretched("Emblem", parent);
    auto* emblem = root->AddComponent<GuildEmblemBehaviour>();
    emblem->_bg = Kit::Picture(*Kit::Stretched("Background", *root), Theme::FrameSprite, Theme::Watts);
    emblem->_symb = Kit::Picture(*Kit::Stretched("Symbol", *root, Theme::Step * 2.0f), Theme::FrameSprite);
    emblem->_backgrounds = Backgrounds();
    emblem->_symbols = Symbols();
    emblem->Setup(0, 0);
    return emblem;
}

// Whenever the reference gives null a new emblem is built showing (0, 0), so earlier indexes are
// not carried over.
GuildEmblemBehaviour* GuildEmblemSpawnerBehaviour::Emblem()
{
    if (!_emblem.Get())
        _emblem = CreateEmblem(*GetSceneObject());
    return _emblem.Get();
}

GuildEmblemBehaviour* GuildEmblemSpawnerBehaviour::GetEmblem()
{
    return Emblem();
}

// The reset on null matters when a slot is reused: without it the previous guild's flag would stay
// on screen.
void GuildEmblemSpawnerBehaviour::Setup(const QuorlinLogic::Guild* guild)
{
    if (!guild) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Given guild is null");
        Setup(0, 0);
        return;
    }
    Setup(guild->FlagBg(), guild->FlagSymb());
}

void GuildEmblemSpawnerBehaviour::Setup(const QuorlinLogic::MiniGuild* guild)
{
    if (!guild) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Given guild is null");
        Setup(0, 0);
        return;
    }
    Setup(guild->FlagBg(), guild->FlagSymb());
}

// Expands to a whole if/else including its last semicolon, so the uses below carry none.
#define VELMORA_EMBLEM_FORWARD(call)                                                                                   \
    if (GuildEmblemBehaviour* emblem = Emblem())                                                                       \
        emblem->call;                                                                                                  \
    else                                                                                                               \
        LogNoEmblem();

void GuildEmblemSpawnerBehaviour::Setup(int bg, int symb)
{
    VELMORA_EMBLEM_FORWARD(Setup(bg, symb))
}

void GuildEmblemSpawnerBehaviour::Randomize()
{
    VELMORA_EMBLEM_FORWARD(Randomize())
}

void GuildEmblemSpawnerBehaviour::NextSymb()
{
    VELMORA_EMBLEM_FORWARD(NextSymb())
}

void GuildEmblemSpawnerBehaviour::PrevSymb()
{
    VELMORA_EMBLEM_FORWARD(PrevSymb())
}

void GuildEmblemSpawnerBehaviour::NextBg()
{
    VELMORA_EMBLEM_FORWARD(NextBg())
}

void GuildEmblemSpawnerBehaviour::PrevBg()
{
    VELMORA_EMBLEM_FORWARD(PrevBg())
}

#undef VELMORA_EMBLEM_FORWARD

// Reading an index also builds the emblem when there is none, so asking before any Setup returns
// 0.
int GuildEmblemSpawnerBehaviour::SymbIndex()
{
    GuildEmblemBehaviour* emblem = Emblem();
    if (!emblem)
        LogNoEmblem();
    return emblem ? emblem->SymbIndex() : 0;
}

int GuildEmblemSpawnerBehaviour::BgIndex()
{
    GuildEmblemBehaviour* emblem = Emblem();
    if (!emblem)
        LogNoEmblem();
    return emblem ? emblem->BgIndex() : 0;
}

GuildEmblemSpawnerBehaviour* EmblemSlot(
    const char* name, Platform::SceneObject& parent, float anchorX, float anchorY, float x, float y, float size)
{
    Platform::SceneObject* slot = Kit::Anchored(name, parent, {anchorX, anchorY}, {x, y}, {size, size});
    return slot->AddComponent<GuildEmblemSpawnerBehaviour>();
}

} // namespace Velmora
