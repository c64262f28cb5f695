#pragma once
// A recycling list: a vertical scroll view over many rows that makes cells only for the rows in
// sight (and reuses them as the view scrolls), in one or more columns. It sits on the object of a
// ScrollRect and lays out its content: the content's height is the rows' total, the cells are
// placed at their rows. When a cell is bound to a row it receives the row's index and data object
// through every IRecyclingListCell component of the cell's object.
#include <any>
#include <functional>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/ui/Layout.hpp"

namespace Platform {

class SceneObject;

struct RecyclingCellData {
    int Idx = -1;
    std::any Data;
};

class IRecyclingListCell {
public:
    virtual ~IRecyclingListCell() = default;
    virtual void ScrollCellIndex(const RecyclingCellData& data) = 0;
};

class RecyclingListView : public LayoutController {
public:
    // Fills a new cell object (which already carries a RectTransform).
    using CellBuilder = std::function<void(SceneObject& cell)>;

    CellBuilder Builder;
    float CellHeight = 100.0f;
    float Spacing = 0.0f;
    Platform::Padding Padding;
    int Columns = 1;

    // The data objects of the rows; the row count follows them unless set apart.
    std::vector<std::any>& Data() { return _data; }
    int TotalCount() const { return _totalCount >= 0 ? _totalCount : static_cast<int>(_data.size()); }
    // A count below 0 follows the data again.
    void SetTotalCount(int count) { _totalCount = count; }

    // Scrolls so that the row starts the view and binds every visible cell anew.
    void RefillCells(int startIndex = 0);
    // Scrolls to the end and binds every visible cell anew.
    void RefillCellsFromEnd();
    // Binds the visible cells again, where they are.
    void RefreshCells();
    // Removes every cell.
    void ClearCells();

    float VerticalNormalizedPosition() const;
    // The cells made so far (visible or waiting for reuse), and the cell bound to a row (none
    // when the row is not in sight).
    int CreatedCellCount() const { return static_cast<int>(_cells.size()); }
    SceneObject* CellForRow(int index) const;
    // The rows in sight, first to last (an empty range as first > last).
    int FirstVisibleRow() const { return _first; }
    int LastVisibleRow() const { return _last; }

    void ApplyLayout() override;

private:
    struct Cell {
        Ref<SceneObject> Object;
        int Index = -1;
    };
    float ContentHeight() const;
    float Step() const { return CellHeight + Spacing; }
    void Bind(Cell& cell, int index);

    std::vector<std::any> _data;
    int _totalCount = -1;
    std::vector<Cell> _cells;
    std::vector<int> _missing; // the rows a layout finds without a cell (kept between layouts)
    bool _rebind = false;
    int _first = 0;
    int _last = -1;
};

} // namespace Platform
