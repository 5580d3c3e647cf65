#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/JobHandle.h"
#include "engine/Math.h"
#include "shell/MyAlignment.h"
#include "shell/MyScrollType.h"
#include "shell/MyViewType.h"

namespace engine {
class GameObject;
class Job;
}  // namespace engine

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace Framework {

/// The data-independent part of a recycling scroll list (see MyScrollViewBase<T>): the layout,
/// the cell objects and their recycling. Only as many cells exist as fit in the viewport plus
/// one row; scrolling moves the rows that leave one edge to the other and rebinds them.
class MyScrollView : public engine::Component {
public:
    /// Taken from the list object at initialisation.
    engine::ui::ScrollRect* mScrollRect = nullptr;
    engine::ui::RectTransform* mContentRect = nullptr;
    engine::ui::RectTransform* mViewPortRect = nullptr;

    Framework::MyScrollType MyScrollType = Framework::MyScrollType::Vertical;
    Framework::MyAlignment MyAlignment = Framework::MyAlignment::Left;
    Framework::MyViewType MyViewType = Framework::MyViewType::Normal;

    /// Templates of a page, a cell and a group title.
    engine::GameObject* PageCell = nullptr;
    engine::GameObject* ItemCell = nullptr;
    engine::GameObject* TitleCell = nullptr;
    bool isUsingTitle = false;
    /// Seconds between rows while the list is first filled.
    float DelayLoadTime = 0.02f;
    /// Cells per row (vertical) or per column (horizontal); in page mode, cells per page.
    int32_t EachColCount = 1;
    /// Added to the cell and title sizes.
    engine::Vector2 Spacing{};

    /// Fills a group's title object.
    std::function<void(engine::GameObject* title, int32_t groupIndex)> SetTitleDataAction;
    /// Called when there is nothing to show.
    std::function<void()> NoDataAction;

    /// The recycled objects, cells and pages in on-screen order.
    std::vector<engine::GameObject*> _CellList;
    std::vector<engine::GameObject*> _TitleList;
    std::vector<engine::GameObject*> _PageList;
    /// The step between cells and the size of a title, spacing included.
    engine::Vector2 _ItemSize{};
    engine::Vector2 _TitleSize{};
    /// Rows (columns, pages) of objects that exist.
    int32_t CreatCellColMax = 0;
    /// Rows (columns) over all groups.
    int32_t t_RowOrCol = 0;
    /// The first and last rows bound to objects.
    int32_t firstIndex = 0;
    int32_t lastIndex = -1;

    /// Prepares the list once: takes the scroll area, sizes the layout and creates the objects.
    void Init();
    /// Lays the list out from the top and starts filling it, one row per DelayLoadTime.
    void Refresh();
    /// Recycles rows after the content moved; called by the scroll area on every move.
    virtual void OnScrollMove(engine::Vector2 position);

    bool IsInitialised() const { return mScrollRect != nullptr; }
    /// True while the first fill runs.
    bool IsFilling() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    MyScrollView() = default;
    /// A copy keeps the settings, not the run-time state.
    MyScrollView(const MyScrollView& other);

    virtual int32_t GroupCount() const = 0;
    virtual int32_t GroupItemCount(int32_t group) const = 0;
    virtual void SetGroupColCount(int32_t group, int32_t count) = 0;
    virtual int32_t GroupColCount(int32_t group) const = 0;
    /// Hands the item `index` of `group` to the cell, or nothing when `index` is -1.
    virtual void SetCellData(engine::GameObject* cell, int32_t group, int32_t index) = 0;

    void OnDestroy() override;

    /// Recomputes every group's row count and the total.
    void CountRows();
    /// Cells per row, at least 1.
    int32_t ColumnsPerRow() const { return EachColCount > 0 ? EachColCount : 1; }

private:
    bool IsVertical() const { return MyScrollType == Framework::MyScrollType::Vertical; }
    bool IsPage() const { return MyViewType == Framework::MyViewType::Page; }
    /// The group of a row (column), or -1 past the end.
    int32_t GroupOfRow(int32_t row) const;
    float GridY(int32_t index) const;
    float GridX(int32_t index) const;
    engine::Vector2 CellPosition(int32_t row, int32_t column) const;
    void SetData(engine::GameObject* cell, int32_t row, int32_t column);
    void Bind(engine::GameObject* obj, int32_t row, int32_t column);
    void PlaceTitles();
    void SetScrolling(bool enabled);
    engine::Job FillRows(int32_t rows);
    void OnValueChanged(engine::Vector2 position);

    engine::JobHandle _fillJob;
    engine::Ref<engine::ui::ScrollRect> _scrollRef;
    int _scrollListener = 0;
};

}  // namespace Framework
