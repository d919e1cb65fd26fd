// "MonsterGame": the monster builder. Every monster of the art (MonsterLayout) becomes a group:
// its dashed outline, its puzzle pieces at their places in the finished picture, six hidden
// slots at the sides where the pieces lie at the start, the living monster (its drawing, a
// mouth that opens with its voice, eyelids that blink, an animator with "cheer", "sad" and
// "istalking") and a row of three shape buttons to the right, where the camera moves for the
// question. The handler picks one group per visit. The back button and the back key lead home; the time played is
// tracked as a game.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/audio/SoundLoader.h"
#include "app/games/monster/Monster.h"
#include "app/games/monster/MonsterHandler.h"
#include "app/games/monster/MonsterLayout.h"
#include "app/games/monster/MonsterPiece.h"
#include "app/games/monster/MonsterShape.h"
#include "app/games/monster/MonsterShapeButton.h"
#include "app/games/monster/MonsterSlot.h"
#include "app/localization/Localizer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/tracking/GameTracking.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Locale.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {

constexpr float kViewHalfWidth = 8.9f;  // the 16:9 view at an orthographic size of 5
constexpr float kMonsterY = -0.1f;
constexpr float kShapeSize = 1.9f;
constexpr Vector2 kSlots[] = {{-6.2f, 2.4f}, {-6.2f, -0.1f}, {-6.2f, -2.6f},
                              {6.2f, 2.4f},  {6.2f, -0.1f},  {6.2f, -2.6f}};
constexpr float kShapeX[] = {7.8f, 10.3f, 12.8f};

// A picture in the world, `height` world units tall whatever the screen (rasterised for it).
SpriteRenderer* WorldPicture(Transform* parent, const std::string& name, const std::string& asset, float height,
                             Vector3 position, int order = 0, SpritePivot pivot = {}) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const int px = std::max(8, static_cast<int>(std::lround(height * Screen::height / 10.0f)));
    if (auto texture = Resources::LoadTexture(asset, 0, px))
        sr->sprite = Sprite::Create(texture, {}, pivot, static_cast<float>(texture->height()) / height);
    sr->sortingOrder = order;
    return sr;
}

// The outdoor backdrop in the world, wide enough for the camera's move to the question.
void Backdrop() {
    // Tall enough for the taller view of narrow screens too.
    auto* sky = WorldPicture(nullptr, "Sky", "UI/SkyBackground", 16.0f, {5.5f, 0, 20}, -100);
    sky->transform()->SetLocalScale({2.4f, 1, 1});
    auto* hills = WorldPicture(nullptr, "Hills", "Shell/Hills", 3.0f, {5.5f, -3.9f, 19}, -90);
    hills->transform()->SetLocalScale({2.0f, 1, 1});
    // More grass behind them, for the bottom of a taller view.
    auto* ground = WorldPicture(nullptr, "Ground", "Shell/Hills", 3.0f, {5.5f, -5.5f, 19.5f}, -91);
    ground->transform()->SetLocalScale({2.0f, 1, 1});
    WorldPicture(nullptr, "Cloud", "Shell/Cloud", 1.4f, {-4.0f, 4.0f, 18}, -80);
    WorldPicture(nullptr, "Cloud", "Shell/Cloud", 1.1f, {4.5f, 3.6f, 18}, -80);
    WorldPicture(nullptr, "Cloud", "Shell/Cloud", 1.3f, {12.5f, 4.1f, 18}, -80);
}

std::shared_ptr<AnimatorController> MonsterController() {
    using K3 = Keyframe<Vector3>;
    using K1 = Keyframe<float>;
    // The eyelids ("Eyelids", scaled from open 0 to shut 1): a blink now and then, heavy when sad.
    const Vector3 open{1, 0, 1}, shut{1, 1, 1}, heavy{1, 0.45f, 1};
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLoop(true)
        .AddScale("", {K3{0, {1, 1, 1}}, K3{0.8f, {1.03f, 0.97f, 1}}, K3{1.6f, {1, 1, 1}}, K3{2.4f, {1.03f, 0.97f, 1}},
                       K3{3.2f, {1, 1, 1}}})
        .AddScale("Eyelids", {K3{0, open}, K3{2.5f, open}, K3{2.58f, shut}, K3{2.68f, open}});
    auto talk = std::make_shared<AnimationClip>("Talk");
    talk->SetLoop(true)
        .AddRotation("", {K1{0, 0}, K1{0.15f, 3}, K1{0.45f, -3}, K1{0.6f, 0}})
        .AddScale("Eyelids", {K3{0, open}});
    auto cheer = std::make_shared<AnimationClip>("Cheer");
    cheer->AddPosition("", {K3{0, {0, 0, 0}}, K3{0.25f, {0, 0.9f, 0}}, K3{0.5f, {0, 0, 0}}, K3{0.7f, {0, 0.5f, 0}},
                            K3{0.9f, {0, 0, 0}}})
        .AddScale("", {K3{0, {1, 1, 1}}, K3{0.1f, {1.08f, 0.92f, 1}}, K3{0.3f, {0.95f, 1.06f, 1}}, K3{0.9f, {1, 1, 1}}})
        .AddScale("Eyelids", {K3{0, open}});
    auto sad = std::make_shared<AnimationClip>("Sad");
    sad->AddScale("", {K3{0, {1, 1, 1}}, K3{0.3f, {1.06f, 0.9f, 1}}, K3{1.0f, {1.06f, 0.9f, 1}}, K3{1.3f, {1, 1, 1}}})
        .AddRotation("", {K1{0, 0}, K1{0.3f, -5}, K1{1.0f, -5}, K1{1.3f, 0}})
        .AddScale("Eyelids", {K3{0, open}, K3{0.3f, heavy}, K3{1.0f, heavy}, K3{1.3f, open}});
    auto c = std::make_shared<AnimatorController>("Monster");
    c->AddTrigger("cheer").AddTrigger("sad").AddBool("istalking");
    c->AddState("Idle", idle);
    c->AddState("Talk", talk);
    c->AddState("Cheer", cheer);
    c->AddState("Sad", sad);
    c->AddAnyStateTransition("Cheer").When(AnimatorCondition::Trigger("cheer"));
    c->AddAnyStateTransition("Sad").When(AnimatorCondition::Trigger("sad"));
    c->AddTransition("Idle", "Talk").When(AnimatorCondition::IsTrue("istalking"));
    c->AddTransition("Talk", "Idle").When(AnimatorCondition::IsFalse("istalking"));
    c->AddTransition("Cheer", "Idle").ExitTime(1.0f);
    c->AddTransition("Sad", "Idle").ExitTime(1.0f);
    return c;
}

Monster::Clips Sounds(const std::string& folder, const std::string& stem, int count) {
    Monster::Clips out;
    for (int i = 0; i < count; ++i)
        if (auto clip = SoundLoader::LoadSound(folder + stem + std::to_string(i))) out.push_back(clip);
    return out;
}

// The question in the language of the app, else in English.
Monster::Clips Question(const std::string& folder) {
    std::string language = "English";
    if (auto* keeper = Localizer::instance()) language = std::string(SystemLanguageName(keeper->currentLanguage));
    auto clip = SoundLoader::LoadSound(folder + "Question_" + language);
    if (!clip) clip = SoundLoader::LoadSound(folder + "Question_English");
    return clip ? Monster::Clips{clip} : Monster::Clips{};
}

void LivingMonster(Transform* group, const MonsterLayout& m, const std::shared_ptr<AnimatorController>& controller) {
    const std::string folder = "games/monster/" + m.name + "/";
    auto* go = GameObject::Create("Monster");
    go->transform()->SetParent(group, false);
    go->transform()->SetLocalPosition({0, kMonsterY, 0});
    WorldPicture(go->transform(), m.name + " Monster", folder + "Monster", 7.0f, {0, 0, 0}, 10);
    Transform* mouth = nullptr;
    if (m.mouth) {
        mouth = WorldPicture(go->transform(), "Mouth", folder + "Mouth", m.mouth->size.y,
                             {m.mouth->center.x, m.mouth->center.y, -0.01f}, 11)
                    ->transform();
    }
    if (m.eyelids) {
        // Hung from their top edge, so they close downwards.
        const Vector3 top{m.eyelids->center.x, m.eyelids->center.y + m.eyelids->size.y / 2, -0.02f};
        auto* lids = WorldPicture(go->transform(), "Eyelids", folder + "Eyelids", m.eyelids->size.y, top, 12, {0.5f, 1.0f});
        lids->transform()->SetLocalScale({1, 0, 1});
    }
    auto* voice = go->AddComponent<AudioSource>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    auto* monster = go->AddComponent<Monster>();
    monster->audioSource = Ref<AudioSource>(voice);
    monster->animator = Ref<Animator>(animator);
    monster->mouth = Ref<Transform>(mouth);
    monster->happySounds = Sounds(folder, "Happy", 2);
    monster->sadSounds = Sounds(folder, "Sad", 2);
    monster->transformSounds = Sounds(folder, "Transform", 1);
    monster->shapeSounds = Question(folder);
}

void ShapeButtons(Transform* group, const MonsterLayout& m, int index) {
    std::vector<std::string> shapes = m.otherShapes;
    shapes.resize(std::min<size_t>(shapes.size(), 2));
    // The right answer sits in a different place for each monster.
    const size_t at = std::min(shapes.size(), static_cast<size_t>(index % 3));
    shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(at), m.askedShape);
    for (size_t i = 0; i < shapes.size(); ++i) {
        auto* sr = WorldPicture(group, m.name + " " + shapes[i], "games/monster/Shapes/" + shapes[i], kShapeSize,
                                {kShapeX[i], 0, -1}, 60);
        auto* box = sr->gameObject()->AddComponent<BoxCollider>();
        box->size = {kShapeSize, kShapeSize, 0.5f};
        sr->gameObject()->AddComponent<MonsterShapeButton>()->isCorrect = shapes[i] == m.askedShape;
    }
}

GameObject* MonsterGroup(const MonsterLayout& m, int index, const std::shared_ptr<AnimatorController>& controller) {
    const std::string folder = "games/monster/" + m.name + "/";
    auto* group = GameObject::Create(m.name);
    Transform* root = group->transform();
    WorldPicture(root, m.name + " Outline", folder + "Outline", 7.0f, {0, kMonsterY, 1}, 0)
        ->gameObject()
        ->AddComponent<MonsterShape>();
    int order = 1;
    for (auto& p : m.pieces) {
        auto* sr = WorldPicture(root, m.name + " " + p.name, folder + p.name, p.size.y,
                                {p.center.x, kMonsterY + p.center.y, 0}, order++);
        auto* box = sr->gameObject()->AddComponent<BoxCollider>();
        box->size = {p.size.x, p.size.y, 0.5f};
        sr->gameObject()->AddComponent<MonsterPiece>();
    }
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        auto* slot = GameObject::Create("Slot " + std::to_string(i));
        slot->transform()->SetParent(root, false);
        // Each slot a little nearer than the last, so overlapping pieces stack as they are hit.
        slot->transform()->SetLocalPosition({kSlots[i].x, kSlots[i].y, -0.05f * static_cast<float>(i + 1)});
        slot->AddComponent<MonsterSlot>();
    }
    LivingMonster(root, m, controller);
    ShapeButtons(root, m, index);
    return group;
}

}  // namespace

void BuildMonsterGame(Scene&) {
    GameObject* cameraObject = kit::MainCamera();
    // Narrow screens see as much width as a 16:9 one (the slots sit near the sides).
    auto* camera = cameraObject->GetComponent<Camera>();
    if (Screen::height > 0 && Screen::width > 0)
        camera->orthographicSize = std::max(5.0f, kViewHalfWidth * Screen::height / static_cast<float>(Screen::width));
    Backdrop();

    auto* handler = GameObject::Create("MonsterHandler")->AddComponent<MonsterHandler>();
    auto controller = MonsterController();
    const auto monsters = MonsterLayout::Load();
    for (size_t i = 0; i < monsters.size(); ++i)
        handler->allMonsters.emplace_back(MonsterGroup(monsters[i], static_cast<int>(i), controller));
    handler->transformSounds = Sounds("games/monster/Sounds/", "Transform", 2);
    handler->popSound = SoundLoader::LoadSound("games/monster/Sounds/Pop");
    handler->errorSound = SoundLoader::LoadSound("games/monster/Sounds/Error");
    handler->winSound = SoundLoader::LoadSound("games/monster/Sounds/Win");

    Transform* canvas = kit::ScreenCanvas()->transform();
    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
