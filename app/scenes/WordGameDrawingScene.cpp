// "Ordlek_AnimDrawing": the word game's painting sentence. At a table in a cream room every
// character of the cast sits ready (the chosen one shown) with a sheet of paper on which its
// drawing appears stroke by stroke; at x = 129 the same characters stand in front view, each
// holding the drawings of every object (the chosen one shown). On the canvas the sentence, the
// main buttons, the dimming image and the replay panel.
#include <string>
#include <vector>

#include "app/audio/SoundLoader.h"
#include "app/cast/Cast.h"
#include "app/games/wordgame/BildLekCamera.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekDrawing.h"
#include "app/games/wordgame/BildLekShowingTumsare.h"
#include "app/games/wordgame/DrawingTumsare.h"
#include "app/games/wordgame/WordGameOffer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/WordGameSceneKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {

using K3 = Keyframe<Vector3>;
using K1 = Keyframe<float>;
const std::string kArt = "games/wordgame/";
constexpr float kDrawingSeconds = 7.0f;

std::shared_ptr<AnimatorController> DrawingController() {
    auto draw = std::make_shared<AnimationClip>("Draw");
    draw->AddAlpha("Paper/Drawing", {K1{0, 0}, K1{1.0f, 0}, K1{2.5f, 0.35f}, K1{4.0f, 0.7f}, K1{5.5f, 1}})
        .AddRotation("Paper/Drawing", {K1{0, 0}, K1{5.5f, 0}})
        .AddPosition("", {K3{0, {0, 0, 0}}, K3{0.5f, {0, 0.15f, 0}}, K3{1.0f, {0, 0, 0}}, K3{1.5f, {0, 0.15f, 0}},
                          K3{2.0f, {0, 0, 0}}, K3{2.5f, {0, 0.15f, 0}}, K3{3.0f, {0, 0, 0}}})
        .AddEvent(0.6f, "PlayTalkSounds")
        .AddEvent(5.6f, "PlayImpactSound")
        .AddEvent(kDrawingSeconds, "OnDoneDrawing");
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->AddAlpha("Paper/Drawing", {K1{0, 0}});
    auto c = std::make_shared<AnimatorController>("WordGameDrawing");
    c->AddTrigger("Draw");
    c->AddState("Idle", idle);
    c->AddState("Draw", draw);
    c->AddAnyStateTransition("Draw").When(AnimatorCondition::Trigger("Draw"));
    return c;
}

std::shared_ptr<AnimatorController> ShowingController() {
    auto show = std::make_shared<AnimationClip>("Show");
    show->AddPosition("Held", {K3{0, {2.9f, -2.4f, -0.3f}}, K3{0.8f, {2.9f, -0.6f, -0.3f}}, K3{1.2f, {2.9f, -0.8f, -0.3f}}})
        .AddPosition("", {K3{1.2f, {0, 0, 0}}, K3{1.5f, {0, 0.5f, 0}}, K3{1.8f, {0, 0, 0}}})
        .AddEvent(2.5f, "ShowReplayButton");
    auto c = std::make_shared<AnimatorController>("WordGameShowing");
    c->AddState("Show", show);
    return c;
}

}  // namespace

void BuildWordGameDrawing(Scene&) {
    GameObject* cameraObject = kit::MainCamera(kit::palette::cream);
    cameraObject->GetComponent<Camera>()->orthographicSize = 6.0f;
    cameraObject->AddComponent<BildLekCamera>();

    auto* drawing = GameObject::Create("BildLekDrawing")->AddComponent<BildLekDrawing>();
    auto* room = wordkit::WorldPicture(nullptr, "Room", kArt + "UI/Wall", 14.0f, {0, 0, 20}, -80);
    room->transform()->SetLocalScale({2.4f, 1, 1});
    auto* table = wordkit::WorldPicture(nullptr, "Table", kArt + "UI/Table", 4.0f, {1.2f, -4.2f, 2}, 30);
    table->transform()->SetLocalScale({1.8f, 1, 1});
    drawing->table = Ref<SpriteRenderer>(table);
    drawing->background = Ref<GameObject>(room->gameObject());

    std::vector<NamedSprite> drawings;
    for (int i = 0; i < kBildLekObjectCount; ++i) {
        const auto o = static_cast<BildLekObjects>(i);
        const std::string stem = wordgame::Lower(wordgame::ObjectName(o));
        if (auto s = Resources::LoadSprite(kArt + "Objects/" + wordgame::ObjectName(o), 256)) drawings.push_back({stem + "_p", s});
    }
    auto drawController = DrawingController();
    auto showController = ShowingController();
    auto impact = SoundLoader::LoadSound("Sounds/UI/UISound1");
    // The characters' clips move them about their places under these two roots.
    auto* atTable = GameObject::Create("AtTable");
    atTable->transform()->SetPosition({-2.6f, 0, 0});
    auto* frontView = GameObject::Create("FrontView");
    frontView->transform()->SetPosition({BildLekDrawing::kFrontViewX, 1.2f, 0});
    for (const char* name : Cast::kNames) {
        // At the table: the character, its sheet and the drawing growing on it.
        auto* holder = GameObject::Create(name, atTable->transform());
        CastOptions o;
        o.position = {0, -0.9f, 0};
        o.height = 4.6f;
        o.parent = holder->transform();
        o.sortingOrder = 10;
        Cast::Build(name, o);
        auto* paper = wordkit::WorldPicture(holder->transform(), "Paper", kArt + "UI/Paper", 2.4f, {4.0f, -2.7f, -0.5f}, 35);
        auto* sketch = wordkit::WorldPicture(paper->transform(), "Drawing", kArt + "Objects/Apple", 2.0f, {0, 0, -0.01f}, 36);
        auto* tumsare = holder->AddComponent<DrawingTumsare>();
        tumsare->tumsarName = name;
        tumsare->paperRenderer = Ref<SpriteRenderer>(sketch);
        tumsare->sprites = drawings;
        tumsare->talksSounds = Cast::Voice(name).talking;
        if (impact) tumsare->impactSound = {impact};
        holder->AddComponent<Animator>()->SetController(drawController);
        drawing->tumsarna.emplace_back(holder);

        // In front view, holding up the drawings.
        auto* front = GameObject::Create(name, frontView->transform());
        CastOptions f;
        f.position = {0, -1.0f, 0};
        f.height = 5.0f;
        f.parent = front->transform();
        f.sortingOrder = 10;
        Cast::Build(name, f);
        auto* held = GameObject::Create("Held", front->transform());
        held->transform()->SetLocalPosition({2.9f, -2.4f, -0.3f});
        auto* showing = front->AddComponent<BildLekShowingTumsare>();
        for (int i = 0; i < kBildLekObjectCount; ++i) {
            const auto obj = static_cast<BildLekObjects>(i);
            const std::string stem = wordgame::Lower(wordgame::ObjectName(obj));
            auto* sheet = wordkit::WorldPicture(held->transform(), stem, kArt + "UI/Paper", 3.0f, {0, 0, 0}, 35);
            wordkit::WorldPicture(sheet->transform(), "Drawing", kArt + "Objects/" + wordgame::ObjectName(obj), 2.5f,
                                  {0, 0, -0.01f}, 36);
            showing->objects.emplace_back(sheet->gameObject());
        }
        front->AddComponent<Animator>()->SetController(showController);
        front->SetActive(false);
        drawing->frontTumsarna.emplace_back(front);
    }
    for (auto c : wordgame::kOffer[3].characters)
        for (auto o : wordgame::kOffer[3].objects)
            if (!wordgame::DrawingObjectWord(o).empty())
                if (auto clip = SoundLoader::LoadSound(kArt + "Speech/Phrases/" +
                                                       wordgame::PhraseClipName(wordgame::DrawingSentence("", c, o))))
                    drawing->phrases.push_back(clip);
    drawing->successSound = SoundLoader::LoadSound("games/monster/Sounds/Win");

    Transform* canvas = kit::ScreenCanvas()->transform();
    Color dim = kit::palette::ink;
    dim.a = 0;
    auto* fade = kit::Panel(canvas, "DimImage", dim, {0, 0}, {1920, 1080});
    kit::Pin(fade->GetComponent<ui::RectTransform>(), {0.5f, 0.5f}, {0, 0});
    fade->raycastTarget = false;
    drawing->fadeImage = Ref<ui::Image>(fade);
    auto panels = wordkit::Controls(canvas, {[] {
                                                 if (auto* d = BildLekDrawing::instance()) d->ReplaySound();
                                             },
                                             [] {
                                                 if (auto* d = BildLekDrawing::instance()) d->ToggleSound();
                                             },
                                             [] {
                                                 if (auto* d = BildLekDrawing::instance()) d->Replay();
                                             }});
    drawing->textDisplay = Ref<ui::Text>(panels.sentence);
    drawing->soundIcon = Ref<GameObject>(panels.soundOn);
    drawing->mainButtonGroup = Ref<ui::CanvasGroup>(panels.main);
    drawing->replayButtonGroup = Ref<ui::CanvasGroup>(panels.replay);
    kit::SceneTransitions();
}

}  // namespace app
