/*
 * Shows a long grouped list through a small fixed set of objects. Init reads the sizes and creates
 * hidden copies; Refresh, which calls Init when needed, counts rows, sizes the content and starts
 * FillRows, which binds the first rows one by one. After that OnScrollMove follows the content by
 * moving entries from one end of the list to the other and binding them again. This relies on the
 * front entry belonging to firstIndex. Positions and data both start from a row number counted
 * over all groups, which GroupOfRow turns into a group.
 */
#include "shell/MyScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Job.h"
#include "engine/Scheduler.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/MyLog.h"

namespace Framework {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

RectTransform* RectOf(GameObject* obj) {
    return obj ? obj->GetTransformAs<RectTransform>() : nullptr;
}

Vector2 SizeOf(GameObject* obj) {
    RectTransform* rect = RectOf(obj);
    return rect ? rect->GetSize() : Vector2{};
}

void Show(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Rows that fit in `viewport` units plus one, so a partly scrolled row always has a successor.
int32_t RowsFor(float viewport, float item) {
    if (item <= 0) return 1;
    // A viewport of 500 units with rows of 120 gives ceil(4.17) + 1 = 6.
    return static_cast<int32_t>(std::ceil(viewport / item)) + 1;
}

}  // namespace

MyScrollView::MyScrollView(const MyScrollView& other)
    : engine::Component(other),
      mScrollRect(nullptr),
      MyScrollType(other.MyScrollType),
      MyAlignment(other.MyAlignment),
      MyViewType(other.MyViewType),
      PageCell(other.PageCell),
      ItemCell(other.ItemCell),
      TitleCell(other.TitleCell),
      isUsingTitle(other.isUsingTitle),
      DelayLoadTime(other.DelayLoadTime),
      EachColCount(other.EachColCount),
      Spacing(other.Spacing) {}

void MyScrollView::RemapReferences(const engine::CloneMap& map) {
    // The copy constructor takes the template pointers as they are, so they still name the
    // source's objects until the map replaces them with their counterparts in the clone.
    PageCell = map.Remap(PageCell);
    ItemCell = map.Remap(ItemCell);
    TitleCell = map.Remap(TitleCell);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void MyScrollView::OnDestroy() {
    // The listener captures this, so it must be removed before the component goes. The Ref, unlike
    // the raw mScrollRect, can tell whether the scroll area still exists.
    if (engine::ui::ScrollRect* scroll = _scrollRef.Get())
        scroll->onValueChanged.RemoveListener(_scrollListener);
}

bool MyScrollView::IsFilling() const {
    return _fillJob.IsRunning();
}

void MyScrollView::Init() {
    // A set mScrollRect marks the list as initialised; the failure below resets it, so a later
    // Refresh tries again.
    if (mScrollRect) return;
    Show(ItemCell, false);
    Show(PageCell, false);
    Show(TitleCell, false);
    mScrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!mScrollRect || !mScrollRect->content) {
        MyLog::LogError("MyScrollView: no scroll area with content on " + GetName());
        mScrollRect = nullptr;
        return;
    }
    mContentRect = mScrollRect->content;
    mViewPortRect = mScrollRect->GetViewport();
    _CellList.clear();
    _TitleList.clear();
    _PageList.clear();
    _scrollRef = engine::Ref<engine::ui::ScrollRect>(mScrollRect);
    _scrollListener = mScrollRect->onValueChanged.AddListener([this](Vector2 p) { OnValueChanged(p); });

    const Vector2 viewSize = mViewPortRect->GetSize();
    if (IsPage()) {
        _ItemSize = viewSize;
        CreatCellColMax = 2;
        isUsingTitle = false;
    } else {
        _ItemSize = SizeOf(ItemCell) + Spacing;
        // Without titles _TitleSize stays zero, so the title terms in the size and position
        // formulas drop out and need no test of their own.
        if (isUsingTitle) _TitleSize = SizeOf(TitleCell) + Spacing;
        CreatCellColMax = IsVertical() ? RowsFor(viewSize.y, _ItemSize.y) : RowsFor(viewSize.x, _ItemSize.x);
    }

    if (IsVertical()) {
        // The content hangs from the top edge and stretches across the width, so the zero x that
        // Refresh puts in sizeDelta means the full width of the parent. The horizontal case
        // mirrors this.
        mContentRect->pivot = {0.5f, 1};
        mContentRect->anchorMin = {0, 1};
        mContentRect->anchorMax = {1, 1};
        mScrollRect->horizontal = false;
        mScrollRect->vertical = true;
    } else {
        mContentRect->pivot = {0, 0.5f};
        mContentRect->anchorMin = {0, 0};
        mContentRect->anchorMax = {0, 1};
        mScrollRect->horizontal = true;
        mScrollRect->vertical = false;
    }

    GameObject* pattern = IsPage() ? PageCell : ItemCell;
    if (!pattern) {
        MyLog::LogError("MyScrollView: no cell template on " + GetName());
        return;
    }
    const int32_t copies = IsPage() ? 2 : CreatCellColMax * ColumnsPerRow();
    std::vector<GameObject*>& list = IsPage() ? _PageList : _CellList;
    for (int32_t i = 0; i < copies; ++i) {
        GameObject* copy = engine::Object::Instantiate(pattern, mContentRect);
        copy->SetActive(false);
        list.push_back(copy);
    }
}

void MyScrollView::CountRows() {
    t_RowOrCol = 0;
    const int32_t columns = ColumnsPerRow();
    for (int32_t g = 0; g < GroupCount(); ++g) {
        // Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3
        // = 3. An empty group has no rows.
        const int32_t rows = (GroupItemCount(g) + columns - 1) / columns;
        SetGroupColCount(g, rows);
        t_RowOrCol += rows;
    }
}

void MyScrollView::Refresh() {
    if (!mScrollRect) Init();
    if (!mScrollRect) return;
    CountRows();
    firstIndex = 0;
    mScrollRect->StopMovement();
    mContentRect->anchoredPosition = {0, 0};
    const float groups = static_cast<float>(GroupCount());
    const float rows = static_cast<float>(t_RowOrCol);
    if (IsVertical()) {
        mContentRect->sizeDelta = {0, _ItemSize.y * rows + _TitleSize.y * groups};
    } else {
        mContentRect->sizeDelta = {_ItemSize.x * rows + _TitleSize.x * groups, 0};
    }
    for (GameObject* cell : _CellList) Show(cell, false);
    for (GameObject* page : _PageList) Show(page, false);
    for (GameObject* title : _TitleList) Show(title, false);

    int32_t n = std::min(CreatCellColMax, t_RowOrCol);
    if (t_RowOrCol <= 0) {
        if (NoDataAction) NoDataAction();
        n = 0;
    }
    lastIndex = n - 1;
    // A running fill is stopped first, as two of them would bind the same objects in turn. It may
    // have left scrolling off, which the new fill switches on at its end.
    _fillJob.Stop();
    // Bound to the list's lifetime only: a fill cut short by hiding the list would leave it unscrollable.
    _fillJob = engine::StartJob(this, FillRows(n), engine::JobBinding::OwnerLifetime);
    PlaceTitles();
}

engine::Job MyScrollView::FillRows(int32_t rows) {
    // Scrolling stays off during the fill because rows are found by their place in the list, an
    // order that OnScrollMove changes.
    SetScrolling(false);
    const int32_t columns = ColumnsPerRow();
    for (int32_t r = 0; r < rows; ++r) {
        if (IsPage()) {
            if (r < static_cast<int32_t>(_PageList.size())) {
                Show(_PageList[r], true);
                if (RectTransform* rect = RectOf(_PageList[r])) {
                    // Anchored at the content's top left corner, from which CellPosition measures
                    // x to the right and y downwards as negative values.
                    rect->pivot = rect->anchorMin = rect->anchorMax = {0, 1};
                }
                Bind(_PageList[r], r, 0);
            }
        } else {
            for (int32_t c = 0; c < columns; ++c) {
                const size_t index = static_cast<size_t>(c + columns * r);
                if (index >= _CellList.size()) break;
                GameObject* cell = _CellList[index];
                Show(cell, true);
                if (RectTransform* rect = RectOf(cell))
                    rect->pivot = rect->anchorMin = rect->anchorMax = {0, 1};
                Bind(cell, r, c);
            }
        }
        co_await engine::Wait(DelayLoadTime);
    }
    SetScrolling(true);
}

void MyScrollView::SetScrolling(bool enabled) {
    if (mScrollRect) mScrollRect->SetEnabled(enabled);
}

int32_t MyScrollView::GroupOfRow(int32_t row) const {
    int32_t cumulative = 0;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        // Groups of 3 and 2 rows give running totals 3 and 5: row 2 is in group 0, row 3 in group
        // 1, row 5 in none. An empty group leaves the total unchanged and is passed over.
        cumulative += GroupColCount(g);
        if (cumulative > row) return g;
    }
    return -1;
}

float MyScrollView::GridY(int32_t index) const {
    if (IsPage()) return -(mViewPortRect->GetSize().y * static_cast<float>(index));
    float y = -(_ItemSize.y * static_cast<float>(index));
    // Makes room for the titles of this row's group and the groups before it: with rows of 100 and
    // titles of 40, row 3 in the second group sits at -300 - 80 = -380. A horizontal list passes a
    // column here, which titles do not shift.
    if (IsVertical()) y -= _TitleSize.y * static_cast<float>(GroupOfRow(index) + 1);
    return y;
}

float MyScrollView::GridX(int32_t index) const {
    if (IsPage()) return mViewPortRect->GetSize().x * static_cast<float>(index);
    float x = _ItemSize.x * static_cast<float>(index);
    if (!IsVertical()) x += _TitleSize.x * static_cast<float>(GroupOfRow(index) + 1);
    return x;
}

Vector2 MyScrollView::CellPosition(int32_t row, int32_t column) const {
    const float across = IsPage() ? 1.0f : static_cast<float>(ColumnsPerRow());
    const Vector2 content = mContentRect->GetSize();
    // The free space across the scroll direction. The last cell needs no spacing after it, so
    // Spacing is added back: a width of 320 and three steps of 100, spacing 10 included, leave 30,
    // which Middle halves to 15.
    Vector2 offset = IsVertical() ? Vector2{Spacing.x + content.x - across * _ItemSize.x, 0}
                                  : Vector2{0, -(Spacing.y + content.y - across * _ItemSize.y)};
    switch (MyAlignment) {
        case Framework::MyAlignment::Left:
            offset = {0, 0};
            break;
        case Framework::MyAlignment::Middle:
            offset = offset * 0.5f;
            break;
        case Framework::MyAlignment::Right:
            break;
    }
    const Vector2 grid =
        IsVertical() ? Vector2{GridX(column), GridY(row)} : Vector2{GridX(row), GridY(column)};
    return offset + grid;
}

void MyScrollView::SetData(GameObject* cell, int32_t row, int32_t column) {
    const int32_t g = GroupOfRow(row);
    if (g < 0) {
        SetCellData(cell, -1, -1);
        return;
    }
    int32_t earlierRows = 0;
    for (int32_t i = 0; i < g; ++i) earlierRows += GroupColCount(i);
    const int32_t columns = ColumnsPerRow();
    // The place within the group. In 3 columns a first group of 4 items takes 2 rows, so row 2,
    // column 1 gives 1 + 6 - 6 = 1, the second item of the next group. Row 1, column 2 gives 5,
    // past the 4 items, and the cell is bound as empty.
    const int32_t k = column + row * columns - earlierRows * columns;
    if (k >= 0 && k < GroupItemCount(g)) {
        SetCellData(cell, g, k);
    } else {
        SetCellData(cell, g, -1);
    }
}

void MyScrollView::Bind(GameObject* obj, int32_t row, int32_t column) {
    if (!obj) return;
    if (IsPage()) {
        if (RectTransform* rect = RectOf(obj)) rect->anchoredPosition = CellPosition(row, 0);
        engine::Transform* t = obj->GetTransform();
        const int32_t children = std::min(t->GetChildCount(), ColumnsPerRow());
        for (int32_t i = 0; i < children; ++i) SetData(t->GetChild(i)->GetGameObject(), row, i);
        return;
    }
    if (RectTransform* rect = RectOf(obj)) rect->anchoredPosition = CellPosition(row, column);
    SetData(obj, row, column);
}

void MyScrollView::PlaceTitles() {
    if (!isUsingTitle || IsPage() || !TitleCell || !mContentRect) return;
    float along = 0;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        // Title objects are made on demand and reused by later calls. Refresh has hidden them all,
        // so those left over from a longer list stay hidden.
        if (g >= static_cast<int32_t>(_TitleList.size())) {
            _TitleList.push_back(engine::Object::Instantiate(TitleCell, mContentRect));
        }
        GameObject* title = _TitleList[g];
        if (RectTransform* rect = RectOf(title)) {
            if (IsVertical()) {
                rect->pivot = rect->anchorMin = rect->anchorMax = {0.5f, 1};
                rect->anchoredPosition = {0, -along};
            } else {
                rect->pivot = rect->anchorMin = rect->anchorMax = {0, 0.5f};
                rect->anchoredPosition = {along, 0};
            }
        }
        Show(title, true);
        const float rows = static_cast<float>(GroupColCount(g));
        along += IsVertical() ? _ItemSize.y * rows + _TitleSize.y : _ItemSize.x * rows + _TitleSize.x;
        if (SetTitleDataAction) SetTitleDataAction(title, g);
    }
}

void MyScrollView::OnValueChanged(Vector2 position) {
    OnScrollMove(position);
}

void MyScrollView::OnScrollMove(Vector2) {
    if (!mContentRect) return;
    std::vector<GameObject*>& list = IsPage() ? _PageList : _CellList;
    const int32_t columns = IsPage() ? 1 : ColumnsPerRow();
    if (list.size() < static_cast<size_t>(columns)) return;
    const Vector2 at = mContentRect->anchoredPosition;
    auto forwardDue = [&] {
        return IsVertical() ? at.y > -GridY(firstIndex + 1) : at.x < -GridX(firstIndex + 1);
    };
    auto backwardDue = [&] { return IsVertical() ? at.y < -GridY(firstIndex) : at.x > -GridX(firstIndex); };

    // Loops because one move may pass several rows: with rows of 100 and no titles, y = 250 takes
    // firstIndex from 0 to 2, as 250 is above 200 but not above 300. Both indices move together,
    // so the number of bound rows stays the same.
    while (forwardDue() && lastIndex + 1 < t_RowOrCol) {
        for (int32_t c = 0; c < columns; ++c) {
            GameObject* obj = list.front();
            list.erase(list.begin());
            list.push_back(obj);
            Bind(obj, lastIndex + 1, c);
        }
        ++firstIndex;
        ++lastIndex;
    }
    while (backwardDue() && firstIndex > 0) {
        // Last column first, so each row keeps its cells in on-screen order.
        for (int32_t c = columns - 1; c >= 0; --c) {
            GameObject* obj = list.back();
            list.pop_back();
            list.insert(list.begin(), obj);
            Bind(obj, firstIndex - 1, c);
        }
        --firstIndex;
        --lastIndex;
    }
}

}  // namespace Framework
