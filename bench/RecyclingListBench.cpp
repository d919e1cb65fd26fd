// Scrolling a browser row: a horizontal RecyclingList of 1,000 cells of 260 units (a frame,
// a thumbnail, a title and a button each) on a 1920 x 1080 screen at canvas scale 1, dragged by
// finger 0 through Input and the EventSystem as the automation runner feeds it: pressed, moved
// 15 px a frame for 50 frames, lifted, 9 frames of glide, again. One iteration is 600 frames;
// "frame_time" is the CPU time per frame.
//   RowScroll/0   headless without a graphics device: input, events, scroll view, recycling
//                 and layout alone
//   RowScroll/1   with offscreen software drawing at 1920 x 1080
//   RowStill/0, /1  the same row standing still, for comparison
//   RowJumpEveryFrame  a jump to a new place every frame: the whole view recycled each frame
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kFramesPerIteration = 600;

class BenchCell : public RecyclingCellView {};

class BenchRow : public Behaviour, public IRecyclingListDelegate {
public:
    CellViewPrefab prefab{"video", [](Transform* parent) {
                              GameObject* go = CreateUIObject("cell", parent);
                              go->AddComponent<ui::Image>()->color = Color(1.0f, 0.97f, 0.9f);
                              go->AddComponent<BenchCell>();
                              GameObject* thumb = CreateUIObject("Thumb", go->transform());
                              auto* rt = dynamic_cast<RectTransform*>(thumb->transform());
                              rt->SetSizeDelta({220, 140});
                              rt->SetAnchoredPosition({0, 20});
                              thumb->AddComponent<RawImage>()->color = Color(0.49f, 0.78f, 0.95f);
                              thumb->AddComponent<Button>();
                              GameObject* title = CreateUIObject("Title", go->transform());
                              dynamic_cast<RectTransform*>(title->transform())->SetSizeDelta({220, 40});
                              dynamic_cast<RectTransform*>(title->transform())->SetAnchoredPosition({0, -90});
                              auto* text = title->AddComponent<Text>();
                              text->SetText("Tumsarna");
                              text->fontSize = 28;
                              text->color = Color(0.18f, 0.19f, 0.28f);
                              return go;
                          }};
    int GetNumberOfCells(RecyclingList&) override { return 1000; }
    float GetCellViewSize(RecyclingList&, int) override { return 260; }
    RecyclingCellView* GetCellView(RecyclingList& s, int dataIndex, int) override {
        RecyclingCellView* c = s.GetCellView(prefab);
        c->gameObject()->SetName("Cell " + std::to_string(dataIndex));
        return c;
    }
};

struct Scene {
    RecyclingList* list = nullptr;
};

Scene BuildRow() {
    Screen::SetSize(1920, 1080);
    GameObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* rowObject = CreateRecyclingList("tumsarna_BrandBrowser_Layered_videobrowser_0", canvas->transform());
    auto* rt = dynamic_cast<RectTransform*>(rowObject->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1920, 300});
    rt->SetAnchoredPosition({0, 400});
    Scene s;
    s.list = rowObject->GetComponent<RecyclingList>();
    s.list->spacing = 50;
    s.list->padding.left = 45;
    auto* row = GameObject::Create("RowController")->AddComponent<BenchRow>();
    s.list->SetDelegate(row);
    s.list->ReloadData();
    return s;
}

// One frame of the drag pattern (frame index within the 60-frame cycle).
void DragFrame(Engine& eng, int i) {
    Input::BeginFrame();
    const int phase = i % 60;
    const float y = 550;
    const float x = 1800 - 15.0f * static_cast<float>(phase);
    if (phase == 0)
        Input::FeedTouchDown(0, {x, y});
    else if (phase <= 50)
        Input::FeedTouchMove(0, {x, y});
    else if (phase == 51)
        Input::FeedTouchUp(0, {x, y});
    eng.Frame();
}

void RunScroll(benchmark::State& state, bool drawn, bool scrolling) {
    Debug::SetQuiet(true);
    Engine eng;
    Input::Reset();
    if (drawn && !Graphics::Init(true, 1920, 1080)) {
        state.SkipWithError("no offscreen graphics");
        return;
    }
    if (drawn) Graphics::SetDrawEveryFrame(true);  // headless frames are drawn only when asked
    Scene s = BuildRow();
    float travelled = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            if (scrolling) {
                DragFrame(eng, i);
            } else {
                Input::BeginFrame();
                eng.Frame();
            }
        }
        state.PauseTiming();
        travelled += s.list->ScrollPosition();
        s.list->SetScrollPosition(0);
        state.ResumeTiming();
    }
    state.counters["frame_time"] = benchmark::Counter(static_cast<double>(state.iterations() * kFramesPerIteration),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells_alive"] = s.list->ActiveCellCount() + s.list->RecycledCellCount();
    state.counters["cells_built"] = s.list->CreatedCellCount();
    state.counters["units_per_600_frames"] = travelled / static_cast<float>(state.iterations());
    if (drawn) Graphics::Shutdown();
}

void BM_RowScroll(benchmark::State& state) { RunScroll(state, state.range(0) != 0, true); }
BENCHMARK(BM_RowScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same row standing still: what the frame costs without any scrolling.
void BM_RowStill(benchmark::State& state) { RunScroll(state, state.range(0) != 0, false); }
BENCHMARK(BM_RowStill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RowJumpEveryFrame(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    Input::Reset();
    Scene s = BuildRow();
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i, ++frame) {
            s.list->JumpToDataIndex((frame * 37) % 1000, 0.5f, 0, false);
            Input::BeginFrame();
            eng.Frame();
        }
    }
    state.counters["frame_time"] = benchmark::Counter(static_cast<double>(state.iterations() * kFramesPerIteration),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells_built"] = s.list->CreatedCellCount();
}
BENCHMARK(BM_RowJumpEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
