/*
 * Turns the scroll position into a range of item indices and keeps a pool of cell objects bound to
 * that range. The refill methods first move the content, then set the rebind flag and run
 * ApplyLayout, which does the sizing, recycling, binding and placing. A pooled cell with index -1
 * is free; other cells carry the item they show. Where there are several columns, the public row
 * numbers are item indices, while the layout's own rows are lines of the grid.
 */
#include "platform/ui/RecyclingListView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace Platform {

float RecyclingListView::ContentHeight() const
{
    const int columns = std::max(1, Columns);
    // Rounds up so a partly filled last line counts: 10 items in 3 columns make 4 lines. With
    // height 100 and spacing 10 they take 4 * 110 - 10 = 430, as no gap follows the last line.
    const int rows = (TotalCount() + columns - 1) / columns;
    const float cells = rows > 0 ? static_cast<float>(rows) * Step() - Spacing : 0.0f;
    return Padding.Top + Padding.Bottom + cells;
}

void RecyclingListView::RefillCells(int startIndex)
{
    auto* scroll = GetSceneObject()->GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    if (content) {
        const int columns = std::max(1, Columns);
        const int row = std::max(0, startIndex) / columns;
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());
        const float view = scroll->ViewBounds().Height;
        const float most = std::max(0.0f, ContentHeight() - view);
        content->SetAnchoredPosition({content->AnchoredPosition().X,
            std::min(most, row > 0 ? Padding.Top + static_cast<float>(row) * Step() : 0.0f)});
        scroll->StopMovement();
    }
    // If there is no content, ApplyLayout returns early and the flag stays set for the next layout
    // that gets through.
    _rebind = true;
    ApplyLayout();
}

void RecyclingListView::RefillCellsFromEnd()
{
    auto* scroll = GetSceneObject()->GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    if (content) {
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());
        const float view = scroll->ViewBounds().Height;
        // Content shorter than the view stays at 0 instead of getting a negative scroll.
        content->SetAnchoredPosition({content->AnchoredPosition().X, std::max(0.0f, ContentHeight() - view)});
        scroll->StopMovement();
    }
    _rebind = true;
    ApplyLayout();
}

void RecyclingListView::RefreshCells()
{
    _rebind = true;
    ApplyLayout();
}

void RecyclingListView::ClearCells()
{
    // The data and count are untouched, so a later layout builds new cells for the items in view.
    for (auto& cell : _cells)
        if (SceneObject* object = cell.Object.Get())
            object->Destroy();
    _cells.clear();
    _first = 0;
    _last = -1;
}

float RecyclingListView::VerticalNormalizedPosition() const
{
    const auto* scroll = GetSceneObject()->GetComponent<ScrollRect>();
    return scroll ? scroll->VerticalNormalizedPosition() : 0.0f;
}

SceneObject* RecyclingListView::CellForRow(int index) const
{
    for (const auto& cell : _cells)
        if (cell.Index == index)
            if (SceneObject* object = cell.Object.Get(); object && object->ActiveSelf())
                return object;
    return nullptr;
}

void RecyclingListView::Bind(Cell& cell, int index)
{
    cell.Index = index;
    // The object is taken out before any receiver runs: a layout started by a receiver may grow
    // _cells and leave the cell reference dangling.
    SceneObject* object = cell.Object.Get();
    if (!object)
        return;
    object->SetActive(true);
    // Named after its row, so that drivers and tests find the cell of a row by path.
    object->SetName("Cell[" + std::to_string(index) + "]");
    RecyclingCellData data;
    data.Idx = index;
    // A total count set above the data size yields indices without data; such a cell still gets
    // its index, with an empty data object.
    if (index >= 0 && static_cast<std::size_t>(index) < _data.size())
        data.Data = _data[static_cast<std::size_t>(index)];
    // The size and element are read afresh each round, so a receiver may add components while the
    // loop runs.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (component->IsDestroyed())
            continue;
        if (auto* receiver = dynamic_cast<IRecyclingListCell*>(component))
            receiver->ScrollCellIndex(data);
    }
}

void RecyclingListView::ApplyLayout()
{
    auto* scroll = GetSceneObject()->GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    if (!content)
        return;
    // Cells whose objects were destroyed elsewhere go first, so that they don't count as bound and
    // their items get new cells.
    std::erase_if(_cells, [](const Cell& cell) { return cell.Object.IsGone(); });
    const int total = TotalCount();
    const int columns = std::max(1, Columns);
    const int rows = (total + columns - 1) / columns;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());

    // How far the content is scrolled: the distance of its top below the view's top.
    const Rect view = scroll->ViewBounds();
    const Rect bounds = scroll->ContentBounds();
    const float scrolled = bounds.YMax() - view.YMax();
    int firstRow = 0;
    int lastRow = -1;
    if (rows > 0 && Step() > 0.0f) {
        // With step 110, no padding, scroll 250 and view height 200, the lines are 2 to 4. The
        // clamp keeps an edge line bound when the content is pulled past its end.
        firstRow = static_cast<int>(std::floor((scrolled - Padding.Top) / Step()));
        lastRow = static_cast<int>(std::floor((scrolled + view.Height - Padding.Top) / Step()));
        firstRow = std::clamp(firstRow, 0, rows - 1);
        lastRow = std::clamp(lastRow, 0, rows - 1);
    }
    _first = std::min(firstRow * columns, total);
    _last = std::min((lastRow + 1) * columns, total) - 1;

    // Cells whose rows left the view become free; free cells take the rows that came into view.
    // The list is borrowed from the kept one (its storage reused) and handed back after binding, so
    // a layout started from inside a bind works on a list of its own.
    std::vector<int> missing;
    missing.swap(_missing);
    missing.clear();
    for (int index = _first; index <= _last; ++index) {
        const bool bound = std::any_of(_cells.begin(), _cells.end(), [&](const Cell& c) { return c.Index == index; });
        if (!bound || _rebind)
            missing.push_back(index);
    }
    for (auto& cell : _cells)
        if (cell.Index < _first || cell.Index > _last || _rebind)
            cell.Index = -1;
    // Cleared before binding, or a layout started inside a bind would rebind every visible cell
    // again.
    _rebind = false;

    const float innerWidth = content->Size().X - Padding.Left - Padding.Right;
    // Three columns in 320 with spacing 10 leave (320 - 20) / 3 = 100 for each.
    const float cellWidth = (innerWidth - Spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    for (int index : missing) {
        Cell* free = nullptr;
        for (auto& cell : _cells)
            if (cell.Index < 0) {
                free = &cell;
                break;
            }
        if (!free) {
            SceneObject* object = GetSceneObject()->GetScene().CreateObject("Cell", content->GetTransform());
            object->AddComponent<RectTransform>();
            // Runs once per created object, not on reuse, so content that depends on the item
            // belongs in ScrollCellIndex.
            if (Builder)
                Builder(*object);
            _cells.push_back({object, -1});
            // Taken after the insertion, which may move the elements of the vector.
            free = &_cells.back();
        }
        free->Index = index;
        Bind(*free, index);
    }
    _missing.swap(missing);
    for (auto& cell : _cells) {
        SceneObject* object = cell.Object.Get();
        if (!object)
            continue;
        if (cell.Index < 0) {
            // Spare cells are hidden rather than destroyed, ready for a later scroll.
            object->SetActive(false);
            continue;
        }
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect)
            continue;
        const int row = cell.Index / columns;
        const int column = cell.Index % columns;
        const float x = Padding.Left + static_cast<float>(column) * (cellWidth + Spacing);
        const float y = Padding.Top + static_cast<float>(row) * Step();
        // Placement follows binding, so it overrides anchors, size and position set by the builder
        // or a receiver but respects their pivot. Offsets run from the content's top left, hence
        // the negative y: item 7 of 3 columns, with cells 100 by 100, spacing 10 and no padding,
        // has its corner at 110, 220 and a centred pivot at 160, -270.
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetSizeDelta({cellWidth, CellHeight});
        const Vector2 pivot = rect->Pivot();
        rect->SetAnchoredPosition({x + cellWidth * pivot.X, -y - CellHeight * (1.0f - pivot.Y)});
    }
}

} // namespace Platform
