/*
 * Exercises two moving widgets in a simulated scene: a pager that settles on whole pages after a
 * drag, and tiles that slide past an edge and come back at the other. The pager tests share one
 * scene builder, move the view by simulated drags or direct snap calls, run frames, and compare
 * the page index, scroll position and recorded end events. The tile tests run no frames but call
 * the widgets directly, so each position can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/ScrollRectSnap.hpp"
#include "engine/widgets/SlideableTiles.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Harrowby {
namespace {

using Platform::Rect;

// A horizontal pager: a 400-wide view over content of `pages` children 400 wide each.
class ScrollSnapTest : public Platform::Testing::UiFixture {
protected:
    // Builds view, content and pages, then attaches the scroll and the snap. Options and listeners
    // are set before the one frame at the end, so a test starts from a pager that has already run
    // once.
    void MakePager(int pages, bool withDots = false)
    {
        auto* canvas = MakeCanvas();
        auto* view = MakeImage("pager", canvas, {100, 100, 400, 300})->GetSceneObject();
        Content = MakeElement("content", view, {0, 0, 400.0f * static_cast<float>(pages), 300})
                      ->GetComponent<Platform::RectTransform>();
        for (int i = 0; i < pages; ++i)
            MakeElement(
                "page" + std::to_string(i), Content->GetSceneObject(), {400.0f * static_cast<float>(i), 0, 400, 300});
        if (withDots)
            MakeElement("__dots", Content->GetSceneObject(), {0, 0, 10, 10});
        Scroll = view->AddComponent<Platform::ScrollRect>();
        Scroll->Content = Content;
        Scroll->Vertical = false;
        Scroll->Movement = Platform::ScrollRect::MovementType::Unrestricted;
        Scroll->Inertia = true;
        Snap = view->AddComponent<ScrollRectSnap>();
        Snap->SnapVerticaly = false;
        Snap->NeglectSomeChildren = withDots;
        Snap->OnDragEndIndexEvent.Add(this, [this](int index) { Ends.push_back(index); });
        Snap->OnDragEndEvent.Add(this, [this](Platform::SceneObject* page) { EndObjects.push_back(page->Name()); });
        Frames(1);
    }
    Platform::RectTransform* Content = nullptr;
    Platform::ScrollRect* Scroll = nullptr;
    ScrollRectSnap* Snap = nullptr;
    std::vector<int> Ends;
    std::vector<std::string> EndObjects;
};

TEST_F(ScrollSnapTest, PagesSpreadEvenlyAndOnePageIsThePointZero)
{
    MakePager(5);
    // Five pages of 400 make 2000 of content under a 400 view, so 1600 can scroll and page i lies
    // at 400 * i / 1600 = 0.25 * i.
    EXPECT_EQ(Snap->Points(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    Snap->OverrideChildsCount(1);
    EXPECT_EQ(Snap->Points(), std::vector<float>{0});
    // 0.375 is 0.125 away from both 0.25 and 0.5, and all of these have exact float forms, so the
    // tie is real.
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.375f, {0, 0.25f, 0.5f}), 1) << "a tie takes the lower index";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), 0);
}

TEST_F(ScrollSnapTest, AFastShortDragSwipesOnePageAndASlowOneSnapsToTheNearest)
{
    MakePager(5);
    Driver.Drag({300, 250}, {220, 250}, 4); // 80 left in 4 frames (0.07 s)
    Frames(60);
    // 80 out of the 1600 that can scroll is 0.05, still nearest to page 0. Reaching page 1 shows
    // that the short duration, not the distance, chose the page.
    EXPECT_EQ(Snap->GetCurrentIndex(), 1);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 0.25f, 1e-3);
    ASSERT_FALSE(Ends.empty());
    EXPECT_EQ(Ends.back(), 1);
    EXPECT_EQ(EndObjects.back(), "page1");

    // From 0.25 this drag leads to about 0.30, short of the midpoint 0.375, so the nearest page is
    // still 1.
    Driver.Drag({300, 250}, {220, 250}, 30); // the same 80, lasting half a second: nearest is page 1
    Frames(60);
    EXPECT_EQ(Snap->GetCurrentIndex(), 1);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 0.25f, 1e-3);
    EXPECT_FALSE(Snap->IsSnapping());
}

TEST_F(ScrollSnapTest, SnapsAtTheEndsAndOutOfRangeStayPut)
{
    MakePager(5);
    Snap->Snap(4, true);
    // No frame runs between the call and this check: with true as its second argument the snap is
    // complete on return.
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 1, 1e-4);
    Snap->NextTarget(); // on the last page: back to the same page
    Frames(60);
    EXPECT_EQ(Snap->GetCurrentIndex(), 4);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 1, 1e-4);
    Snap->Snap(0, true);
    Snap->PreviousTarget();
    Frames(60);
    EXPECT_EQ(Snap->GetCurrentIndex(), 0);

    Snap->Snap(7, false); // past the last page: the target is clamped, the view does not move
    Frames(3);
    EXPECT_EQ(Snap->GetCurrentIndex(), 4);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollSnapTest, ASnapEndsWhenTheCurveReachesItsEndEvenShortOfItsPage)
{
    MakePager(5);
    Snap->SnapHorizontaly = false; // the horizontal target is where the view is: ends at once
    Snap->Snap(2, false);
    Frames(1);
    EXPECT_FALSE(Snap->IsSnapping());

    Snap->SnapHorizontaly = true;
    Snap->Snap(3, false);
    Scroll->Horizontal = false; // the position can no longer move on that axis
    Frames(40); // 0.5 s of fixed steps is 25 frames
    EXPECT_FALSE(Snap->IsSnapping());
    // The end event names the requested page although the axis was locked after the snap began, so
    // listeners cannot take it as proof of the position.
    EXPECT_EQ(Ends.back(), 3);
}

TEST_F(ScrollSnapTest, ChildrenNamedWithTwoUnderscoresAreNoPages)
{
    MakePager(3, true);
    EXPECT_EQ(Snap->Points().size(), 3u);
    Snap->Snap(Driver.Find("page2"), true);
    EXPECT_EQ(Snap->GetCurrentIndex(), 2);
    EXPECT_EQ(Snap->GetCenteredObject()->Name(), "page2");
    // No frame has run since MakePager, so the end event is raised inside the immediate snap
    // itself.
    EXPECT_EQ(EndObjects.back(), "page2");
}

// Counts its calls. It is a component, so it can sit on a scene object, and also a receiver, so a
// tile can notify it.
class Listener : public Platform::Component, public ISlideableItemPositionChangeCallbackReceiver {
public:
    int Changes = 0;
    void OnTilePositionChanged() override { ++Changes; }
};

using TilesTest = Platform::Testing::UiFixture;

TEST_F(TilesTest, FreeTilesWrapToTheOtherEdgeAndSpeedZeroStandsStill)
{
    auto* strip = Host.CreateObject("strip")->AddComponent<SlideableTilesBehaviour>();
    auto* tileObject = Host.CreateObject("tile");
    tileObject->SetActive(false); // set up before it is enabled, as the editor does
    auto* tile = tileObject->AddComponent<SlideableBackgroundTileBehaviour>();
    auto* listener = Host.CreateObject("listener")->AddComponent<Listener>();
    tile->CallbackReceivers.push_back(listener);
    tileObject->SetActive(true); // the reset tells the listener once
    EXPECT_EQ(listener->Changes, 1);
    strip->ToSlide.push_back(tile);
    strip->MinPosVector = {-10, -100};
    strip->MaxPosVector = {10, 100};
    strip->Direction = {1, 0};
    strip->BaseSpeed = 0.5f;
    tile->GetTransform()->SetLocalPosition({9.8f, 0, 0});
    strip->Step();
    EXPECT_EQ(tile->GetTransform()->LocalPosition(), Platform::Vector3(9.8f, 0, 0)) << "speed 0 before a multiplier";
    strip->UpdateSpeedMul(1);
    strip->Step(); // reaches 10.3: continues from the other edge plus the step
    // 9.8 + 0.5 = 10.3 exceeds the maximum of 10, so the tile lands at -10 + 0.5 = -9.5. The
    // overshoot of 0.3 is dropped, not carried over.
    EXPECT_NEAR(tile->GetTransform()->LocalPosition().X, -10 + 0.5f, 1e-5);
    // One call came from enabling the tile and one from the wrap; the step at speed 0 added none.
    EXPECT_EQ(listener->Changes, 2);
    EXPECT_TRUE(
        Log.Contains(Platform::LogLevel::Info, "Found ISlideableItemPositionChangeCallbackReceiver in listener"));
    strip->Step();
    EXPECT_NEAR(tile->GetTransform()->LocalPosition().X, -9.5f + 0.5f, 1e-5);
}

TEST_F(TilesTest, PixelPerfectTilesAreARingLedByTheFirst)
{
    auto* strip = Host.CreateObject("strip")->AddComponent<SlideableTilesBehaviour>();
    std::vector<SlideableBackgroundTileBehaviour*> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.push_back(Host.CreateObject("t" + std::to_string(i))->AddComponent<SlideableBackgroundTileBehaviour>());
        strip->ToSlide.push_back(tiles.back());
        tiles.back()->GetTransform()->SetLocalPosition({static_cast<float>(i) * -10, 0, 0});
    }
    strip->UsePixelPerfectPosition = true;
    // Negative on x because the ring moves right and each follower trails to the left of the one
    // ahead.
    strip->TileSize = {-10, 0, 0};
    strip->MinPosVector = {-100, -100};
    strip->MaxPosVector = {5, 100};
    strip->Direction = {1, 0};
    strip->BaseSpeed = 3;
    strip->UpdateSpeedMul(1);
    strip->Step();
    EXPECT_NEAR(tiles[0]->GetTransform()->LocalPosition().X, 3, 1e-5);
    EXPECT_NEAR(tiles[2]->GetTransform()->LocalPosition().X, -17, 1e-5);
    strip->Step(); // the leader would pass 5: it goes to the back of the ring
    EXPECT_EQ(strip->Ring().front().Get(), tiles[1]);
    // Another step would put tile 0 at 3 + 3 = 6, past 5. So tile 1 leads at -7 + 3 = -4, and tile
    // 0 takes the last place, two tile sizes behind, at -4 - 20 = -24.
    EXPECT_NEAR(tiles[1]->GetTransform()->LocalPosition().X, -7 + 3, 1e-5);
    EXPECT_NEAR(tiles[0]->GetTransform()->LocalPosition().X, -4 - 20, 1e-5);
}

TEST_F(TilesTest, AForcedCountShowsTheForcedLookFirst)
{
    SlideableBackgroundTileBehaviour::SeedRandom(3);
    auto* canvas = MakeCanvas();
    auto* image = MakeImage("tile", canvas, {0, 0, 10, 10});
    image->GetSceneObject()->SetActive(false);
    auto* tile = image->GetSceneObject()->AddComponent<SlideableBackgroundTileBehaviour>();
    tile->UiImage = image;
    tile->PossibleImages = {{"a"}, {"b"}};
    auto* rock = Host.CreateObject("rock");
    auto* tree = Host.CreateObject("tree");
    tile->PossibleObjects = {rock, tree};
    tile->AdditionalConfig.ForcedCount = 2;
    tile->AdditionalConfig.ForcedSprite = "forced";
    tile->AdditionalConfig.ForcedObject = tree;
    image->GetSceneObject()->SetActive(true); // the reset: the count becomes 3, one change uses two
    EXPECT_EQ(image->Sprite().Sheet, "forced");
    EXPECT_TRUE(tree->ActiveSelf());
    EXPECT_FALSE(rock->ActiveSelf());
    // The count goes from 2 to 3 on the reset and then to 1, since the sprite and the object each
    // use one.
    EXPECT_EQ(tile->CurrentConfig().ForcedCount, 1);
    tile->OnTilePositionChanged(); // the forced sprite once more, then a random object
    EXPECT_EQ(image->Sprite().Sheet, "forced");
    EXPECT_EQ(tile->CurrentConfig().ForcedCount, 0);
    // The sprite used up the count, so the object is drawn at random; exactly one of the two is
    // active whichever it was.
    EXPECT_NE(rock->ActiveSelf(), tree->ActiveSelf());
    tile->OnTilePositionChanged();
    // The forced sheet is not among PossibleImages, so with the count at 0 no random draw can
    // produce it.
    EXPECT_NE(image->Sprite().Sheet, "forced");
}

} // namespace
} // namespace Harrowby
