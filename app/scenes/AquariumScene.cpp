// "Aquarium": the fish game. A tank of water over the whole view, the child's fish steered by a
// held finger, food that sinks from the top (good bits that grow the fish, old tins that
// shrink it) and a cat that prowls along the top of the tank and paws at the fish. The back
// button and the back key lead home; the time played is tracked as a game.
// World units: the view is 10 high (orthographic size 5); the water fills x [-8.7, 8.7],
// y [-4.7, 2.9].
#include <algorithm>
#include <cmath>
#include <string>

#include "app/audio/SoundLoader.h"
#include "app/games/animals/Cat.h"
#include "app/games/animals/FishController.h"
#include "app/games/animals/FishFood.h"
#include "app/games/animals/FoodSpawner.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/tracking/GameTracking.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {

constexpr float kViewHalfWidth = 8.9f;
constexpr float kFishHeight = 1.3f;

SpriteRenderer* WorldPicture(Transform* parent, const std::string& name, const std::string& asset, float height,
                             Vector3 position, int order, SpritePivot pivot = {}) {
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

void Water() {
    WorldPicture(nullptr, "Tank", "games/animals/Tank", 10.0f, {0, 0, 10}, -100);
    auto* water = GameObject::Create("Water");
    water->SetLayer(kAquariumWaterLayer);
    water->transform()->SetPosition({0, -0.9f, 5});
    auto* box = water->AddComponent<BoxCollider2D>();
    box->SetSize({17.4f, 7.6f});
}

ParticleSystem* Bubbles(Transform* parent) {
    auto* go = GameObject::Create("Bubbles");
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0.5f, 0.1f, -0.1f});
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = false;
    p->playOnAwake = false;
    p->rateOverTime = 0;
    p->startLifetime = {0.8f, 1.4f};
    p->startSpeed = {0.6f, 1.2f};
    p->startSize = {0.12f, 0.3f};
    p->direction = {0, 1, 0};
    p->spreadAngle = 50;
    p->simulationSpace = ParticleSimulationSpace::World;
    p->texture = Resources::LoadTexture("games/animals/Bubble", 0, 32);
    p->sortingOrder = 30;
    return p;
}

FishController* Fish() {
    auto* root = GameObject::Create("Fish");
    root->SetTag("Fish");
    root->SetLayer(kAquariumFishLayer);
    root->transform()->SetPosition({0, -0.6f, 0});
    auto* collider = root->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.5f);
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* parts = GameObject::Create("Parts");
    parts->transform()->SetParent(root->transform(), false);
    auto* body = WorldPicture(parts->transform(), "FishBody", "games/animals/Fish", kFishHeight, {0, 0, 0}, 20);
    auto* mouth = WorldPicture(parts->transform(), "FishMouth", "games/animals/FishMouth", 0.46f, {0.52f, -0.14f, -0.01f}, 21);
    auto* hit = WorldPicture(parts->transform(), "FishHit", "games/animals/FishHit", kFishHeight, {0, 0, -0.01f}, 20);
    auto* fish = root->AddComponent<FishController>();
    fish->partsHolder = Ref<Transform>(parts->transform());
    fish->fishparts = {Ref<GameObject>(body->gameObject())};
    fish->fishEatOverlay = Ref<GameObject>(mouth->gameObject());
    fish->hitEffect = Ref<GameObject>(hit->gameObject());
    fish->bubblesEffect = Ref<ParticleSystem>(Bubbles(root->transform()));
    fish->waterLayerMask = 1u << kAquariumWaterLayer;
    fish->eatSound = SoundLoader::LoadSound("games/animals/Sounds/Eat");
    fish->hitSFX = SoundLoader::LoadSound("games/animals/Sounds/Hit");
    auto* shadow = WorldPicture(nullptr, "FishShadow", "games/animals/Shadow", 0.5f, {0, -4.3f, 8}, -50);
    shadow->transform()->SetLocalScale({2.2f, 1, 1});
    fish->fishShadow = Ref<Transform>(shadow->transform());
    return fish;
}

GameObject* Food(bool bad) {
    auto* go = GameObject::Create(bad ? "BadFood" : "GoodFood");
    go->SetLayer(kAquariumFoodLayer);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const float size = bad ? 0.6f : 0.45f;
    const int px = std::max(8, static_cast<int>(std::lround(size * Screen::height / 10.0f)));
    if (auto texture = Resources::LoadTexture(bad ? "games/animals/BadFood" : "games/animals/GoodFood", 0, px))
        sr->sprite = Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / size);
    sr->sortingOrder = 10;
    auto* collider = go->AddComponent<CircleCollider2D>();
    collider->SetRadius(size / 2);
    collider->SetTrigger(true);
    auto* food = go->AddComponent<FishFood>();
    food->isBad = bad;
    food->sinkSpeed = 0.8f;
    return go;
}

void CatOnTop(uint32_t fishMask) {
    auto* root = GameObject::Create("Cat");
    root->transform()->SetPosition({3.0f, 4.0f, 1});
    WorldPicture(root->transform(), "CatBody", "games/animals/Cat", 1.7f, {0, 0, 0}, 40);
    auto* lids = WorldPicture(root->transform(), "CatLids", "games/animals/CatLids", 1.7f, {0, 0, -0.01f}, 41);
    // The arm hangs from its top edge, one unit long at scale 1.
    auto* arm = WorldPicture(root->transform(), "CatArm", "games/animals/CatArm", 1.0f, {0, -0.5f, 0.05f}, 39, {0.5f, 1.0f});
    auto* paw = WorldPicture(root->transform(), "CatPaw", "games/animals/CatPaw", 0.8f, {0, -1.3f, -0.02f}, 42);
    paw->gameObject()->SetLayer(kAquariumPawLayer);
    auto* trigger = paw->gameObject()->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.35f);
    trigger->SetTrigger(true);
    paw->gameObject()->AddComponent<CatPaw>();
    auto* cat = root->AddComponent<Cat>();
    cat->catHand = Ref<Transform>(paw->transform());
    cat->catArmMiddle = Ref<Transform>(arm->transform());
    cat->eyeLid = {Ref<GameObject>(lids->gameObject())};
    cat->aquariumLayerMask = fishMask;
    cat->minXPos = -6.0f;
    cat->maxXPos = 6.0f;
    cat->moveSpeed = 1.5f;
    cat->attackSpeed = 1.2f;
}

}  // namespace

void BuildAquarium(Scene&) {
    // The wall behind the tank, for screens wider than the picture.
    GameObject* cameraObject = kit::MainCamera(Color{1.0f, 0xE3 / 255.0f, 0xB0 / 255.0f});
    auto* camera = cameraObject->GetComponent<Camera>();
    if (Screen::height > 0 && Screen::width > 0)
        camera->orthographicSize = std::max(5.0f, kViewHalfWidth * Screen::height / static_cast<float>(Screen::width));
    Water();
    Fish();
    CatOnTop(1u << kAquariumFishLayer);

    auto* spawner = GameObject::Create("FoodSpawner")->AddComponent<FoodSpawner>();
    spawner->spawnInterval = 2.0f;
    spawner->spawnPoints = {{-5.0f, 3.3f, 0.5f}, {-2.5f, 3.3f, 0.5f}, {0, 3.3f, 0.5f}, {2.5f, 3.3f, 0.5f}, {5.0f, 3.3f, 0.5f}};
    spawner->foodPrefabs = {[] { return Food(false); }, [] { return Food(false); }, [] { return Food(true); }};
    spawner->isStarted = true;

    Transform* canvas = kit::ScreenCanvas()->transform();
    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
