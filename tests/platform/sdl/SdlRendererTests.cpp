/*
 * Draws real frames into an offscreen window and checks the pixels of screenshots read back from
 * PNG files: plain and filled images, turned quads, text with emoji, tinted drawings and redraws
 * limited to changed regions. A test places elements on the fixture's canvas, runs a frame on the
 * host and then asks for pixels, in that order, since a screenshot needs a drawn frame. Tests with
 * drawings of their own point the shared resource root at a scratch folder and clear it at the
 * end. Window sizes and geometry cells are checked as plain arithmetic, without a window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/frame/FrameHost.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

// Three quarters are rounded down: 1445 by 2561 gives 1083.75 and 1920.75, so 1083 by 1920. 720 by
// 1280 is kept whole, and so is 1080 by 1280: a greater width alone does not bring the reduction.
TEST(SdlWindowSizes, LargeScreensRenderAtThreeQuartersAndWindowsArePortrait)
{
    struct Case {
        int Width, Height, RenderWidth, RenderHeight;
    };
    for (const Case& c : {Case{1440, 2560, 1080, 1920}, Case{1080, 1920, 810, 1440}, Case{720, 1280, 720, 1280},
             Case{1080, 1280, 1080, 1280}, Case{721, 1281, 540, 960}, Case{1445, 2561, 1083, 1920}}) {
        EXPECT_EQ(SdlWindow::RenderSizeFor(c.Width, c.Height), std::make_pair(c.RenderWidth, c.RenderHeight))
            << c.Width << "x" << c.Height;
    }
    // The height is 85 percent of the screen's, 1080 * 85 / 100 = 918, and the width 918 * 9 / 16
    // = 516.375, cut to 516.
    EXPECT_EQ(SdlWindow::FitPortrait(1920, 1080), std::make_pair(516, 918));
    const auto [w, h] = SdlWindow::FitPortrait(3840, 2160);
    EXPECT_LE(h, 2160 * 85 / 100);
    EXPECT_EQ(w, h * 9 / 16);
}

// An offscreen window of 400 by 300 (rendered at that size) with one canvas at scale 1.
class SdlRendererTest : public Testing::UiFixture {
protected:
    void SetUp() override
    {
        Window = SdlWindow::Open({true, 400, 300, "test"}, Ui);
        ASSERT_TRUE(Window);
        Canvas = MakeCanvas();
        // With the scaler off one canvas unit is one pixel, so the tests can work out pixel
        // positions straight from element boxes.
        Canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
    }
    SceneObject* Element(Rect box) { return MakeElement("e", Canvas, box); }
    // The pixel at a screen point (origin at the lower left) of the last drawn frame.
    SDL_Color Pixel(int x, int y)
    {
        // One file per test and process: the tests run in parallel processes that share TempDir().
        const std::string path = ::testing::TempDir() + "/sdl_renderer_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid())
            + ".png";
        EXPECT_TRUE(Window->Renderer().Screenshot(path));
        SDL_Surface* picture = nullptr;
        {
            SDL_Surface* raw = IMG_LoadWrapper(path);
            // The shifts below expect ARGB8888, whatever layout the PNG was loaded in.
            picture = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (raw)
                SDL_FreeSurface(raw);
        }
        SDL_Color color{0, 0, 0, 0};
        if (picture) {
            // Picture rows run from the top and screen points from the bottom: in a picture 300
            // high, y 0 is row 299. x and y have to lie inside the picture.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(picture->pixels) + (picture->h - 1 - y) * picture->pitch);
            const Uint32 p = row[x];
            color = {static_cast<Uint8>((p >> 16) & 0xFF), static_cast<Uint8>((p >> 8) & 0xFF),
                static_cast<Uint8>(p & 0xFF), static_cast<Uint8>(p >> 24)};
            SDL_FreeSurface(picture);
        }
        return color;
    }
    static SDL_Surface* IMG_LoadWrapper(const std::string& path);
    // The rows of the last frame that differ from the same list drawn whole again.
    int RowsDifferingFromAWholeRedraw();

    std::unique_ptr<SdlWindow> Window;
    SceneObject* Canvas = nullptr;
};

} // namespace
} // namespace Platform

#include <SDL2/SDL_image.h>

namespace Platform {
namespace {

// Returns null when the file cannot be read; otherwise the caller frees the surface.
SDL_Surface* SdlRendererTest::IMG_LoadWrapper(const std::string& path)
{
    return IMG_Load(path.c_str());
}

// Saves the frame as it stands, forces a whole redraw of the same scene, saves that too and counts
// the rows that are not byte for byte equal. Gives -1 when a picture cannot be loaded or the sizes
// differ, so a failure is not taken for 0 differences. It runs a frame of its own, so the scene
// must not be changing by itself.
int SdlRendererTest::RowsDifferingFromAWholeRedraw()
{
    SdlRenderer& renderer = Window->Renderer();
    const std::string regions = ::testing::TempDir() + "/sdl_regions_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(renderer.Screenshot(regions));
    // Must come after the first screenshot and before the frame: without it the next frame need
    // not draw everything again, and the comparison would prove nothing.
    renderer.Invalidate();
    Host.RunFrame(1.0 / 60.0);
    const std::string whole = ::testing::TempDir() + "/sdl_whole_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(renderer.Screenshot(whole));
    SDL_Surface* a = IMG_LoadWrapper(regions);
    SDL_Surface* b = IMG_LoadWrapper(whole);
    int differing = -1;
    if (a && b && a->w == b->w && a->h == b->h) {
        // From here 0 means equal; a row adds 1 when its bytes differ, however many of them do.
        differing = 0;
        for (int y = 0; y < a->h; ++y)
            differing += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                             static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                             static_cast<std::size_t>(a->w) * a->format->BytesPerPixel)
                != 0;
    }
    if (a)
        SDL_FreeSurface(a);
    if (b)
        SDL_FreeSurface(b);
    std::filesystem::remove(regions);
    std::filesystem::remove(whole);
    return differing;
}

TEST_F(SdlRendererTest, SolidsFillsAndTurnedQuadsLandWhereTheUiPutsThem)
{
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Window->RendererName(), "software");
    Element({0, 0, 100, 100})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    auto* bar = Element({200, 0, 200, 50})->AddComponent<Image>();
    bar->SetColor({0, 0, 1, 1});
    bar->SetImageType(Image::Type::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    // The bar spans x 200 to 400, so half of it ends at 300: the sample at 250 is filled, the one
    // at 350 empty.
    bar->SetFillAmount(0.5f);
    auto* diamond = Element({150, 150, 100, 100});
    diamond->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    // With the pivot in the middle, the anchored position is the centre, and the square turns
    // around (200, 200).
    diamond->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    diamond->GetComponent<RectTransform>()->SetAnchoredPosition({200, 200});
    diamond->GetTransform().SetLocalEulerAngles({0, 0, 45});
    Host.RunFrame(1.0 / 60.0);

    EXPECT_EQ(Pixel(50, 50).r, 255);
    EXPECT_EQ(Pixel(150, 50).r, 0) << "outside the red square";
    EXPECT_EQ(Pixel(250, 25).b, 255) << "the first half of the bar is filled";
    EXPECT_EQ(Pixel(350, 25).b, 0) << "the second half is not";
    // Half the diagonal of a square of 100 is about 70.7, so the turned one covers x 200 up to
    // about y 270. Unturned it would end at 250.
    EXPECT_EQ(Pixel(200, 265).g, 255) << "the turned square reaches up to 70 above its centre";
    EXPECT_EQ(Pixel(262, 262).g, 0) << "its old corner is empty";
}

TEST_F(SdlRendererTest, TextIsDrawnWithTheFontsAndEmojiInColour)
{
    SdlFonts& fonts = Window->Fonts();
    // The two widths must differ, which shows that advances are measured by letter.
    EXPECT_GT(fonts.Advance(FontFace::Regular, 40, U'W'), fonts.Advance(FontFace::Regular, 40, U'i'));
    EXPECT_EQ(fonts.FaceFor(U'a', false), FontFace::Regular);
    EXPECT_EQ(fonts.FaceFor(U'a', true), FontFace::Bold);
    ASSERT_TRUE(fonts.HasEmoji()) << "fonts-noto-color-emoji is needed";
    EXPECT_EQ(fonts.FaceFor(U'\U0001F600', false), FontFace::Emoji);
    // Twice the size must give twice the advance, so emoji scale evenly.
    EXPECT_NEAR(fonts.Advance(FontFace::Emoji, 109, U'\U0001F600') * 2,
        fonts.Advance(FontFace::Emoji, 218, U'\U0001F600'), 0.01);

    auto* label = Element({10, 100, 380, 100})->AddComponent<Text>();
    label->SetFontSize(60);
    label->SetColor({1, 1, 1, 1});
    label->SetText("Hi \xF0\x9F\x98\x80");
    Host.RunFrame(1.0 / 60.0);
    // The emoji needs another font than the letters, which splits the label in two: run 0 holds
    // "Hi ", run 1 the smiley.
    ASSERT_EQ(label->Layout().Runs.size(), 2u);
    const TextRun& emoji = label->Layout().Runs[1];
    const Vector2 center = emoji.Box.Center();
    // The run's box is relative to the element, so the element's corner (10, 100) is added to
    // reach a screen point.
    const SDL_Color c = Pixel(static_cast<int>(10 + center.X), static_cast<int>(100 + center.Y));
    EXPECT_GT(c.r, 150) << "the smiley is yellow";
    EXPECT_LT(c.b, 120);

    // A run longer than 4096 pixels is drawn in pieces.
    label->SetWordWrap(false);
    // With wrapping off, 300 letters stay in one run. It passes 4096 pixels once a letter is wider
    // than about 13.7, which an M at size 60 is.
    label->SetText(std::string(300, 'M'));
    Host.RunFrame(1.0 / 60.0);
    // Looks just for a logged texture error; the long run's pixels are not compared.
    EXPECT_FALSE(Log.Contains(LogLevel::Error, "texture"));
}

TEST_F(SdlRendererTest, DrawingsTakeTheirTintAndEmojiKeepTheirColours)
{
    // A white square drawing, tinted: it shows the tint (a button's fill, a frame's rarity).
    const std::filesystem::path root
        = std::filesystem::path(::testing::TempDir()) / ("sdl_tint_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "white.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<rect width="100" height="100" fill="#ffffff"/></svg>)";
    // The sprite's path below is relative to this root, so it has to be set before the frame that
    // loads the drawing.
    Resources::SetRoot(root.string());
    SpriteCatalog::Register("white", {SpriteSource::Kind::Svg, "sprites/white.svg", {100, 100}});
    SpriteCatalog::Register("smile", {SpriteSource::Kind::Emoji, "\xF0\x9F\x98\x80", {136, 128}});
    auto* square = Element({0, 0, 100, 100})->AddComponent<Image>();
    square->SetSprite("white");
    square->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto* smile = Element({200, 100, 136, 128})->AddComponent<Image>();
    smile->SetSprite("smile");
    smile->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    Host.RunFrame(1.0 / 60.0);
    const SDL_Color red = Pixel(50, 50);
    EXPECT_EQ(red.r, 255);
    EXPECT_LT(red.g + red.b, 10) << "the drawing is red, not white";
    // The middle of the smiley: 200 + 136 / 2 = 268 and 100 + 128 / 2 = 164.
    const SDL_Color yellow = Pixel(268, 164);
    EXPECT_GT(yellow.r, 150) << "the smiley stays yellow under a blue tint";
    EXPECT_LT(yellow.b, 120);
    // The root is shared by the whole process, so it is cleared before the folder behind it is
    // removed.
    Resources::SetRoot("");
    std::filesystem::remove_all(root);
}

// Cells counts the parts along one side: 2000 by 1000 of 2000 comes to 1.6e10, and 4 by 4 cells
// bring that to 1e9 each, below 2^30, where 3 by 3 would not. 512 by 512 of 1024 is exactly 2^30
// and still fits in one; a width of 513 needs two. Empty and negative sizes give 1, and huge ones
// stop at 64.
TEST(SdlRendererGeometry, LargeTurnedQuadsAreCutIntoCellsTheTriangleFillerCanCount)
{
    struct Case {
        float Width, Height;
        int TextureSide;
        int Cells;
    };
    // 4 x width x height x side stays under 2^30 per cell.
    for (const Case& c : {Case{100, 100, 256, 1}, Case{0, 0, 4096, 1}, Case{-5, 10, 10, 1}, Case{512, 512, 1024, 1},
             Case{513, 512, 1024, 2}, Case{2000, 1000, 2000, 4}, Case{1e6f, 1e6f, 4096, 64}}) {
        EXPECT_EQ(SdlRenderer::GeometryCells(c.Width, c.Height, c.TextureSide), c.Cells)
            << c.Width << "x" << c.Height << " of " << c.TextureSide;
    }
}

TEST_F(SdlRendererTest, ALargeTurnedDrawingShowsItsOwnPixels)
{
    // A drawing of 1200 by 1200, red on the left and blue on the right, turned by two degrees: one
    // quad of it overflowed the software renderer's triangle arithmetic (it sampled wrong places,
    // also past the texture's end).
    const std::filesystem::path root
        = std::filesystem::path(::testing::TempDir()) / ("sdl_turned_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="1200" viewBox="0 0 1200 1200">)"
        << R"(<rect width="600" height="1200" fill="#ff0000"/><rect x="600" width="600" height="1200" fill="#0000ff"/>)"
        << "</svg>";
    Resources::SetRoot(root.string());
    SpriteCatalog::Register("halves", {SpriteSource::Kind::Svg, "sprites/halves.svg", {1200, 1200}});
    SceneObject* object = Element({0, 0, 1200, 1200});
    object->AddComponent<Image>()->SetSprite("halves");
    // Puts the drawing's centre at (200, 150), the middle of the window, which the drawing then
    // covers completely.
    object->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    object->GetComponent<RectTransform>()->SetAnchoredPosition({200, 150});
    object->GetTransform().SetLocalEulerAngles({0, 0, 2});
    Host.RunFrame(1.0 / 60.0);
    // The line between the colours passes through the centre and leans by two degrees: 130 pixels
    // above it, at y 280, it has moved about 4.5 pixels to the left, to x 195.5. The samples at
    // 180 and 230 keep clear of it on either side.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{150, 150}, std::pair{180, 280}}) {
        const SDL_Color left = Pixel(x, y);
        EXPECT_EQ(left.r, 255) << x << "," << y;
        EXPECT_EQ(left.b, 0) << x << "," << y;
    }
    // The same heights on the blue side. A wrongly sampled texture would show red or a mixture
    // here.
    for (const auto& [x, y] : {std::pair{380, 20}, std::pair{250, 150}, std::pair{230, 280}}) {
        const SDL_Color right = Pixel(x, y);
        EXPECT_EQ(right.r, 0) << x << "," << y;
        EXPECT_EQ(right.b, 255) << x << "," << y;
    }
    Resources::SetRoot("");
    std::filesystem::remove_all(root);
}

TEST_F(SdlRendererTest, AFrameRedrawnInItsChangedRegionsEqualsTheWholeFrameDrawnAgain)
{
    // A backdrop, a see-through card over it, a label and a turned square; then the square moves,
    // the label changes and a dot appears: only those regions are drawn again, and the picture is
    // the one a whole redraw gives, pixel for pixel.
    Element({0, 0, 400, 300})->AddComponent<Image>()->SetColor({0.2f, 0.3f, 0.5f, 1.0f});
    Element({40, 40, 200, 150})->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    auto* label = Element({60, 200, 300, 60})->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetText("Jules 1.00");
    SceneObject* square = Element({100, 60, 60, 60});
    square->AddComponent<Image>()->SetColor({0.9f, 0.6f, 0.1f, 0.8f});
    square->GetTransform().SetLocalEulerAngles({0, 0, 30});
    Host.RunFrame(1.0 / 60.0);
    SdlRenderer& renderer = Window->Renderer();
    // Read after the first frame, so that the checks below depend on the change and not on how
    // that frame was drawn.
    const std::uint64_t partial = renderer.PartialFrames();

    square->GetComponent<RectTransform>()->SetAnchoredPosition({130, 80});
    label->SetText("Jules 1.01");
    Element({300, 40, 20, 20})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    Host.RunFrame(1.0 / 60.0);
    EXPECT_EQ(renderer.PartialFrames(), partial + 1);
    // The changed boxes are small: 300 * 60 = 18000 for the label, twice about 82 * 82 for the old
    // and new place of the turned square and 400 for the dot, together about 32000 of 120000
    // pixels.
    EXPECT_LT(renderer.PixelsRedrawn(), 400u * 300u / 2u);
    // The comparison draws one more frame, a whole one, which is why the count of partial frames
    // must still be the same afterwards.
    EXPECT_EQ(RowsDifferingFromAWholeRedraw(), 0) << "rows that differ";
    EXPECT_EQ(renderer.PartialFrames(), partial + 1) << "an invalidated frame is drawn whole";
}

TEST_F(SdlRendererTest, PlainRectanglesMovingInAMaskedFieldLeaveNothingBehind)
{
    // A masked field on fractional edges with an opaque sky, tall columns reaching its edges and a
    // see-through bar, moved by fractions of a pixel frame after frame: each frame is drawn by
    // regions only (the sky covers them: nothing under it is drawn again), and every pixel a
    // column left is the sky's again, as a whole redraw gives it.
    Element({0, 0, 400, 300})->AddComponent<Image>()->SetColor({0.2f, 0.3f, 0.5f, 1.0f});
    // The fractional edges make the mask end inside pixels, where a redrawn region and a whole
    // redraw could round differently.
    SceneObject* field = Element({50.4f, 20.6f, 300.3f, 260.7f});
    field->AddComponent<RectMask2D>();
    MakeElement("sky", field, {0, 0, 300.3f, 260.7f})->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 1.0f});
    // Starts 5 below the field, so the mask cuts its lower end.
    RectTransform* lower = MakeElement("lower", field, {250.3f, -5.0f, 30.2f, 120.6f})->GetComponent<RectTransform>();
    lower->GetSceneObject()->AddComponent<Image>()->SetColor({0.3f, 0.6f, 1.0f, 1.0f});
    // Ends at 190.2 + 90 = 280.2, above the field's height of 260.7, so the mask cuts its upper
    // end.
    RectTransform* upper = MakeElement("upper", field, {250.3f, 190.2f, 30.2f, 90.0f})->GetComponent<RectTransform>();
    upper->GetSceneObject()->AddComponent<Image>()->SetColor({0.3f, 0.6f, 1.0f, 1.0f});
    RectTransform* bar = MakeElement("bar", field, {10.0f, 130.0f, 40.0f, 20.0f})->GetComponent<RectTransform>();
    bar->GetSceneObject()->AddComponent<Image>()->SetColor({1.0f, 0.8f, 0.2f, 0.5f});
    Host.RunFrame(1.0 / 60.0);
    SdlRenderer& renderer = Window->Renderer();
    const std::uint64_t partial = renderer.PartialFrames();
    for (int frame = 1; frame <= 12; ++frame) {
        // Over twelve frames the columns go left by 12 * 3.37 = 40.44 and the bar goes right by as
        // much. One step is far less than a column's width of 30.2, so the old and new places
        // overlap.
        const float dx = -3.37f * static_cast<float>(frame);
        lower->SetAnchoredPosition({250.3f + dx, -5.0f});
        // The upper column also rises by 0.45 a frame, so its lower edge crosses pixel rows at
        // changing fractions.
        upper->SetAnchoredPosition({250.3f + dx, 190.2f + 0.45f * static_cast<float>(frame)});
        bar->SetAnchoredPosition({10.0f - dx, 130.0f});
        Host.RunFrame(1.0 / 60.0);
    }
    // All twelve frames must have been drawn by regions; one whole redraw among them would wipe
    // out traces and hide a mistake.
    EXPECT_EQ(renderer.PartialFrames(), partial + 12);
    // One comparison at the end is enough for traces of earlier steps: what a column left behind
    // stays until its place is drawn again.
    EXPECT_EQ(RowsDifferingFromAWholeRedraw(), 0) << "rows that differ";
}

TEST_F(SdlRendererTest, AScreenshotNeedsAFrame)
{
    // No frame has been run since the window was opened, so the call returns false and logs the
    // reason.
    EXPECT_FALSE(Window->Renderer().Screenshot(::testing::TempDir() + "/none.png"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "nothing was drawn yet"));
}

} // namespace
} // namespace Platform
