// "SortingGame": two baskets at the bottom corners, a character of the cast in the middle, two
// spawn points above it, and the things of every kind lying in their baskets (SortingGame picks
// the two baskets of a round and shows the character). Right drops set free a chicken or a frog
// that drops in from the basket's side. The back button and the back key lead home; the time
// played is tracked as a game. World units: the view is 10 high (orthographic size 5).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/audio/SoundLoader.h"
#include "app/cast/Cast.h"
#include "app/cast/TumsarCharacter.h"
#include "app/games/animals/Chicken.h"
#include "app/games/animals/Frog.h"
#include "app/games/sorting/SortingGame.h"
#include "app/games/sorting/SortingGameCollectPoint.h"
#include "app/games/sorting/SortingGameObject.h"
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
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {

constexpr float kViewHalfWidth = 8.9f;
constexpr float kThingHeight = 1.0f;
constexpr float kWaitingSize = 1.6f;
constexpr float kBasketWidth = 4.4f;
constexpr float kBasketHeight = kBasketWidth * 230.0f / 600.0f;
constexpr float kGround = -4.2f;
constexpr int kThingOrder = 2;
constexpr int kBasketOrder = 3;
constexpr int kCharacterOrder = 5;  // parts 5..10, below a grabbed thing (12)
constexpr int kAnimalOrder = 14;
// Where the three things of a basket sit in it, from its middle.
constexpr Vector3 kPlaces[] = {{-1.2f, 0.75f, 0}, {0, 0.95f, 0}, {1.2f, 0.75f, 0}};

struct Kind {
    SortingGameType type;
    std::vector<const char*> things;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {SortingGameType::Flower, {"Tulip", "Daisy", "Sunflower"}},
        {SortingGameType::Fruits, {"Apple", "Banana", "Pear"}},
        {SortingGameType::Instruments, {"Drum", "Guitar", "Trumpet"}},
        {SortingGameType::Vegtables, {"Carrot", "Tomato", "Broccoli"}},
        {SortingGameType::Vehicles, {"Car", "Bus", "Boat"}},
        {SortingGameType::Hats, {"Cap", "TopHat", "PartyHat"}},
        {SortingGameType::Balls, {"Football", "BeachBall", "TennisBall"}},
    };
    return kinds;
}

SpriteRenderer* WorldPicture(Transform* parent, const std::string& name, const std::string& asset, float height,
                             Vector3 position, int order) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const int px = std::max(8, static_cast<int>(std::lround(height * Screen::height / 10.0f)));
    if (auto texture = Resources::LoadTexture(asset, 0, px))
        sr->sprite = Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / height);
    sr->sortingOrder = order;
    return sr;
}

Transform* Point(const std::string& name, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
}

void Backdrop() {
    auto* sky = WorldPicture(nullptr, "Sky", "UI/SkyBackground", 16.0f, {0, 0, 20}, -100);
    sky->transform()->SetLocalScale({1.6f, 1, 1});
    auto* hills = WorldPicture(nullptr, "Hills", "Shell/Hills", 3.0f, {0, -3.9f, 19}, -90);
    hills->transform()->SetLocalScale({1.4f, 1, 1});
    auto* ground = WorldPicture(nullptr, "Ground", "Shell/Hills", 3.0f, {0, -5.5f, 19.5f}, -91);
    ground->transform()->SetLocalScale({1.4f, 1, 1});
    WorldPicture(nullptr, "Cloud", "Shell/Cloud", 1.4f, {-5.5f, 4.0f, 18}, -80);
    WorldPicture(nullptr, "Cloud", "Shell/Cloud", 1.1f, {5.0f, 3.7f, 18}, -80);
}

// A puff of soft white dots (the wrong drop's and the animals' arrival).
ParticleSystem* Puff(Transform* parent, const std::string& name, int burst) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = false;
    p->playOnAwake = burst > 0;
    p->duration = 1.0f;
    p->rateOverTime = 0;
    if (burst > 0) p->bursts = {{0.0f, burst}};
    p->startLifetime = {0.4f, 0.7f};
    p->startSpeed = {1.0f, 2.2f};
    p->startSize = {0.45f, 0.85f};
    // A soft lavender-grey cloud, so it shows on the cream and white of the art too.
    p->startColor = {Color{0.86f, 0.84f, 0.95f, 0.95f}, Color{0.95f, 0.95f, 1, 0.9f}};
    p->endTint = Color{1, 1, 1, 0};
    p->simulationSpace = ParticleSimulationSpace::World;
    p->texture = Resources::LoadTexture("games/sorting/Puff", 0, 48);
    p->sortingOrder = 20;
    return p;
}

std::shared_ptr<AnimatorController> ChickenController() {
    using K3 = Keyframe<Vector3>;
    using K1 = Keyframe<float>;
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLoop(true)
        .AddScale("", {K3{0, {1, 1, 1}}, K3{0.4f, {1.04f, 0.96f, 1}}, K3{0.8f, {1, 1, 1}}, K3{1.6f, {1, 1, 1}}})
        .AddRotation("", {K1{0, 0}, K1{0.9f, 0}, K1{1.1f, 12}, K1{1.3f, 0}})  // a peck
        .AddEvent(1.5f, "MoveRight");
    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->SetLoop(true).AddRotation("", {K1{0, -6}, K1{0.2f, 6}, K1{0.4f, -6}});
    auto jump = std::make_shared<AnimationClip>("Jump");
    jump->AddScale("", {K3{0, {1.1f, 0.85f, 1}}, K3{0.15f, {0.9f, 1.12f, 1}}, K3{0.5f, {1, 1, 1}}})
        .AddEvent(0.05f, "MoveRight");
    auto c = std::make_shared<AnimatorController>("Chicken");
    c->AddBool("iswalking").AddTrigger("jump");
    c->AddState("Idle", idle);
    c->AddState("Walk", walk);
    c->AddState("Jump", jump);
    c->AddTransition("Idle", "Walk").When(AnimatorCondition::IsTrue("iswalking"));
    c->AddTransition("Walk", "Idle").When(AnimatorCondition::IsFalse("iswalking"));
    c->AddAnyStateTransition("Jump").When(AnimatorCondition::Trigger("jump"));
    c->AddTransition("Jump", "Idle").ExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> FrogController() {
    using K3 = Keyframe<Vector3>;
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLoop(true)
        .AddScale("", {K3{0, {1, 1, 1}}, K3{0.9f, {1.03f, 0.97f, 1}}, K3{1.8f, {1, 1, 1}}})
        .AddEvent(1.7f, "MoveRight");
    auto land = std::make_shared<AnimationClip>("Land");
    land->AddScale("", {K3{0, {1.2f, 0.8f, 1}}, K3{0.3f, {1, 1, 1}}});
    auto jump = std::make_shared<AnimationClip>("FrogJump");
    jump->AddScale("", {K3{0, {1.15f, 0.8f, 1}}, K3{0.12f, {0.85f, 1.2f, 1}}, K3{0.45f, {1, 1, 1}}})
        .AddEvent(0.05f, "MoveRight");
    auto c = std::make_shared<AnimatorController>("Frog");
    c->AddTrigger("land").AddTrigger("FrogJump");
    c->AddState("Idle", idle);
    c->AddState("Land", land);
    c->AddState("FrogJump", jump);
    c->AddAnyStateTransition("Land").When(AnimatorCondition::Trigger("land"));
    c->AddAnyStateTransition("FrogJump").When(AnimatorCondition::Trigger("FrogJump"));
    c->AddTransition("Land", "Idle").ExitTime(1.0f);
    c->AddTransition("FrogJump", "Idle").ExitTime(1.0f);
    return c;
}

// An animal the game sets free: the root with its behaviour and a 3D collider for taps, the
// picture on the child "Body" with the animator (hidden until the animal starts).
template <typename Animal>
GameObject* BuildAnimal(const std::string& name, const std::string& picture, float height,
                        const std::shared_ptr<AnimatorController>& controller, const std::string& call) {
    auto* root = GameObject::Create(name);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {height, height, 0.5f};
    auto* body = WorldPicture(root->transform(), "Body", "games/animals/" + picture, height, {0, 0, 0}, kAnimalOrder);
    auto* animator = body->gameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    body->gameObject()->SetActive(false);
    auto* animal = root->AddComponent<Animal>();
    animal->groundPosition = kGround;
    animal->animator = Ref<Animator>(animator);
    animal->callSound = SoundLoader::LoadSound("games/animals/Sounds/" + call);
    animal->poffEffect = [] { return Puff(nullptr, "AnimalPuff", 16)->gameObject(); };
    return root;
}

void Basket(SortingGame& game, const Kind& kind, const std::shared_ptr<AudioClip>& pickup) {
    const std::string kindName(SortingGameTypeName(kind.type));
    auto* basket = WorldPicture(nullptr, kindName + "Basket", "games/sorting/Baskets/" + kindName, kBasketHeight,
                                {0, -3000, 0}, kBasketOrder);
    auto* point = basket->gameObject()->AddComponent<SortingGameCollectPoint>();
    point->objectType = kind.type;
    for (size_t i = 0; i < kind.things.size(); ++i) {
        auto* sr = WorldPicture(basket->transform(), kind.things[i], std::string("games/sorting/Things/") + kind.things[i],
                                kThingHeight, kPlaces[i % std::size(kPlaces)], kThingOrder);
        auto* box = sr->gameObject()->AddComponent<BoxCollider>();
        box->size = {kThingHeight, kThingHeight, 0.5f};
        auto* thing = sr->gameObject()->AddComponent<SortingGameObject>();
        thing->typeOfObject = kind.type;
        thing->startSize = {kWaitingSize, kWaitingSize, 1};
        thing->pickupSound = pickup;
    }
    game.baskets.emplace_back(point);
}

void Characters(SortingGame& game) {
    for (int i = 0; i < 6; ++i) {
        CastOptions o;
        o.position = {0, -2.0f, 1};
        o.height = 3.0f;
        o.sortingOrder = kCharacterOrder;
        TumsarCharacter* character = Cast::BuildTumsar(Cast::kNames[static_cast<size_t>(i)], o);
        if (!character) continue;
        // A little sparkle as each thing appears.
        auto* sparkle = GameObject::Create("Sparkle");
        sparkle->transform()->SetParent(character->transform(), false);
        sparkle->transform()->SetLocalPosition({0, 0.5f, -0.1f});
        auto* p = sparkle->AddComponent<ParticleSystem>();
        p->loop = false;
        p->playOnAwake = false;
        p->duration = 0.3f;
        p->rateOverTime = 0;
        p->bursts = {{0.0f, 10}};
        p->startLifetime = {0.5f, 0.8f};
        p->startSpeed = {0.15f, 0.4f};
        p->startSize = {0.1f, 0.16f};
        p->startColor = {Color{1, 0.82f, 0.25f, 1}, Color{1, 1, 1, 1}};
        p->endTint = Color{1, 1, 1, 0};
        p->texture = Resources::LoadTexture("games/sorting/Star", 0, 32);
        p->sortingOrder = 11;
        game.allTumsare.emplace_back(character);
    }
}

ParticleSystem* WinEffect() {
    auto* go = GameObject::Create("WinEffect");
    go->transform()->SetPosition({0, 5.5f, -1});
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = false;
    p->playOnAwake = false;
    p->duration = 2.5f;
    p->rateOverTime = 40;
    p->startLifetime = {2.5f, 3.5f};
    p->startSpeed = {0.5f, 2.0f};
    p->startSize = {0.3f, 0.6f};
    p->direction = {0, -1, 0};
    p->spreadAngle = 160;
    p->gravity = {0, -1.5f, 0};
    p->startColor = {Color{1, 0.82f, 0.25f, 1}, Color{1, 1, 1, 1}};
    p->simulationSpace = ParticleSimulationSpace::World;
    p->texture = Resources::LoadTexture("games/sorting/Star", 0, 64);
    p->sortingOrder = 40;
    return p;
}

}  // namespace

void BuildSortingGame(Scene&) {
    GameObject* cameraObject = kit::MainCamera();
    auto* camera = cameraObject->GetComponent<Camera>();
    if (Screen::height > 0 && Screen::width > 0)
        camera->orthographicSize = std::max(5.0f, kViewHalfWidth * Screen::height / static_cast<float>(Screen::width));
    Backdrop();

    GameObject::Create("SoundSpeaker")->AddComponent<AudioSource>();
    auto* game = GameObject::Create("SortingGame")->AddComponent<SortingGame>();
    game->snapDist = 1.8f;
    game->spawnPoints = {Ref<Transform>(Point("SpawnPoint0", {-2.4f, 2.4f, 0})),
                         Ref<Transform>(Point("SpawnPoint1", {2.4f, 2.4f, 0}))};
    game->leftPoint = Ref<Transform>(Point("LeftPoint", {-5.4f, -2.7f, 0}));
    game->rightPoint = Ref<Transform>(Point("RightPoint", {5.4f, -2.7f, 0}));
    game->animalStartLeft = Ref<Transform>(Point("AnimalStartLeft", {-7.6f, -2.8f, 0}));
    game->animalStartRight = Ref<Transform>(Point("AnimalStartRight", {7.6f, -2.8f, 0}));
    const std::string sounds = "games/sorting/Sounds/";
    auto pickup = SoundLoader::LoadSound(sounds + "PickUp");
    for (const Kind& kind : Kinds()) Basket(*game, kind, pickup);
    Characters(*game);
    auto chicken = ChickenController();
    auto frog = FrogController();
    game->animal = {[frog] { return BuildAnimal<Frog>("Frog", "Frog", 1.1f, frog, "FrogCall"); },
                    [chicken] { return BuildAnimal<Chicken>("Chicken", "Chicken", 1.1f, chicken, "ChickenCall"); }};
    game->errorPuff = Ref<ParticleSystem>(Puff(nullptr, "ErrorPuff", 0));
    game->winEffect = Ref<ParticleSystem>(WinEffect());
    game->winSound = SoundLoader::LoadSound(sounds + "Win");
    game->spawnSound = SoundLoader::LoadSound(sounds + "Spawn");
    game->wrongSound = SoundLoader::LoadSound(sounds + "Wrong");
    game->dingSound = SoundLoader::LoadSound(sounds + "Ding");

    Transform* canvas = kit::ScreenCanvas()->transform();
    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
