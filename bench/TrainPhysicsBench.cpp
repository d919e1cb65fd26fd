// The train game's physics with the whole train on the move: the locomotive, its two carts and
// all four passengers seated, both gaps mended, the lever held full ahead so the train runs
// round and round through the tunnel, past the stop zones and the buildings' triggers.
//   TrainPhysicsStep   what the physics costs per frame: the train moved one frame's way, one
//                      fixed step of the 2D world (with its trigger notices to the stop signs,
//                      gaps, buildings, tunnel and passengers) and the ground rays of the
//                      locomotive and carts
//   TrainGameFrame     one whole frame of the real scene (every component's update, the
//                      animators, the physics step, no drawing: headless frames draw only when
//                      read), 0.02 s long, so that every frame has its fixed step
// Goal: TrainPhysicsStep at most 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/games/train/Locomotive.h"
#include "app/games/train/RailPiece.h"
#include "app/games/train/TrainCart.h"
#include "app/games/train/TrainGameLayout.h"
#include "app/games/train/TrainManager.h"
#include "app/games/train/TrainPassenger.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIQuery.h"

using namespace engine;
namespace layout = app::train::layout;

namespace {

class TrainScene {
public:
    TrainScene() {
        Debug::SetQuiet(true);
        dir_ = std::filesystem::temp_directory_path() / ("tums-train-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        EngineOptions options;
        options.headless = true;
        engine_ = std::make_unique<Engine>(options);
        DataDirectory::Set(dir_);
        PlayerPrefs::Open(dir_);
        Resources::SetRoot(TUMS_ASSETS_DIR);
        Screen::SetSize(1920, 1080);
        Input::Reset();
        SceneManager::RegisterScene(app::kTrainGameScene, app::BuildTrainGame);
        SceneManager::LoadScene(app::kTrainGameScene);
        Frames(90);  // past the fade-in
        MendTheGaps();
        SeatEveryone();
        HoldLeverAhead();
        Frames(120);  // up to full speed
    }
    ~TrainScene() {
        engine_.reset();
        PlayerPrefs::Close();
        DataDirectory::Reset();
        Input::Reset();
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Frame(double dt = 1.0 / 60) {
        Input::BeginFrame();
        engine_->SetNextDeltaTime(dt);
        engine_->Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int seated() const {
        int n = 0;
        for (auto* p : FindObjectsOfType<app::TrainPassenger>()) n += p->isInTrain ? 1 : 0;
        return n;
    }

private:
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The fitting pieces dropped by each gap, as a child would; the stop signs are then gone.
    void MendTheGaps() {
        auto* manager = FindObjectOfType<app::TrainManager>();
        for (const auto& gap : layout::kGaps) {
            GameObject* go = manager->railPrefabs[static_cast<size_t>(gap.railKind)](nullptr);
            go->transform()->SetPosition({gap.centre + 0.2f, layout::kRailY + 0.2f, 0});
            go->GetComponent<app::RailPiece>()->Drop();
        }
        Frames(5);
        for (const char* sign : {"StopSign1", "StopSign2"})
            if (auto* go = GameObject::Find(sign)) go->SetActive(false);
    }
    // Each passenger carried to a free seat (again if a neighbour strolled over it and was
    // picked instead).
    void SeatEveryone() {
        for (int attempt = 0; attempt < 4; ++attempt)
            for (auto* p : FindObjectsOfType<app::TrainPassenger>()) {
                if (p->isInTrain) continue;
                Transform* seat = FreeSeat();
                if (!seat) return;
                const Vector3 feet = p->transform()->position();
                const Vector3 at = seat->position();
                Drag(ScreenOf({feet.x, feet.y + 0.55f, 0}), ScreenOf({at.x, at.y + 0.55f, 0}));
            }
    }
    static Transform* FreeSeat() {
        for (auto* cart : FindObjectsOfType<app::TrainCart>())
            for (auto& seat : cart->cartSlots)
                if (seat && seat->childCount() == 0) return seat.get();
        return nullptr;
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::BeginFrame();
        Input::FeedTouchDown(0, from);
        engine_->Frame();
        Input::BeginFrame();
        Input::FeedTouchMove(0, to);
        engine_->Frame();
        Input::BeginFrame();
        Input::FeedTouchUp(0, to);
        engine_->Frame();
    }
    void HoldLeverAhead() {
        auto centre = ui::UIQuery::ScreenCenterOf(GameObject::Find("Throttle"));
        if (!centre) return;
        Input::BeginFrame();
        Input::FeedTouchDown(0, {centre->x, centre->y + 70});  // above the top of its travel
        engine_->Frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace

static void BM_TrainPhysicsStep(benchmark::State& state) {
    TrainScene scene;
    state.counters["seated_at_start"] = scene.seated();
    auto* loco = FindObjectOfType<app::Locomotive>();
    std::vector<Transform*> carts;
    for (auto* cart : FindObjectsOfType<app::TrainCart>()) carts.push_back(cart->transform());
    const float step = loco->maxSpeed / 60.0f;
    for (auto _ : state) {
        Transform* t = loco->transform();
        const Vector3 p = t->position();
        t->SetPosition({p.x + step, p.y, p.z});  // the tunnel's trigger brings it round
        Physics2D::Simulate(0.02f);
        app::Locomotive::FollowGround(t, 0);
        for (Transform* c : carts) app::Locomotive::FollowGround(c, 0);
    }
    state.counters["colliders"] = Physics2D::colliderCount();
    state.counters["seated"] = scene.seated();
}
BENCHMARK(BM_TrainPhysicsStep)->Unit(benchmark::kMicrosecond);

static void BM_TrainGameFrame(benchmark::State& state) {
    TrainScene scene;
    state.counters["seated_at_start"] = scene.seated();
    for (auto _ : state) scene.Frame(0.02);
    state.counters["colliders"] = Physics2D::colliderCount();
    state.counters["seated"] = scene.seated();
    state.counters["train_x"] = FindObjectOfType<app::Locomotive>()->transform()->position().x;
}
BENCHMARK(BM_TrainGameFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
