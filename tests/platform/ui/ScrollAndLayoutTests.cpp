/*
 * Scrolling and automatic layout are tested on small scenes built in code: a test sets up objects,
 * runs frames so that input and layout take effect, then compares positions with hand-computed
 * numbers. Screen y grows upwards, so the first row of a list or grid has the highest y. The
 * scroll tests share one view built by MakeScrollView, which has to run before their pointers are
 * used. RowCell stands in for a real list cell and records what it was last given.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/ui/Layout.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

// A cell that shows its row's record and counts how often it was bound.
class RowCell : public Component, public IRecyclingListCell {
public:
    // Stays at -1 until the first binding, so a cell that was never bound cannot pass for row 0.
    int Index = -1;
    std::string Record;
    int Bindings = 0;
    void ScrollCellIndex(const RecyclingCellData& data) override
    {
        Index = data.Idx;
        // The pointer form of any_cast gives null on another type instead of throwing, and it
        // matches only an exact std::string. Test data therefore has to be stored as std::string
        // and not as a character pointer.
        const auto* record = std::any_cast<std::string>(&data.Data);
        Record = record ? *record : std::string();
        ++Bindings;
    }
};

class ScrollTest : public Testing::UiFixture {
protected:
    // A scroll view of 600 by 1000 at (100, 100) whose content is anchored to its top.
    void MakeScrollView(float contentHeight)
    {
        auto* canvas = MakeCanvas();
        View = MakeImage("list", canvas, {100, 100, 600, 1000})->GetSceneObject();
        View->AddComponent<RectMask2D>();
        auto* content = Host.CreateObject("Content", &View->GetTransform())->AddComponent<RectTransform>();
        // Both anchors lie on the view's top edge and span its width, so a size delta of 0 in x
        // means as wide as the view, and the y value is the content's full height.
        content->SetAnchors({0, 1}, {1, 1});
        // With the pivot at the top centre, the anchored y is 0 at the top of the content and
        // grows as the content moves up, so tests read it directly as the scroll offset.
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        Content = content;
        Scroll = View->AddComponent<ScrollRect>();
        Scroll->Content = content;
        Scroll->Horizontal = false;
    }
    // These stay null until MakeScrollView fills them in.
    SceneObject* View = nullptr;
    RectTransform* Content = nullptr;
    ScrollRect* Scroll = nullptr;
};

TEST_F(ScrollTest, AThousandRowListMakesOnlyTheVisibleCells)
{
    // The height starts at 0 because the list sets it from its data: 1000 rows of 100 make the
    // 100000 checked below.
    MakeScrollView(0);
    // Clamping without inertia leaves the content exactly where the drag put it, which the exact
    // row numbers below depend on.
    Scroll->Movement = ScrollRect::MovementType::Clamped;
    Scroll->Inertia = false;
    auto* list = View->AddComponent<RecyclingListView>();
    list->CellHeight = 100;
    // The builder only equips a cell; the row's record arrives later through ScrollCellIndex,
    // which is what lets one cell serve many rows.
    list->Builder = [](SceneObject& cell) { cell.AddComponent<RowCell>(); };
    for (int i = 0; i < 1000; ++i)
        list->Data().emplace_back(std::string("row ") + std::to_string(i));
    list->RefillCells();
    Frames(1);
    // A 1000-high view shows rows 0 to 10 (row 10 starts at its bottom edge).
    EXPECT_EQ(list->FirstVisibleRow(), 0);
    EXPECT_EQ(list->LastVisibleRow(), 10);
    EXPECT_EQ(list->CreatedCellCount(), 11);
    EXPECT_NEAR(Content->Size().Y, 100000, 1e-2);
    EXPECT_TRUE(Driver.Find("Cell[3]"));
    EXPECT_EQ(Driver.Find("Cell[3]")->GetComponent<RowCell>()->Record, "row 3");

    // Drag the content up by 2550 units (the canvas is at scale 1): rows 25 to 35 are in view.
    Driver.Drag({400, 300}, {400, 300 + 2550}, 10);
    Frames(12);
    // An offset of 2550 cuts through row 25, and the view's bottom at 3550 cuts through row 35.
    // That is 11 rows again, so no further cell is needed.
    EXPECT_EQ(list->FirstVisibleRow(), 25);
    EXPECT_EQ(list->LastVisibleRow(), 35);
    EXPECT_EQ(list->CreatedCellCount(), 11) << "the cells were reused";
    for (int row = 25; row <= 35; ++row) {
        SceneObject* cell = list->CellForRow(row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->GetComponent<RowCell>()->Index, row);
        EXPECT_EQ(cell->GetComponent<RowCell>()->Record, "row " + std::to_string(row));
        EXPECT_EQ(cell->Name(), "Cell[" + std::to_string(row) + "]");
    }
    // The cell of row 30 is on screen where the row is: its top 500 below the view's top.
    const Rect cell = Driver.ScreenRect("Cell[30]").value();
    // The view's top is at 100 + 1000 = 1100. Row 30 starts 3000 down the content, 450 below that
    // top, so its upper edge is at 650.
    EXPECT_NEAR(cell.YMax(), 1100 - (3000 - 2550), 1e-2);

    list->RefillCellsFromEnd();
    Frames(1);
    EXPECT_EQ(list->LastVisibleRow(), 999);
    // At the end the offset is 100000 - 1000 = 99000, so row 990 starts exactly at the view's top
    // and only ten rows show.
    EXPECT_EQ(list->FirstVisibleRow(), 990);
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.0f, 1e-4);
    EXPECT_EQ(list->CellForRow(999)->GetComponent<RowCell>()->Record, "row 999");
    list->RefillCells();
    Frames(1);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_LE(list->CreatedCellCount(), 12);
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEndsAndElasticComesBack)
{
    MakeScrollView(3000);
    Scroll->Movement = ScrollRect::MovementType::Clamped;
    Scroll->Inertia = false;
    Frames(1);
    Driver.Drag({400, 500}, {400, 200}, 3); // pulls the top of the content down: already at the top
    Frames(5);
    EXPECT_NEAR(Content->AnchoredPosition().Y, 0, 1e-3);
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), 1, 1e-4);
    Scroll->SetVerticalNormalizedPosition(0);
    // The range of travel is the content height less the view height: 3000 - 1000 = 2000.
    EXPECT_NEAR(Content->AnchoredPosition().Y, 2000, 1e-2);

    Scroll->Movement = ScrollRect::MovementType::Elastic;
    Scroll->SetVerticalNormalizedPosition(1);
    Driver.Drag({400, 500}, {400, 100}, 3);
    Frames(3);
    // A negative y means the content hangs below the view's top. The pointer moved 400, so a
    // stretch between 1 and 400 shows both that it gives way and that it resists.
    EXPECT_LT(Content->AnchoredPosition().Y, -1) << "stretched past the top";
    EXPECT_GT(Content->AnchoredPosition().Y, -400) << "but less than the pointer moved";
    Frames(120);
    EXPECT_NEAR(Content->AnchoredPosition().Y, 0, 0.5) << "and back";

    Driver.Wheel({0, -3}); // three steps down
    Frames(1);
    // Three wheel steps move the content by 180, or 60 a step, and scrolling down raises y.
    EXPECT_NEAR(Content->AnchoredPosition().Y, 180, 1e-2);
}

using LayoutTest = Testing::UiFixture;

TEST_F(LayoutTest, AVerticalGroupStacksItsActiveChildren)
{
    auto* canvas = MakeCanvas();
    auto* column = MakeElement("column", canvas, {0, 0, 400, 1000});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 10 on either side leaves 380 of the 400 width, and
    // the first row starts 20 below the top.
    group->Padding = {10, 10, 20, 0};
    group->Spacing = 5;
    group->ChildControlWidth = true;
    group->ChildControlHeight = true;
    // With this off, rows keep their preferred heights instead of sharing out the column's spare
    // height.
    group->ChildForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = MakeElement("row" + std::to_string(i), column, {0, 0, 1, 1});
        auto* element = row->AddComponent<LayoutElement>();
        // Preferred heights are 100, 110 and 120, so rows that were mixed up would show in the
        // numbers.
        element->PreferredHeight = 100.0f + static_cast<float>(i) * 10.0f;
        rows.push_back(row->GetComponent<RectTransform>());
    }
    Frames(1);
    const Rect first = Driver.ScreenRect("row0").value();
    const Rect second = Driver.ScreenRect("row1").value();
    EXPECT_EQ(first, Rect(10, 1000 - 20 - 100, 380, 100));
    // The first row's lower edge is at 880; the gap of 5 and the row's own 110 put this one at
    // 765.
    EXPECT_EQ(second, Rect(10, 1000 - 20 - 100 - 5 - 110, 380, 110));
    // An inactive row gives up its height and its gap, so row1 moves to the top at y 870, and the
    // preferred height becomes 255.
    rows[0]->GetSceneObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Driver.ScreenRect("row1").value(), Rect(10, 1000 - 20 - 110, 380, 110));
    const LayoutSizes sizes = group->OwnSizes(RectTransform::Axis::Vertical, 400);
    EXPECT_EQ(sizes.Preferred, 20 + 110 + 5 + 120);
}

TEST_F(LayoutTest, AFitterSizesALabelToItsText)
{
    auto* canvas = MakeCanvas();
    auto* label = MakeElement("label", canvas, {0, 0, 100, 10})->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("abcdefghij klmno"); // 16 characters, 160 wide unwrapped
    auto* fitter = label->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    EXPECT_EQ(label->Rect()->Size(), Vector2(160, 24));
    fitter->HorizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // The width is now free and stays at 100, while the height of 10 is overwritten by the
    // vertical fit. Ten characters fill the first line and "klmno" takes the second: 2 times 24 is
    // 48.
    label->Rect()->SetSizeDelta({100, 10});
    Frames(1);
    EXPECT_EQ(label->Rect()->Size(), Vector2(100, 48)) << "two lines at the fixed width";
}

TEST_F(LayoutTest, AGridFillsRowsFromTheUpperLeft)
{
    auto* canvas = MakeCanvas();
    auto* grid = MakeElement("grid", canvas, {0, 0, 350, 1000})->AddComponent<GridLayoutGroup>();
    grid->CellSize = {100, 50};
    grid->Spacing = {20, 10};
    // Children start at 1 by 1, so the sizes checked below can only come from the grid's CellSize.
    for (int i = 0; i < 5; ++i)
        MakeElement("c" + std::to_string(i), grid->GetSceneObject(), {0, 0, 1, 1});
    Frames(1);
    // Three columns need 3 * 100 + 2 * 20 = 340, which fits in 350; a fourth would need 460.
    EXPECT_EQ(grid->Columns(350, 5), 3);
    EXPECT_EQ(Driver.ScreenRect("c0").value(), Rect(0, 950, 100, 50));
    EXPECT_EQ(Driver.ScreenRect("c2").value(), Rect(240, 950, 100, 50));
    // The fifth child is in the second row and second column: x is 100 + 20, and y is 950 less a
    // cell and a gap, 890.
    EXPECT_EQ(Driver.ScreenRect("c4").value(), Rect(120, 890, 100, 50));
    // Five children in three columns make two rows: 50 + 10 + 50.
    EXPECT_EQ(grid->OwnSizes(RectTransform::Axis::Vertical, 350).Preferred, 110);
}

} // namespace
} // namespace Platform
