/*
 * Measures one frame of a scrolling list built entirely in code: a canvas, a masked viewport and a
 * ScrollRect whose rows come from MyScrollViewBase. Setup fills the list from 50 entries and runs
 * frames until filling ends, then each timed pass moves the content and runs one Application
 * frame. The first argument decides whether a CanvasDrawer is installed, the second how far the
 * content moves. Scene, application, scheduler, tweens and clock are process-wide, so the run
 * resets them at its end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/MyScrollViewBase.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

struct Entry {
    int rank;
    std::string name;
    int cups;
};

GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    GameObject* obj = GameObject::Create<RectTransform>(name, parent);
    obj->GetTransformAs<RectTransform>()->sizeDelta = size;
    return obj;
}

/// A season-style ranking of 50 rows (a panel, rank, name and cups labels) in a 1080 x 1200 viewport,
/// scrolled `step` canvas units every frame from end to end and back.
void BM_ScrollListFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    const float step = static_cast<float>(state.range(1));
    engine::Debug::SetEcho(false);
    auto clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
    engine::Clock::SetCurrent(clock);
    std::unique_ptr<engine::IRenderer> renderer = engine::OffscreenBackend::Create({1080, 1920});
    auto drawer = std::make_shared<engine::ui::CanvasDrawer>(*renderer);
    // With draw 0 no drawer is set here, so the frame is timed without canvas drawing.
    if (draw) engine::Application::Instance().SetFrameDrawer(drawer);

    GameObject* canvas = Node("Canvas", nullptr, {1080, 1920});
    canvas->AddComponent<engine::ui::CanvasScaler>();
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* listObj = Node("List", canvas->GetTransform(), {1080, 1200});
    // The list stays inactive until its ScrollRect, viewport, cell and callback are set, so it
    // never becomes active half configured.
    listObj->SetActive(false);
    GameObject* view = Node("Viewport", listObj->GetTransform(), {0, 0});
    view->GetTransformAs<RectTransform>()->Stretch();
    view->AddComponent<engine::ui::RectMask>();
    GameObject* content = Node("Content", view->GetTransform(), {0, 0});
    GameObject* cell = Node("ItemCell", content->GetTransform(), {1000, 140});
    cell->AddComponent<engine::ui::Image>()->color = engine::Color::FromRGBA(0x2B3A67FF);
    for (const char* label : {"Rank", "Name", "Cups"}) {
        GameObject* text = Node(label, cell->GetTransform(), {300, 100});
        text->AddComponent<engine::ui::Text>();
    }
    auto* scroll = listObj->AddComponent<engine::ui::ScrollRect>();
    scroll->content = content->GetTransformAs<RectTransform>();
    scroll->viewport = view->GetTransformAs<RectTransform>();
    scroll->inertia = false;
    auto* list = listObj->AddComponent<Framework::MyScrollViewBase<Entry>>();
    list->ItemCell = cell;
    list->DelayLoadTime = 0;
    // A null entry hides the row and returns before the labels are touched. Child indexes 0, 1 and
    // 2 follow the order in which Rank, Name and Cups were created above, so both places must
    // change together.
    list->SetItemDataAction = [](GameObject* row, const Entry* entry) {
        row->SetActive(entry != nullptr);
        if (!entry) return;
        engine::Transform* t = row->GetTransform();
        t->GetChild(0)->GetGameObject()->GetComponent<engine::ui::Text>()->SetText(
            std::to_string(entry->rank));
        t->GetChild(1)->GetGameObject()->GetComponent<engine::ui::Text>()->SetText(entry->name);
        t->GetChild(2)->GetGameObject()->GetComponent<engine::ui::Text>()->SetNumber(entry->cups);
    };
    listObj->SetActive(true);
    std::vector<Entry> entries;
    for (int i = 0; i < 50; ++i) entries.push_back({i + 1, "Player " + std::to_string(i + 1), 5000 - 37 * i});
    list->CreatData(entries);
    // Frames run until filling ends, which keeps that work out of the timed loop.
    list->Refresh();
    while (list->IsFilling()) engine::Application::Instance().Frame();

    // 50 rows of 140 less the 1200 viewport gives 5800, the last scroll offset; the 140 repeats
    // ItemCell's height and must follow it.
    const float end = 140.0f * 50 - 1200;
    float y = 0;
    float direction = 1;
    for (auto _ : state) {
        y += direction * step;
        // Leaving the range turns the direction and takes back the overshoot plus one step. At
        // step 140, 5740 moves to 5880, past 5800, and becomes 5600; at the top, -140 becomes 140.
        if (y > end || y < 0) {
            direction = -direction;
            y += 2 * direction * step;
        }
        scroll->SetContentPosition({0, y});
        engine::Application::Instance().Frame();
    }
    state.counters["cells"] = static_cast<double>(list->_CellList.size());

    engine::SceneManager::Instance().Reset();
    engine::Application::Instance().Reset();
    engine::Scheduler::Instance().Reset();
    engine::TweenManager::Instance().Reset();
    engine::Clock::SetCurrent(nullptr);
}

}  // namespace

// {draw, units per frame}: still, one row and about five rows a frame.
BENCHMARK(BM_ScrollListFrame)
    ->ArgNames({"draw", "step"})
    ->Args({0, 140})
    ->Args({0, 700})
    ->Args({1, 0})
    ->Args({1, 140})
    ->Args({1, 700});
