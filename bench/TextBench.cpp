// Laying out a label of 40 characters in eight scripts with the window's real fonts: the fallback
// chain, the bidirectional order and the shaped runs of Arabic, Hebrew, Thai, Devanagari and emoji.
#ifdef VELMORA_HAVE_SDL
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMetrics.hpp"

namespace VelmoraBench {
namespace {

// The real fonts, counting what the layout asks of them.
class CountingFonts final : public Platform::ITextMetrics {
public:
    explicit CountingFonts(Platform::SdlFonts& fonts)
        : _fonts(fonts)
    { }
    Platform::FontFace FaceFor(char32_t c, bool bold) override
    {
        ++Calls;
        return _fonts.FaceFor(c, bold);
    }
    Platform::FontFace FaceForCluster(std::u32string_view cluster, bool bold) override
    {
        ++Calls;
        return _fonts.FaceForCluster(cluster, bold);
    }
    float Advance(Platform::FontFace face, int size, char32_t c) override
    {
        ++Calls;
        return _fonts.Advance(face, size, c);
    }
    Platform::FontLineMetrics Line(Platform::FontFace face, int size) override
    {
        ++Calls;
        return _fonts.Line(face, size);
    }
    float ShapedWidth(Platform::FontFace face, int size, std::u32string_view text, Platform::TextScript script,
        bool rightToLeft) override
    {
        ++Calls;
        return _fonts.ShapedWidth(face, size, text, script, rightToLeft);
    }
    std::int64_t Calls = 0;

private:
    Platform::SdlFonts& _fonts;
};

// Two labels' texts of 40 characters each (Latin, Arabic, Han, Hangul, Thai, Devanagari, emoji;
// Hebrew, Kana).
const char* const MIXED[] = {
    "Zo\u00eb \u0645\u062d\u0645\u062f \u738b\u5c0f\u660e \uae40\ubbfc\uc900 \u0e2a\u0e21\u0e0a\u0e32\u0e22 "
    "\u092a\u094d\u0930\u093f\u092f\u093e \U0001F44D\U0001F3FD #12 345",
    "L\u00e9a \u05e9\u05dc\u05d5\u05dd \u685c\u3055\u304f\u3089 \ud55c\uc9c0\ubbfc \u0e43\u0e08\u0e14\u0e35 "
    "\u0936\u0930\u094d\u092e\u093e \U0001F468\u200D\U0001F469\u200D\U0001F467 7 890",
};

struct MixedLabel {
    std::unique_ptr<Platform::SdlFonts> Fonts = Platform::SdlFonts::Open();
    std::shared_ptr<CountingFonts> Counting;
    Platform::FrameHost Host;
    Platform::Text* Label = nullptr;

    MixedLabel()
    {
        if (!Fonts)
            return;
        Counting = std::make_shared<CountingFonts>(*Fonts);
        Platform::TextMetrics::Install(Counting);
        Host.MakeCurrent();
        Platform::SceneObject* object = Host.CreateObject("Label");
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetSizeDelta({900, 60});
        Label = object->AddComponent<Platform::Text>();
        Label->SetFontSize(36);
        Label->SetWordWrap(false);
        Label->SetOverflow(Platform::TextOverflow::Ellipsis);
        // Every font of the chain opened at the size, every character's font and advance known.
        for (const char* text : MIXED) {
            Label->SetText(text);
            Label->Layout();
        }
    }
    ~MixedLabel() { Platform::TextMetrics::Install(nullptr); }
};

// A label given a text it never showed: every character's font and advance is already known
// (measured once per character), the shaped runs are measured anew.
void BM_MixedScriptLabelFirstLayout(benchmark::State& state)
{
    MixedLabel scene;
    if (!scene.Label) {
        state.SkipWithError("the fonts cannot be opened");
        return;
    }
    std::size_t next = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Fonts->ForgetShapedWidths();
        scene.Label->SetText(MIXED[next]);
        next = 1 - next;
        const std::int64_t before = scene.Counting->Calls;
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.Label->Layout().Runs.size());
        calls += scene.Counting->Calls - before;
    }
    state.counters["runs"] = static_cast<double>(scene.Label->Layout().Runs.size());
    state.counters["font_calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixedScriptLabelFirstLayout)->Unit(benchmark::kMicrosecond);

// The same label unchanged: its layout is the one kept, with no question to the fonts.
void BM_MixedScriptLabelUnchanged(benchmark::State& state)
{
    MixedLabel scene;
    if (!scene.Label) {
        state.SkipWithError("the fonts cannot be opened");
        return;
    }
    scene.Label->SetText(MIXED[0]);
    scene.Label->Layout();
    const std::int64_t before = scene.Counting->Calls;
    for (auto _ : state) {
        scene.Label->SetText(MIXED[0]);
        benchmark::DoNotOptimize(scene.Label->Layout().Runs.size());
    }
    state.counters["font_calls"] = static_cast<double>(scene.Counting->Calls - before);
}
BENCHMARK(BM_MixedScriptLabelUnchanged);

} // namespace
} // namespace VelmoraBench
#endif
