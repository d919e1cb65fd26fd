// "SnowmanGame": the snowman game. The world is one wide snowfield: the rolling path across the
// front of the first view (x from -4.51 along 8.933 units, the track of rolled snow drawn by a
// line under "SnowTrack"), the two waiting places of the first balls on the bank behind it, the
// snowman's three places at x = 11.5 and the gift box with its decorations in the second view,
// where the camera pans (x = 15). Tullo stands by the path, Gukko by the box. On the screen: the
// done buttons (corner and middle), the replay buttons (top while playing, bottom after the
// outro), the back button. The time played is tracked as a game.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "app/cast/Cast.h"
#include "app/cast/TumsarCharacter.h"
#include "app/games/snowman/ChristmasBox.h"
#include "app/games/snowman/ChristmasDecoration.h"
#include "app/games/snowman/ChristmasGameManager.h"
#include "app/games/snowman/SnowBall.h"
#include "app/games/snowman/SnowmanDecoration.h"
#include "app/games/snowman/TweenPathPoint.h"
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

namespace {

constexpr float kViewHalfWidth = 8.9f;  // the 16:9 view at an orthographic size of 5
constexpr float kPathY = -3.5f;
constexpr float kBallSize = 1.0f;       // a new ball's height; it grows to 1.8 times that
constexpr float kSnowmanX = 11.5f;
constexpr Vector3 kBoxAt{17.8f, -3.2f, 0};
const std::string kArt = "games/snowman/";

Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::white()); }

// A picture in the world, `height` world units tall, rasterised for the screen with room for the
// outro's close-up (`sharpness` 1.4); soft backdrops take less.
SpriteRenderer* WorldPicture(Transform* parent, const std::string& name, const std::string& asset, float height,
                             Vector3 position, int order = 0, SpritePivot pivot = {}, float sharpness = 1.4f) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const int px = std::max(8, static_cast<int>(std::lround(height * Screen::height / 10.0f * sharpness)));
    if (auto texture = Resources::LoadTexture(asset, 0, px))
        sr->sprite = Sprite::Create(texture, {}, pivot, static_cast<float>(texture->height()) / height);
    sr->sortingOrder = order;
    return sr;
}

std::shared_ptr<Sprite> Picture(const std::string& asset, float height, SpritePivot pivot = {}) {
    const int px = std::max(8, static_cast<int>(std::lround(height * Screen::height / 10.0f * 1.4f)));
    auto texture = Resources::LoadTexture(asset, 0, px);
    if (!texture) return nullptr;
    return Sprite::Create(texture, {}, pivot, static_cast<float>(texture->height()) / height);
}

std::shared_ptr<AudioClip> Sound(const std::string& name) { return SoundLoader::LoadSound(kArt + "Sounds/" + name); }

std::shared_ptr<AnimatorController> BaubleController() {
    using K1 = Keyframe<float>;
    auto still = std::make_shared<AnimationClip>("Still");
    still->SetLoop(true).AddRotation("", {K1{0, 0}, K1{1, 0}});
    auto shake = std::make_shared<AnimationClip>("Shake");
    shake->AddRotation("", {K1{0, 0}, K1{0.1f, 18}, K1{0.25f, -14}, K1{0.4f, 9}, K1{0.55f, -5}, K1{0.7f, 0}});
    auto c = std::make_shared<AnimatorController>("Bauble");
    c->AddTrigger("shake");
    c->AddState("Still", still);
    c->AddState("Shake", shake);
    c->AddAnyStateTransition("Shake").When(AnimatorCondition::Trigger("shake"));
    c->AddTransition("Shake", "Still").ExitTime(1.0f);
    return c;
}

// Three baubles hanging in a pine (bottom middle `at`, `h` tall); the pine's own
// ChristmasDecorationManager deals out their pictures, three of the five.
constexpr SpritePivot kHungFromTop{0.5f, 1.0f};

void Ornaments(Vector3 at, float h, int pine) {
    auto controller = BaubleController();
    auto glitter = Sound("Glitter");
    auto* manager = GameObject::Create("Ornaments")->AddComponent<ChristmasDecorationManager>();
    for (int k = 1; k <= 5; ++k) manager->sprites.push_back(Picture(kArt + "Bauble" + std::to_string(k), 0.42f, kHungFromTop));
    const Vector2 places[] = {{-0.17f, 0.34f}, {0.2f, 0.42f}, {-0.05f, 0.62f}};
    int k = 0;
    for (Vector2 p : places) {
        // Hung from the cap, so a shake swings it.
        const std::string name = "Bauble " + std::to_string(pine) + "-" + std::to_string(++k);
        auto* sr = WorldPicture(nullptr, name, kArt + "Bauble1", 0.42f, {at.x + p.x * h, at.y + p.y * h, at.z - 0.1f},
                                -69, kHungFromTop);
        auto* circle = sr->gameObject()->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.2f);
        circle->SetOffset({0, -0.22f});
        auto* ornament = sr->gameObject()->AddComponent<ChristmasDecoration>();
        auto* animator = sr->gameObject()->AddComponent<Animator>();
        animator->SetController(controller);
        auto* source = sr->gameObject()->AddComponent<AudioSource>();
        source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
        ornament->animator = Ref<Animator>(animator);
        ornament->audioSource = Ref<AudioSource>(source);
        ornament->glitterSound = glitter;
        manager->_images.emplace_back(sr);
    }
}

void Backdrop() {
    auto* sky = WorldPicture(nullptr, "Sky", kArt + "Sky", 16.0f, {7.5f, 1.0f, 20}, -100, {}, 0.1f);
    sky->transform()->SetLocalScale({3.2f, 1, 1});
    // One picture each across the whole field (40 units from x = -12), so no seam shows.
    WorldPicture(nullptr, "Hills", kArt + "Hills", 4.0f, {8.0f, -0.6f, 19}, -90, {}, 0.8f);
    WorldPicture(nullptr, "Ground", kArt + "Ground", 5.0f, {8.0f, -4.4f, 18}, -80, {}, 1.0f);
    struct Tree { Vector3 at; float h; } trees[] = {
        {{-8.0f, -0.4f, 17}, 3.2f}, {{-1.8f, -0.9f, 17}, 2.2f}, {{3.2f, -0.6f, 17}, 2.7f},
        {{9.2f, -0.8f, 17}, 2.4f}, {{14.2f, -0.3f, 17}, 3.0f}, {{23.0f, -0.6f, 17}, 3.4f}};
    for (auto& t : trees) WorldPicture(nullptr, "Tree", kArt + "Tree", t.h, t.at, -70, {0.5f, 0.0f});
    for (int pine : {3, 4, 5}) Ornaments(trees[pine].at, trees[pine].h, pine);
}

// The path's points, shuffled in creation order: the balls put them in order by their index.
void RollingPath() {
    constexpr int kPoints = 5;
    constexpr int kOrder[kPoints] = {3, 0, 4, 1, 2};
    for (int i : kOrder) {
        auto* go = GameObject::Create("PathPoint " + std::to_string(i));
        const float f = static_cast<float>(i) / (kPoints - 1);
        go->transform()->SetPosition({SnowBall::kPathLeft + f * SnowBall::kMaxDist, kPathY, 0});
        go->AddComponent<TweenPathPoint>()->tweenIndex = i;
    }
}

// The track of rolled snow: a line from the path's start one unit long, stretched in x.
Transform* SnowTrack() {
    auto* go = GameObject::Create("SnowTrack");
    go->transform()->SetPosition({SnowBall::kPathLeft, kPathY + 0.1f, 0});
    go->transform()->SetLocalScale({SnowBall::kMaxDist, 1, 1});
    auto add = [&](const char* name, float width, Color color, Vector3 offset, int order) {
        auto* line = GameObject::Create(name);
        line->transform()->SetParent(go->transform(), false);
        auto* lr = line->AddComponent<LineRenderer>();
        lr->useWorldSpace = false;
        lr->SetPositions({offset, {1, offset.y, 0}});
        lr->startWidth = lr->endWidth = width;
        lr->startColor = lr->endColor = color;
        lr->roundCaps = true;
        lr->sortingOrder = order;
    };
    add("TrackShadow", 0.62f, Hex("#C9E2F4"), {0, -0.04f, 0}, -60);
    add("Track", 0.5f, Hex("#F4FAFF"), {0, 0, 0}, -59);
    return go->transform();
}

std::shared_ptr<AnimatorController> BallController() {
    using K1 = Keyframe<float>;
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLoop(true).AddRotation("", {K1{0, 0}, K1{1, 0}});
    auto wave = std::make_shared<AnimationClip>("Wave");
    wave->SetLoop(true).AddRotation("", {K1{0, 0}, K1{0.3f, 7}, K1{0.9f, -7}, K1{1.2f, 0}});
    auto c = std::make_shared<AnimatorController>("SnowBall");
    c->AddBool("wave");
    c->AddState("Idle", idle);
    c->AddState("Wave", wave);
    c->AddTransition("Idle", "Wave").When(AnimatorCondition::IsTrue("wave"));
    c->AddTransition("Wave", "Idle").When(AnimatorCondition::IsFalse("wave"));
    return c;
}

Prefab SnowballPrefab(Vector3 spawnAt) {
    auto controller = BallController();
    auto picture = Picture(kArt + "Ball", kBallSize, {0.5f, 0.0f});
    auto roll = Sound("Roll"), start = Sound("Start"), released = Sound("Released");
    auto made = std::make_shared<int>(0);
    return [=](Transform* parent) {
        auto* go = GameObject::Create("Snowball " + std::to_string(++*made));
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(spawnAt);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = picture;
        sr->sortingOrder = 5;
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(kBallSize / 2);
        circle->SetOffset({0, kBallSize / 2});
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(roll);
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
        auto* animator = go->AddComponent<Animator>();
        animator->SetController(controller);
        auto pivot = [&](const char* name, float x) {
            auto* p = GameObject::Create(name);
            p->transform()->SetParent(go->transform(), false);
            p->transform()->SetLocalPosition({x, 0.55f * kBallSize, 0});
            return p->transform();
        };
        auto* ball = go->AddComponent<SnowBall>();
        ball->rightPivot = pivot("RightPivot", 0.45f * kBallSize);
        ball->leftPivot = pivot("LeftPivot", -0.45f * kBallSize);
        ball->startSound = start;
        ball->releasedSound = released;
        ball->_audioSource = Ref<AudioSource>(source);
        ball->_spriteRenderer = Ref<SpriteRenderer>(sr);
        ball->_collider2d = Ref<Collider2D>(circle);
        ball->animator = Ref<Animator>(animator);
        return go;
    };
}

// The decorations of one list, at their places round the box (where the box throws them).
struct DecorationArt {
    const char* name;
    SnowmanDecorationType type;
    float height;
    Vector3 place;
    std::vector<Vector2> pivots;  // own attachment points, local
};

ChristmasBox::List Decorations(int list, const std::shared_ptr<AudioClip>& pickup,
                               const std::shared_ptr<AudioClip>& drop) {
    const std::string n = std::to_string(list + 1);
    const DecorationArt art[] = {
        {"ArmLeft", SnowmanDecorationType::Branch, 1.0f, {15.6f, 2.6f, -1}, {{0.72f, -0.28f}}},
        {"ArmRight", SnowmanDecorationType::Branch, 1.0f, {21.4f, 2.6f, -1}, {{-0.72f, -0.28f}}},
        {"Eyes", SnowmanDecorationType::Eye, 0.42f, {17.2f, 3.4f, -1}, {}},
        {"Nose", SnowmanDecorationType::Nose, 0.4f, {19.8f, 3.4f, -1}, {}},
        {"Hat", SnowmanDecorationType::Hat, 1.0f, {18.5f, 2.2f, -1}, {}},
        {"Scarf", SnowmanDecorationType::Scarf, 0.8f, {16.4f, 0.6f, -1}, {}},
        {"Buttons", SnowmanDecorationType::Button, 1.0f, {20.6f, 0.6f, -1}, {}},
    };
    ChristmasBox::List out;
    for (const auto& a : art) {
        const bool ownColours = a.type == SnowmanDecorationType::Hat || a.type == SnowmanDecorationType::Scarf;
        auto* sr = WorldPicture(nullptr, a.name, kArt + a.name + (ownColours ? n : ""), a.height, a.place,
                                SnowmanDecoration::kInBoxOrder);
        if (sr->sprite) {
            auto* box = sr->gameObject()->AddComponent<BoxCollider2D>();
            box->SetSize({sr->sprite->WorldWidth(), sr->sprite->WorldHeight()});
        }
        auto* d = sr->gameObject()->AddComponent<SnowmanDecoration>();
        d->decorationType = a.type;
        d->pickupSound = pickup;
        d->dropSound = drop;
        if (a.type == SnowmanDecorationType::Button)
            d->itemSprites = {Picture(kArt + "Buttons", a.height), Picture(kArt + "ButtonsRed", a.height)};
        for (Vector2 p : a.pivots) {
            auto* pivot = GameObject::Create("Pivot");
            pivot->transform()->SetParent(sr->transform(), false);
            pivot->transform()->SetLocalPosition({p.x, p.y, 0});
            d->pivots.emplace_back(pivot->transform());
        }
        out.emplace_back(d);
    }
    return out;
}

ParticleSystem* Sparkles(const char* name, Vector3 at, bool burst) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->texture = Resources::LoadTexture(kArt + "Sparkle", 0, 32);
    if (burst) {
        ps->loop = false;
        ps->duration = 2.0f;
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, 70}, {0.4f, 50}};
        ps->startSpeed = {3.0f, 6.5f};
        ps->startLifetime = {1.6f, 2.6f};
        ps->startSize = {0.15f, 0.32f};
        ps->startColor = {Hex("#FFD23F"), Hex("#FF6B6B")};
        ps->gravity = {0, -4.0f, 0};
        ps->spreadAngle = 120;
    } else {
        ps->rateOverTime = 14;
        ps->startSpeed = {0.5f, 1.3f};
        ps->startLifetime = {0.8f, 1.4f};
        ps->startSize = {0.1f, 0.24f};
        ps->startColor = {Hex("#FFD23F"), Hex("#FFF7E6")};
        ps->spreadAngle = 100;
    }
    ps->endTint = Color(1, 1, 1, 0);
    ps->sortingOrder = burst ? 40 : 15;
    return ps;
}

ChristmasBox* GiftBox(const std::shared_ptr<AudioClip>& bounce) {
    auto* sr = WorldPicture(nullptr, "ChristmasBox", kArt + "Box", 1.6f, kBoxAt, 14);
    auto* collider = sr->gameObject()->AddComponent<BoxCollider2D>();
    collider->SetSize({1.6f, 1.6f});
    auto* box = sr->gameObject()->AddComponent<ChristmasBox>();
    box->bounceSound = bounce;
    box->boxGlow = Ref<ParticleSystem>(Sparkles("BoxGlow", {kBoxAt.x, kBoxAt.y + 0.5f, -0.5f}, false));
    return box;
}

std::shared_ptr<AnimatorController> HelpController() {
    using K3 = Keyframe<Vector3>;
    const Vector3 a{SnowBall::kPathLeft + 0.3f, kPathY + 0.2f, -2}, b{SnowBall::kPathLeft + 3.0f, kPathY + 0.2f, -2};
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->SetLoop(true).AddScale("", {K3{0, {0, 0, 1}}, K3{1, {0, 0, 1}}});
    auto show = std::make_shared<AnimationClip>("Show");
    show->SetLoop(true)
        .AddPosition("", {K3{0, a}, K3{0.3f, a}, K3{1.3f, b}, K3{1.6f, b}, K3{1.8f, a}})
        .AddScale("", {K3{0, {1, 1, 1}}, K3{0.3f, {0.9f, 0.9f, 1}}, K3{1.3f, {0.9f, 0.9f, 1}}, K3{1.6f, {1, 1, 1}}});
    auto c = std::make_shared<AnimatorController>("Help");
    c->AddBool("Show");
    c->AddState("Hidden", hidden);
    c->AddState("Show", show);
    c->AddTransition("Hidden", "Show").When(AnimatorCondition::IsTrue("Show"));
    c->AddTransition("Show", "Hidden").When(AnimatorCondition::IsFalse("Show"));
    return c;
}

GameObject* ScreenButton(Transform* canvas, const std::string& name, const std::string& asset, Vector2 anchor,
                         Vector2 offset, float diameter, std::function<void()> onClick) {
    auto* button = kit::PictureButton(canvas, name, asset, {0, 0}, diameter, std::move(onClick));
    kit::Pin(static_cast<ui::RectTransform*>(button->transform()), anchor, offset);
    return button->gameObject();
}

}  // namespace

void BuildSnowmanGame(Scene&) {
    GameObject* cameraObject = kit::MainCamera(Hex("#BDE6FA"));
    auto* camera = cameraObject->GetComponent<Camera>();
    if (Screen::height > 0 && Screen::width > 0)
        camera->orthographicSize = std::max(5.0f, kViewHalfWidth * Screen::height / static_cast<float>(Screen::width));
    Backdrop();
    RollingPath();
    Transform* track = SnowTrack();

    // The box comes before its decorations: they move into it when they wake.
    auto pickup = Sound("Pickup"), drop = Sound("Drop");
    ChristmasBox* box = GiftBox(Sound("Bounce"));
    box->list_1 = Decorations(0, pickup, drop);
    box->list_2 = Decorations(1, pickup, drop);
    box->list_3 = Decorations(2, pickup, drop);

    auto* manager = GameObject::Create("ChristmasGameManager")->AddComponent<ChristmasGameManager>();
    const Vector3 spawn{SnowBall::kPathLeft, kPathY, 0};
    auto* spawnPoint = GameObject::Create("SnowballSpawn");
    spawnPoint->transform()->SetPosition(spawn);
    manager->snowballSpawnPosition = spawnPoint->transform();
    manager->snowballPrefab = SnowballPrefab(spawn);
    for (Vector3 at : {Vector3{6.4f, -1.9f, 0}, Vector3{8.0f, -1.9f, 0}}) {
        auto* area = GameObject::Create("StageArea");
        area->transform()->SetPosition(at);
        manager->stageAreas.emplace_back(area->transform());
    }
    for (Vector3 at : {Vector3{kSnowmanX, -3.4f, 0}, Vector3{kSnowmanX, -1.9f, 0}, Vector3{kSnowmanX, -0.55f, 0}}) {
        auto* place = GameObject::Create("SnowmanPosition");
        place->transform()->SetPosition(at);
        manager->snowmanPositions.emplace_back(place->transform());
    }
    manager->snowMask = track;
    manager->moveSnowBallSound = Sound("MoveBall");
    manager->winSound = Sound("Win");
    manager->winEffect = Ref<ParticleSystem>(Sparkles("WinEffect", {kSnowmanX, 2.0f, -3}, true));

    CastOptions tullo;
    tullo.position = {-7.4f, -1.9f, 0};
    tullo.height = 2.6f;
    tullo.sortingOrder = 20;
    manager->tullo = Ref<TumsarCharacter>(Cast::BuildTumsar("Tullo", tullo));
    CastOptions gukko;
    gukko.position = {21.5f, -1.5f, 0};
    gukko.height = 2.3f;
    gukko.sortingOrder = 30;
    gukko.faceRight = false;
    manager->gukko = Ref<TumsarCharacter>(Cast::BuildTumsar("Gukko", gukko));

    auto* hand = WorldPicture(nullptr, "HelpHand", "home/HelpHand", 1.1f, {SnowBall::kPathLeft, kPathY, -2}, 50);
    auto* helpAnimator = hand->gameObject()->AddComponent<Animator>();
    helpAnimator->SetController(HelpController());
    manager->_helpAnimator = Ref<Animator>(helpAnimator);

    Transform* canvas = kit::ScreenCanvas()->transform();
    Ref<ChristmasGameManager> ref(manager);
    auto done = [ref] {
        if (ref) ref->OnSnowBallDone();
    };
    auto reload = [ref] {
        if (ref) ref->ReloadGame();
    };
    manager->doneButton = ScreenButton(canvas, "DoneButton", kArt + "Done", {1, 0}, {-140, 140}, 180, done);
    manager->middleDoneButton = ScreenButton(canvas, "MiddleDoneButton", kArt + "Done", {0.5f, 0.5f}, {0, 0}, 240, done);
    manager->replayButtonTop = ScreenButton(canvas, "ReplayButton", "home/Reload", {1, 1}, {-110, -110}, 120, reload);
    manager->replayButtonBottom = ScreenButton(canvas, "ReplayButtonBottom", "home/Reload", {1, 0.5f}, {-160, 0}, 200, reload);

    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
