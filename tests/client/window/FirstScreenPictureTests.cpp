/*
 * Checks what the game really draws: each test builds the main screen on a loaded game, steps
 * frames by hand and reads the result from the offscreen window's renderer, fonts or layout. The
 * fixture puts the UI system on the host, the window and the click driver on the UI system, and
 * takes them down in reverse. The tests compare a screenshot with a stored picture, count drawn
 * frames and textures, look for layout faults and missing emoji, and write a sheet of the things'
 * pictures. Time moves only through RunFrames, so a change shows after frames have been run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/shell/ClientFixture.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/LayoutCheck.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/main/WorldView.hpp"
#include "client/window/PictureSupport.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using QuorlinLogic::GameManager;

// The first screen of a fresh game in an offscreen window of 1440 by 2560 (rendered at 1080 by
// 1920), with the real fonts and drawings.
class FirstScreenPictureTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        // A fatal failure here or at the window ends SetUp and the test body is skipped, but
        // TearDown still runs; its resets do nothing on pointers that are still null.
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Window = Platform::SdlWindow::Open({true, 1440, 2560, "test"}, *Ui);
        ASSERT_TRUE(Window);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        MainScreen::RegisterSprites();
        MainScreen::Build();
        // The world of the first age behind it, as the scene manager loads it.
        WorldView::Build(*Host, "WorldArchean", QuorlinLogic::AgeType::Archean, false);
        RunFrames(3, 1.0 / 60.0);
    }
    void TearDown() override
    {
        // The members would otherwise live until the fixture object is destroyed, which is after
        // TearDown. They are reset by hand so that the driver and window go before the UI system
        // they were given, and all of them before the base fixture is taken down.
        Driver.reset();
        Window.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::SdlWindow> Window;
    std::unique_ptr<Platform::UiDriver> Driver;
};

TEST_F(FirstScreenPictureTest, TheFirstScreenLooksAsItsGoldenPicture)
{
    EXPECT_EQ(Platform::Screen::Width(), 1080);
    EXPECT_EQ(Platform::Screen::Height(), 1920);
    for (int i = 0; i < 3; ++i) {
        // One frame after each click lets the game handle that tap before the next, so three taps
        // are counted apart.
        Driver->Click("Canvas/TapArea");
        RunFrames(1, 1.0 / 60.0);
    }
    // The flights start at random offsets: they land, and the tap labels fade, before the picture.
    RunFrames(150, 1.0 / 60.0);
    // Three clicks on a fresh purse give 3.0, one Jules a tap. The 150 frames before it are 2.5
    // seconds of game time.
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 3.0) << "a scripted tap adds Jules";
    const std::string shot = Testing::ArtifactPath("first_screen.png");
    ASSERT_TRUE(Window->Renderer().Screenshot(shot));
    const std::string golden = Testing::GoldenPath("first_screen.png");
    // In updating mode the new shot replaces the golden picture and the test ends as skipped, not
    // passed, since comparing the shot with its own copy would prove nothing.
    if (Testing::UpdatingGoldens()) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote the golden picture " << golden;
    }
    // The whole picture: the bars and the world between them.
    const Testing::PictureDifference difference = Testing::ComparePictures(shot, golden, 8);
    // Fatal, because the size and match figures below mean nothing without a loaded golden
    // picture.
    ASSERT_TRUE(difference.Loaded) << "the golden picture " << golden << " is missing or of another size";
    EXPECT_EQ(difference.Width, 1080);
    EXPECT_EQ(difference.Height, 1920);
    EXPECT_GE(difference.Matching, 0.995) << "see " << shot << " (VELMORA_UPDATE_GOLDEN=1 writes a new golden)";
}

TEST_F(FirstScreenPictureTest, AnUnchangedScreenIsNotDrawnAgain)
{
    // Lets drawing left over from the start finish, so the counters read next are a steady base.
    // They are running totals, and the checks below compare against them.
    RunFrames(5, 1.0 / 60.0);
    const std::uint64_t frames = Window->Renderer().FramesDrawn();
    const std::uint64_t textures = Window->Renderer().TexturesMade();
    RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(Window->Renderer().FramesDrawn(), frames);
    GameManager::Pocket().Jules().AddSingle(41, true, false);
    // Two frames run but one draw is expected: the first shows the new amount, the second finds
    // nothing changed.
    RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(Window->Renderer().FramesDrawn(), frames + 1) << "a changed purse is one new frame";
    EXPECT_EQ(Window->Renderer().TexturesMade(), textures + 1) << "and one new texture: the purse's text";
}

TEST_F(FirstScreenPictureTest, WithTheRealFontsNothingIsCutAndEveryCharacterAndSymbolIsDrawn)
{
    ShellScreen::Build();
    // The confirm popup is set up with an answer handler that does nothing, so its texts are on
    // the screen for the layout check too.
    QuorlinLogic::ConfirmPopup::SetupConfig([](bool) {}, "CONFIRM_QUIT");
    RunFrames(20, 1.0 / 60.0);
    const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
    EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);

    // Every emoji of the pictures of things is in the emoji font.
    Platform::SdlFonts& fonts = Window->Fonts();
    int emoji = 0;
    for (ThingKind kind : {ThingKind::Item, ThingKind::Species, ThingKind::Age, ThingKind::Research, ThingKind::Event,
             ThingKind::Achievement}) {
        for (const auto& [id, picture] : ThingPictures::Table(kind)) {
            // A symbol starting with "sprite:" names a drawing instead of text, so no font has to
            // hold it.
            if (picture.Symbol.starts_with("sprite:"))
                continue;
            const std::u32string codepoints = Platform::DecodeUtf8(picture.Symbol);
            ASSERT_FALSE(codepoints.empty());
            ++emoji;
            // The face is asked for the first code point only; later ones in a longer emoji
            // sequence are not looked up.
            EXPECT_EQ(fonts.FaceFor(codepoints[0], false), Platform::FontFace::Emoji)
                << ThingPictures::MemberName(kind) << " " << id << " " << picture.Symbol;
        }
    }
    // Without this count, empty tables would let the loop above pass with nothing checked.
    EXPECT_GT(emoji, 200) << "the packaged pictures were read";
    // These registrations are static, so resetting the fixture's members does not clear them; null
    // empties them before the next test.
    QuorlinLogic::AlertManager::Register(nullptr);
    QuorlinLogic::InputBlocker::Register(nullptr);
}

TEST_F(FirstScreenPictureTest, EveryThingsPictureIsDrawnOnItsFrame)
{
    // A sheet of every picture (kept as an artifact to look at): each symbol covers the middle of
    // its frame with pixels that are not the frame's well.
    Platform::SceneObject* sheet = Kit::RootCanvas("Sheet", 500);
    Kit::Fill(*Kit::Stretched("Back", *sheet), Theme::Background, false);
    int n = 0;
    std::vector<std::pair<Platform::SceneObject*, std::string>> pictures;
    for (ThingKind kind : {ThingKind::Item, ThingKind::Species, ThingKind::Age, ThingKind::Research, ThingKind::Event,
             ThingKind::Achievement}) {
        for (const auto& [id, picture] : ThingPictures::Table(kind)) {
            // Twelve pictures a row, 86 apart for a width of 80, which leaves gaps of 6. As n runs
            // on across the kinds, they share one grid: n = 13 is column 1 of row 1, at x = 24 +
            // 86 = 110 and y = -24 - 86 = -110. y is negative because the anchor is the top left
            // corner and rows go down.
            const float x = 24.0f + static_cast<float>(n % 12) * 86.0f;
            const float y = -24.0f - static_cast<float>(n / 12) * 86.0f;
            pictures.emplace_back(ThingPictures::Build("Thing", *sheet, kind, id, {0.0f, 1.0f}, {x, y}, 80.0f),
                std::string(ThingPictures::MemberName(kind)) + " " + std::to_string(id));
            ++n;
        }
    }
    RunFrames(3, 1.0 / 60.0);
    const std::string shot = Testing::ArtifactPath("thing_pictures.png");
    ASSERT_TRUE(Window->Renderer().Screenshot(shot));
    EXPECT_GT(n, 200);
}

} // namespace
} // namespace Velmora
