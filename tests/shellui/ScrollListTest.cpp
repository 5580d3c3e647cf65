/*
 * Exercises a scrolling list that shows many items with few cells, by recording which item is
 * bound to which cell and where the cells sit. Build assembles the list and its callbacks,
 * CreatData adds a group of items, and Refresh starts a fill that goes on over several frames.
 * Once filled, scrolling moves rows that left one end to the other and binds them again. The tests
 * cover this for both directions, real drags, empty lists, titled groups and pages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/MyScrollViewBase.h"
#include "tests/shellui/ShellUiTestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using Framework::MyScrollType;
using Framework::MyScrollViewBase;

namespace {

RectTransform* Rect(GameObject* obj) {
    return obj->GetTransformAs<RectTransform>();
}

GameObject* Node(const std::string& name, engine::Transform* parent, Vector2 size) {
    GameObject* obj = GameObject::Create<RectTransform>(name, parent);
    Rect(obj)->sizeDelta = size;
    return obj;
}

/// A 300 x 300 list of 100 x 100 cells showing ints; every binding is noted.
class ScrollListTest : public shelluitest::ShellUiTest {
protected:
    // One call of the item callback. A cell occurs several times once it has been recycled, so the
    // order of the records matters.
    struct Bound {
        GameObject* cell;
        int item;  // -1: nothing
    };

    void Build(MyScrollType type, int columns, Vector2 viewport = {300, 300},
               engine::Transform* parent = nullptr) {
        GameObject* obj = Node("List", parent, viewport);
        // The list must not start before its cell, direction, column count and callbacks are set,
        // so the object is activated only as the last step.
        obj->SetActive(false);
        GameObject* view = Node("Viewport", obj->GetTransform(), {0, 0});
        Rect(view)->Stretch();
        view->AddComponent<engine::ui::RectMask>();
        GameObject* content = Node("Content", view->GetTransform(), {0, 0});
        scroll = obj->AddComponent<engine::ui::ScrollRect>();
        scroll->content = Rect(content);
        scroll->viewport = Rect(view);
        list = obj->AddComponent<MyScrollViewBase<int>>();
        list->ItemCell = Node("ItemCell", content->GetTransform(), {100, 100});
        list->MyScrollType = type;
        list->EachColCount = columns;
        // A null item means a place with no data, noted as -1.
        list->SetItemDataAction = [this](GameObject* cell, const int* item) {
            bound.push_back({cell, item ? *item : -1});
        };
        list->NoDataAction = [this] { ++noData; };
        obj->SetActive(true);
    }
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        return v;
    }
    void FillFully() {
        // Refresh binds just the first row at once, so frames must run until the fill reports its
        // end.
        list->Refresh();
        while (list->IsFilling()) Frame();
    }
    std::vector<int> Items() const {
        std::vector<int> out;
        for (const Bound& b : bound) out.push_back(b.item);
        return out;
    }
    int ShownCells() const {
        int n = 0;
        for (GameObject* c : list->_CellList) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }
    /// The item last bound to each cell of the list, in on-screen order, with its position.
    std::vector<std::pair<int, Vector2>> Layout() const {
        std::vector<std::pair<int, Vector2>> out;
        for (GameObject* c : list->_CellList) {
            // -2 marks a cell that was never bound, as opposed to -1 for one bound to nothing.
            int item = -2;
            for (const Bound& b : bound) {
                // There is no break, so the latest binding wins.
                if (b.cell == c) item = b.item;
            }
            out.push_back({item, Rect(c)->anchoredPosition});
        }
        return out;
    }

    engine::ui::ScrollRect* scroll = nullptr;
    MyScrollViewBase<int>* list = nullptr;
    std::vector<Bound> bound;
    int noData = 0;
};

TEST_F(ScrollListTest, ShortListCreatesEveryCellButBindsOnlyItsRows) {
    Build(MyScrollType::Vertical, 3);
    list->CreatData(Range(5));
    FillFully();
    // Three rows fill the 300 high viewport and one is spare for scrolling. With three columns
    // that makes 12 cells, although five items need only two rows.
    EXPECT_EQ(list->CreatCellColMax, 4);
    EXPECT_EQ(list->_CellList.size(), 12u);
    EXPECT_EQ(list->t_RowOrCol, 2);
    EXPECT_EQ(Items(), (std::vector<int>{0, 1, 2, 3, 4, -1}))
        << "the empty place of the last row binds nothing";
    // Six, not five: the cell of the empty place stays visible, while the two unused rows are
    // hidden.
    EXPECT_EQ(ShownCells(), 6);
    EXPECT_FALSE(list->ItemCell->ActiveSelf());
    // Cell 4 is row 1, column 1. Positions go negative downwards.
    EXPECT_EQ(Rect(list->_CellList[4])->anchoredPosition, (Vector2{100, -100}));
    EXPECT_EQ(list->mContentRect->GetSize(), (Vector2{300, 200}));

    // Written directly and reported by hand, which gets past the bounds the scroll component would
    // apply, so the list itself must refuse to recycle.
    list->mContentRect->anchoredPosition = {0, 900};
    list->OnScrollMove({0, 900});
    EXPECT_EQ(bound.size(), 6u) << "a list that fits never recycles";
    EXPECT_EQ(list->firstIndex, 0);
    EXPECT_EQ(list->lastIndex, 1);
}

TEST_F(ScrollListTest, FirstFillSpreadsRowsOverFramesWithScrollingOff) {
    Build(MyScrollType::Vertical, 2);
    list->MyAlignment = Framework::MyAlignment::Middle;
    list->CreatData(Range(20));
    list->Refresh();
    // The first row is bound within Refresh, before any frame has run.
    EXPECT_EQ(Items(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(scroll->IsEnabled());
    // Two columns take 200 of the 300, so the left margin is 50 and the second cell starts at 50 +
    // 100.
    EXPECT_EQ(Rect(list->_CellList[1])->anchoredPosition, (Vector2{150, 0}))
        << "centred: half the 100 left over";
    while (list->IsFilling()) Frame();
    EXPECT_EQ(Items(), Range(8));
    EXPECT_TRUE(scroll->IsEnabled());
    // The fill takes four rows, each with its own delay; the small allowance absorbs rounding.
    EXPECT_GE(clock->GetTime(), 4 * list->DelayLoadTime - 1e-6);
}

TEST_F(ScrollListTest, FarScrollRecyclesSeveralRowsInOneMove) {
    struct Case {
        MyScrollType type;
        Vector2 far;
        // Gives the expected position of a row, so both directions share the checks below.
        Vector2 (*at)(int row);
    };
    const Case cases[] = {
        {MyScrollType::Vertical,
         {0, 1000},
         [](int r) {
             return Vector2{0, -100.0f * r};
         }},
        {MyScrollType::Horizontal,
         {-1000, 0},
         [](int r) {
             return Vector2{100.0f * r, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == MyScrollType::Vertical ? "vertical" : "horizontal");
        // Clears away the list built by the previous pass.
        ResetWorld();
        bound.clear();
        Build(c.type, 1);
        list->CreatData(Range(50));
        FillFully();
        bound.clear();

        scroll->SetContentPosition(c.far);
        // At 1000 the viewport covers 1000 to 1300. Row 9 ends exactly at the edge and is still
        // kept, so the four rows are 9 to 12.
        EXPECT_EQ(list->firstIndex, 9);
        EXPECT_EQ(list->lastIndex, 12);
        // Rows are moved one at a time and bound on each move, so those merely passed, 4 to 8, are
        // bound as well. Nothing may be skipped, since each step builds on the previous row's
        // index.
        EXPECT_EQ(Items(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12})) << "one row per loop pass";
        EXPECT_EQ(Layout(), (std::vector<std::pair<int, Vector2>>{
                                {9, c.at(9)}, {10, c.at(10)}, {11, c.at(11)}, {12, c.at(12)}}));

        // The way back must restore both the indices and the order of the cells.
        scroll->SetContentPosition({0, 0});
        EXPECT_EQ(list->firstIndex, 0);
        EXPECT_EQ(list->lastIndex, 3);
        EXPECT_EQ(Layout(), (std::vector<std::pair<int, Vector2>>{
                                {0, c.at(0)}, {1, c.at(1)}, {2, c.at(2)}, {3, c.at(3)}}));

        // Far beyond the end on either axis, so one call serves both directions.
        scroll->SetContentPosition({-100000, 100000});
        EXPECT_EQ(list->lastIndex, 49) << "the end of the list stops the recycling";
        EXPECT_EQ(list->_CellList.size(), 4u);
    }
}

TEST_F(ScrollListTest, DraggingMovesTheContentWithinItsBoundsAndGlidesAfterwards) {
    // Screen and canvas have the same size, so pointer pixels and list units can be compared
    // directly.
    engine::Platform::SetScreenSize(1080, 1920);
    GameObject* canvas = Node("Canvas", nullptr, {1080, 1920});
    canvas->AddComponent<engine::ui::CanvasScaler>();
    canvas->AddComponent<engine::ui::Canvas>();
    Build(MyScrollType::Vertical, 1, {300, 300}, canvas->GetTransform());
    scroll->viewport->GetGameObject()->AddComponent<engine::ui::Image>();
    list->CreatData(Range(50));
    FillFully();

    engine::ui::EventSystem events;
    auto drag = [&](float fromY, float toY, bool release) {
        events.PointerDown({540, fromY});
        const float step = toY > fromY ? 50.0f : -50.0f;
        // Moves in steps of 50 either way; the condition flips with the direction so that the end
        // point is included.
        for (float y = fromY + step; step > 0 ? y <= toY : y >= toY; y += step) events.PointerMove({540, y});
        if (release) events.PointerUp({540, toY});
    };
    // The pointer stays down, so the content is measured before any glide sets in.
    drag(960, 1460, false);
    const float y = list->mContentRect->anchoredPosition.y;
    // The pointer travelled 500: the content may trail by up to 60, but must not run ahead.
    EXPECT_GE(y, 440);
    EXPECT_LE(y, 500);
    // The row touching the top edge counts as the first: 450 gives ceil(4.5) - 1 = 4, and exactly
    // 400 gives 3.
    EXPECT_EQ(list->firstIndex, static_cast<int>(std::ceil(y / 100)) - 1)
        << "the drag recycles the rows it scrolls past";
    events.PointerUp({540, 1460});
    Advance(0.5);
    EXPECT_GT(list->mContentRect->anchoredPosition.y, y + 100) << "the content glides on after the drag";
    Advance(10);
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));

    // Three drags of 800 in the other direction ask for more than the way back, so the content has
    // to be stopped at zero.
    drag(960, 160, true);
    drag(960, 160, true);
    drag(960, 160, true);
    Advance(10);
    EXPECT_NEAR(list->mContentRect->anchoredPosition.y, 0, 1e-3) << "the content stops at its top";
    EXPECT_EQ(list->firstIndex, 0);

    scroll->SetContentPosition({0, 1e6f});
    // 50 rows of 100 less the viewport's 300 leave 4700 as the furthest position.
    EXPECT_NEAR(list->mContentRect->anchoredPosition.y, 5000 - 300, 1e-3);
    EXPECT_EQ(list->lastIndex, 49);
}

TEST_F(ScrollListTest, EmptyListCallsNoDataActionAndBindsNothing) {
    Build(MyScrollType::Vertical, 3);
    list->CreatData({});
    FillFully();
    EXPECT_EQ(noData, 1);
    EXPECT_TRUE(bound.empty());
    EXPECT_EQ(ShownCells(), 0);
    // No last row exists, hence -1. Scrolling, which is off during a fill, must be on again even
    // though there was nothing to fill.
    EXPECT_EQ(list->lastIndex, -1);
    EXPECT_TRUE(scroll->IsEnabled());

    // CreatData adds a group to those present, so the empty one has to be removed first.
    list->scrollDatas.clear();
    list->CreatData(Range(2));
    FillFully();
    EXPECT_EQ(noData, 1);
    EXPECT_EQ(Items(), (std::vector<int>{0, 1, -1}));
}

TEST_F(ScrollListTest, GroupsTakeTheirTitlesAndRestartTheirItems) {
    Build(MyScrollType::Vertical, 2);
    // The content rectangle cached by the list is used if it is set, otherwise the scroll
    // component's own, which is the same object.
    GameObject* title =
        Node("TitleCell", list->mContentRect ? list->mContentRect : scroll->content, {300, 50});
    list->TitleCell = title;
    list->isUsingTitle = true;
    std::vector<int> titled;
    list->SetTitleDataAction = [&](GameObject*, int g) { titled.push_back(g); };
    list->CreatData({10, 11, 12});
    // From a map the list takes the value, 20; the key does not show up as an item.
    list->CreatData(std::map<int, int>{{1, 20}});
    FillFully();

    // Three items in two columns need two rows, and the second group's single item starts a row of
    // its own.
    EXPECT_EQ(list->t_RowOrCol, 3);
    EXPECT_EQ(list->scrollDatas[0].AllColCount, 2);
    EXPECT_EQ(titled, (std::vector<int>{0, 1}));
    ASSERT_EQ(list->_TitleList.size(), 2u);
    EXPECT_EQ(Rect(list->_TitleList[0])->anchoredPosition, (Vector2{0, 0}));
    // The first title takes 50 and its two rows 200, so the second starts at -250 and its row at
    // -300. With that row the content is 400 high.
    EXPECT_EQ(Rect(list->_TitleList[1])->anchoredPosition, (Vector2{0, -250}));
    EXPECT_TRUE(list->_TitleList[1]->ActiveSelf());
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_EQ(list->mContentRect->GetSize().y, 400);
    // Four rows of two cells exist but only three are needed, so the last two cells were never
    // bound and still sit at the origin.
    EXPECT_EQ(Layout(), (std::vector<std::pair<int, Vector2>>{{10, {0, -50}},
                                                              {11, {100, -50}},
                                                              {12, {0, -150}},
                                                              {-1, {100, -150}},
                                                              {20, {0, -300}},
                                                              {-1, {100, -300}},
                                                              {-2, {0, 0}},
                                                              {-2, {0, 0}}}));
}

TEST_F(ScrollListTest, PagesBindTheirFirstChildren) {
    Build(MyScrollType::Horizontal, 2);
    GameObject* page = Node("PageCell", scroll->content, {300, 300});
    Node("Slot0", page->GetTransform(), {100, 100});
    Node("Slot1", page->GetTransform(), {100, 100});
    Node("Decoration", page->GetTransform(), {10, 10});
    list->PageCell = page;
    list->MyViewType = Framework::MyViewType::Page;
    list->CreatData(Range(3));
    FillFully();
    // Two slots a page and three items make two pages, each a full 300 wide. The third child, the
    // decoration, is beyond the column count and is not bound.
    ASSERT_EQ(list->_PageList.size(), 2u);
    EXPECT_EQ(Items(), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(Rect(list->_PageList[1])->anchoredPosition, (Vector2{300, 0}));
    // The third binding starts again at the first slot, now of the second page.
    EXPECT_EQ(bound[2].cell->GetName(), "Slot0");
}

}  // namespace
