// The train game: a town along a track that runs through a tunnel and round again. The child
// drives with the lever in the corner, stops at the stop signs before broken track, mends it
// with pieces from the shelf, and gives the station's passengers a ride to where they wish to go.
// World units: the camera shows 10 units of height (108 px a unit on a 1080-px-high screen);
// the rails' top is at kRailY all the way.
#include <memory>
#include <string>
#include <vector>

#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "app/games/train/CameraFollower.h"
#include "app/games/train/DestinationBuilding.h"
#include "app/games/train/HelpSign.h"
#include "app/games/train/Locomotive.h"
#include "app/games/train/LocomotiveControl.h"
#include "app/games/train/MousePointer.h"
#include "app/games/train/RailButton.h"
#include "app/games/train/RailPiece.h"
#include "app/games/train/RepairTrigger.h"
#include "app/games/train/SnapPoint.h"
#include "app/games/train/StopSign.h"
#include "app/games/train/TrainCart.h"
#include "app/games/train/TrainGameLayout.h"
#include "app/games/train/TrainManager.h"
#include "app/games/train/TrainPassenger.h"
#include "app/games/train/TrainWorld.h"
#include "app/games/train/TunnelLoop.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/tracking/GameTracking.h"
#include "app/shell/BackButton.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;
namespace layout = app::train::layout;

namespace app {

namespace {

constexpr float kPixelsPerUnit = 108.0f;  // at a 1080-px-high screen

// A picture `heightUnits` tall in the world, rasterised for the screen, with the given pivot.
std::shared_ptr<Sprite> WorldSprite(const std::string& asset, float heightUnits, SpritePivot pivot) {
    const int px = std::max(8, static_cast<int>(heightUnits * kPixelsPerUnit * Resources::SvgScale()));
    auto texture = Resources::LoadTexture(asset, 0, px);
    if (!texture) return nullptr;
    return Sprite::Create(texture, {}, pivot, static_cast<float>(texture->height()) / heightUnits);
}

constexpr SpritePivot kBottom{0.5f, 0.0f};
constexpr SpritePivot kTop{0.5f, 1.0f};
constexpr SpritePivot kCentre{0.5f, 0.5f};

SpriteRenderer* Picture(GameObject* go, const std::string& asset, float heightUnits, SpritePivot pivot, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = WorldSprite(asset, heightUnits, pivot);
    sr->sortingOrder = order;
    return sr;
}

GameObject* Thing(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    if (parent) {
        go->transform()->SetLocalPosition(at);
    } else {
        go->transform()->SetPosition(at);
    }
    return go;
}

BoxCollider2D* Box(GameObject* go, Vector2 size, Vector2 offset, int layer, bool trigger) {
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
    return box;
}

Rigidbody2D* KinematicBody(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    return rb;
}

AudioSource* EffectSource(GameObject* go) {
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);  // the engine's chuffing waits for the train to move
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    return source;
}

std::shared_ptr<AudioClip> Sound(const std::string& name) { return SoundLoader::LoadSound("train/Sounds/" + name); }

// A piece of track `length` long whose rails' top is at its origin, joints "Left" and "Right"
// at its ends.
GameObject* RailPieceObject(const std::string& name, const std::string& asset, float length, Vector3 at,
                            bool fixed) {
    auto* go = Thing(name, at);
    Picture(go, asset, length * 60.0f / 216.0f, kTop, RailPiece::kTrackSortingOrder);
    Box(go, {length, layout::kRailThickness}, {0, -layout::kRailThickness / 2}, train::kRailLayer, false);
    if (!fixed) KinematicBody(go);  // a loose piece moves, and the gaps' triggers notice it
    Thing("Left", {-length / 2, 0, 0}, go->transform())->AddComponent<SnapPoint>();
    Thing("Right", {length / 2, 0, 0}, go->transform())->AddComponent<SnapPoint>();
    auto* piece = go->AddComponent<RailPiece>();
    piece->isStatic = fixed;
    return go;
}

void Track() {
    int index = 0;
    for (float x = layout::kTrackStart; x < layout::kTrackEnd; x += layout::kTrackPiece) {
        const float centre = x + layout::kTrackPiece / 2;
        if (layout::InGap(centre)) continue;
        RailPieceObject("Track " + std::to_string(index++), "train/Track", layout::kTrackPiece,
                        {centre, layout::kRailY, 0}, true);
    }
    for (float x = layout::kTrackStart - 2; x < layout::kTrackEnd + 2; x += 4)
        Picture(Thing("Ground", {x + 2, layout::kRailY - 0.35f, 1}), "train/Ground", 3.52f, kTop, -4);
    for (const auto& gap : layout::kGaps)
        Picture(Thing("GapPit", {gap.centre, layout::kRailY - 0.25f, 0.5f}), "train/GapPit", 0.65f, kCentre, -3)
            ->transform()
            ->SetLocalScale({gap.length / 2, 1, 1});
}

void Scenery() {
    for (float x = layout::kTrackStart; x < layout::kTrackEnd; x += 16)
        Picture(Thing("Hills", {x + 8, layout::kRailY + 0.2f, 3}), "Shell/Hills", 2.2f, kBottom, -7);
    for (float x = layout::kTrackStart; x < layout::kTrackEnd; x += 9)
        Picture(Thing("Cloud", {x + 3, 3.4f + (static_cast<int>(x) % 3) * 0.3f, 4}), "Shell/Cloud", 1.1f, kCentre, -8);
    Picture(Thing("Station", {layout::kStationX, layout::kRailY + 0.25f, 2}), "train/Station", 2.9f, kBottom, -5);
    // The tunnel's two mouths: the train goes into the right one and comes out of the left one.
    Picture(Thing("Tunnel", {layout::kTunnelX, layout::kRailY - 0.35f, -1}), "train/Tunnel", 4.0f, kBottom, 10);
    Picture(Thing("TunnelExit", {layout::kTunnelExitX, layout::kRailY - 0.35f, -1}), "train/Tunnel", 4.0f, kBottom, 10);
    auto* loop = Thing("TunnelLoop", {layout::kTunnelX + 0.5f, layout::kRailY + 1.2f, 0});
    Box(loop, {1, 3}, {}, train::kZoneLayer, true);
    loop->AddComponent<TunnelLoop>()->loopPosition = {layout::kLoopX, layout::kRailY, 0};
}

void Buildings() {
    for (const auto& b : layout::kBuildings) {
        const std::string name = DestinationName(b.type);
        Picture(Thing(name, {b.x, layout::kRailY + 0.3f, 2}), "train/Building" + name, 4.5f, kBottom, -5);
        auto* zone = Thing(name + "Stop", {b.x, layout::kRailY + 1.2f, 0});
        Box(zone, {3, 3}, {}, train::kZoneLayer, true);
        zone->AddComponent<DestinationBuilding>()->type = b.type;
    }
}

struct Train {
    Locomotive* locomotive = nullptr;
    std::vector<Ref<TrainCart>> carts;
};

Train MakeTrain(LocomotiveControl* throttle) {
    Train train;
    auto* go = Thing("Locomotive", {layout::kTrainStartX, layout::kRailY, 0});
    Picture(go, "train/Locomotive", 2.2f, kBottom, 5)->flipX = true;  // the chimney leads
    Box(go, {2.6f, 2.0f}, {0, 1.1f}, train::kTrainLayer, false);
    KinematicBody(go);
    auto* smoke = Thing("Smoke", {0.84f, 2.0f, 0}, go->transform())->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    smoke->rateOverTime = 7;
    smoke->startLifetime = {1.2f, 1.8f};
    smoke->startSpeed = {0.5f, 0.9f};
    smoke->startSize = {0.3f, 0.55f};
    smoke->direction = {-0.3f, 1, 0};
    smoke->spreadAngle = 40;
    smoke->endTint = {1, 1, 1, 0};
    smoke->simulationSpace = ParticleSimulationSpace::World;
    smoke->texture = Resources::LoadTexture("train/Puff", 0, 64);
    smoke->sortingOrder = 7;
    auto* loco = go->AddComponent<Locomotive>();
    loco->smokeParticles = Ref<ParticleSystem>(smoke);
    loco->stopSound = Sound("Stop");
    loco->throttle = Ref<LocomotiveControl>(throttle);
    auto* engineSound = EffectSource(go);
    engineSound->SetClip(Sound("Engine"));
    engineSound->SetVolume(0.7f);
    engineSound->SetLoop(true);
    loco->engineSound = Ref<AudioSource>(engineSound);
    loco->effectSound = Ref<AudioSource>(EffectSource(go));
    train.locomotive = loco;
    for (int i = 0; i < layout::kCartCount; ++i) {
        auto* cartGo = Thing("Cart" + std::to_string(i), {layout::CartLocalX(i), 0, 0}, go->transform());
        Picture(cartGo, "train/Cart", 1.0f, kBottom, 5);
        auto* cart = cartGo->AddComponent<TrainCart>();
        for (int s = 0; s < 2; ++s)
            cart->cartSlots.emplace_back(
                Thing("Seat" + std::to_string(s), {s == 0 ? -0.5f : 0.5f, 0.45f, 0}, cartGo->transform())->transform());
        train.carts.emplace_back(cart);
    }
    return train;
}

std::shared_ptr<const AnimatorController> PassengerController(const std::string& picture) {
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->AddSprite("", {{0, WorldSprite(picture, 1.1f, kBottom)}});
    idle->AddScale("", {{0, Vector3::one()}});
    auto happy = std::make_shared<AnimationClip>("Happy");
    happy->SetLoop(true);
    happy->AddSprite("", {{0, WorldSprite(picture + "Happy", 1.1f, kBottom)}});
    happy->AddScale("", {{0, Vector3::one()}, {0.25f, {1.12f, 1.12f, 1}}, {0.5f, Vector3::one()}});
    auto c = std::make_shared<AnimatorController>("Passenger");
    c->AddBool("happy");
    c->AddState("Idle", idle);
    c->AddState("Happy", happy);
    c->AddTransition("Idle", "Happy").When(AnimatorCondition::IsTrue("happy"));
    c->AddTransition("Happy", "Idle").When(AnimatorCondition::IsFalse("happy"));
    return c;
}

void Passengers(const Train& train) {
    static const char* kBubbleFor[] = {"Icecream", "Office", "Library", "AmusementPark"};  // wish order
    const auto pickUp = Sound("PickUp"), drop = Sound("Drop"), wish = Sound("Wish"), happy = Sound("Happy");
    for (int i = 0; i < layout::kPassengerCount; ++i) {
        const std::string colour = layout::kPassengerColours[i];
        auto* go = Thing("Passenger" + colour, {layout::PassengerStartX(i), layout::kRailY - layout::kPassengerDepth, -0.5f});
        Picture(go, "train/Passenger" + colour, 1.1f, kBottom, TrainPassenger::kStandingSortingOrder);
        Box(go, {0.9f, 1.1f}, {0, 0.55f}, train::kPassengerLayer, false);
        KinematicBody(go);
        go->AddComponent<Animator>(PassengerController("train/Passenger" + colour));
        auto* p = go->AddComponent<TrainPassenger>();
        for (int b = 0; b < 4; ++b) {
            auto* bubble = Thing(std::string("Bubble") + kBubbleFor[b], {0.75f, 1.35f, -0.1f}, go->transform());
            Picture(bubble, "train/Bubble", 1.1f, {0.1f, 0.0f}, 8);
            Picture(Thing("Icon", {0.48f, 0.62f, -0.1f}, bubble->transform()),
                    std::string("train/Building") + kBubbleFor[b], 0.7f, kCentre, 9);
            p->dialogs.emplace_back(bubble->transform());
        }
        auto* win = Thing("WinEffect", {0, 0.6f, -0.2f}, go->transform())->AddComponent<ParticleSystem>();
        win->playOnAwake = false;
        win->rateOverTime = 0;
        win->loop = false;
        win->startLifetime = {0.6f, 1.0f};
        win->startSpeed = {1.5f, 3.0f};
        win->startSize = {0.2f, 0.35f};
        win->gravity = {0, -3, 0};
        win->startColor = {kit::palette::sun, Color::white()};
        win->endTint = {1, 1, 1, 0};
        win->simulationSpace = ParticleSimulationSpace::World;
        win->texture = Resources::LoadTexture("Logo/Star", 0, 48);
        win->sortingOrder = 9;
        p->winEffect = Ref<ParticleSystem>(win);
        p->frequency = 8.0f + static_cast<float>(i);
        p->magnitude = 0.06f;
        p->pickUpSound = pickUp;
        p->dropSound = drop;
        p->showDialogSound = wish;
        p->happySound = happy;
        auto* source = EffectSource(go);
        p->audioSource = Ref<AudioSource>(source);
        p->carts = train.carts;
        p->locomotive = Ref<Locomotive>(train.locomotive);
    }
}

GameObject* MakeRailPiece(const layout::RailKind& kind) {
    auto* go = RailPieceObject(kind.name, kind.asset, kind.length, {0, 0, -0.2f}, false);
    return go;
}

void StopSigns() {
    std::vector<RepairTrigger*> gaps;
    for (size_t g = 0; g < std::size(layout::kGaps); ++g) {
        const auto& gap = layout::kGaps[g];
        auto* go = Thing("Gap" + std::to_string(g + 1), {gap.centre, layout::kRailY - layout::kRailThickness / 2, 0});
        Box(go, {gap.length - 0.1f, layout::kRailThickness - 0.1f}, {}, train::kZoneLayer, true);
        gaps.push_back(go->AddComponent<RepairTrigger>());
    }
    for (size_t g = 0; g < std::size(layout::kGaps); ++g) {
        const auto& gap = layout::kGaps[g];
        auto* signGo = Thing("StopSign" + std::to_string(g + 1), {gap.signX, layout::kRailY + 1.2f, 0});
        Box(signGo, {0.6f, 3}, {}, train::kZoneLayer, true);
        Picture(Thing("Board", {0.5f, -1.1f, -0.3f}, signGo->transform()), "train/StopSign", 2.2f, kBottom, 6);
        auto* help = Thing("HelpSign" + std::to_string(g + 1), {gap.centre, layout::kRailY + 1.4f, -0.4f});
        Picture(help, "home/HelpHand", 1.0f, kCentre, 9);
        auto* helpSign = help->AddComponent<HelpSign>();
        auto* sign = signGo->AddComponent<StopSign>();
        sign->repairTrigger.emplace_back(gaps[g]);
        sign->shelfButtonToShow = layout::kRailKinds[gap.railKind].buttonName;
        sign->_attachedHelpSign = Ref<HelpSign>(helpSign);
        sign->objectsToHideWhenComplete.emplace_back(signGo);
    }
}

std::shared_ptr<const AnimatorController> ShelfController() {
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->AddScale("", {{0, Vector3::zero()}});
    auto shown = std::make_shared<AnimationClip>("Shown");
    shown->AddScale("", {{0, Vector3::zero()}, {0.2f, {1.08f, 1.08f, 1}}, {0.3f, Vector3::one()}});
    auto hiding = std::make_shared<AnimationClip>("Hiding");
    hiding->AddScale("", {{0, Vector3::one()}, {0.2f, Vector3::zero()}});
    auto c = std::make_shared<AnimatorController>("Shelf");
    c->AddBool("show");
    c->AddState("Hidden", hidden);
    c->AddState("Shown", shown);
    c->AddState("Hiding", hiding);
    c->AddTransition("Hidden", "Shown").When(AnimatorCondition::IsTrue("show"));
    c->AddTransition("Hiding", "Shown").When(AnimatorCondition::IsTrue("show"));
    c->AddTransition("Shown", "Hiding").When(AnimatorCondition::IsFalse("show"));
    return c;
}

void Shelf(Transform* canvas, TrainManager* manager) {
    auto* shelf = kit::Picture(canvas, "Shelf", "train/Shelf", {0, 0}, {640, 240});
    kit::Pin(static_cast<RectTransform*>(shelf->transform()), {0.5f, 1}, {0, -150});
    shelf->transform()->SetLocalScale(Vector3::zero());
    manager->shelfAnimator = Ref<Animator>(shelf->gameObject()->AddComponent<Animator>(ShelfController()));
    for (size_t k = 0; k < std::size(layout::kRailKinds); ++k) {
        const auto& kind = layout::kRailKinds[k];
        auto* button = kit::Picture(shelf->transform(), kind.buttonName, kind.buttonAsset, {0, 10}, {200, 200});
        button->raycastTarget = true;
        auto* rail = button->gameObject()->AddComponent<RailButton>();
        rail->index = static_cast<int>(k);
        rail->manager = Ref<TrainManager>(manager);
        button->gameObject()->SetActive(false);
        manager->railButtons.emplace_back(button->gameObject());
        manager->railPrefabs.push_back([kind](Transform*) { return MakeRailPiece(kind); });
    }
}

LocomotiveControl* Lever(Transform* canvas) {
    auto* slot = kit::Picture(canvas, "Throttle", "train/LeverSlot", {0, 0}, {layout::kLeverSlotSize.x, layout::kLeverSlotSize.y});
    slot->raycastTarget = true;
    kit::Pin(static_cast<RectTransform*>(slot->transform()), {1, 0}, layout::kLeverOffset);
    auto* handle = kit::Picture(slot->transform(), "LeverHandle", "train/LeverHandle", {0, 0}, {100, 100});
    auto* control = slot->gameObject()->AddComponent<LocomotiveControl>();
    control->controlHandle = Ref<RectTransform>(static_cast<RectTransform*>(handle->transform()));
    return control;
}

}  // namespace

void BuildTrainGame(Scene& scene) {
    Debug::Log("Train game: " + scene.name());
    GameObject* cameraGo = kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();

    auto* managerGo = GameObject::Create("TrainManager");
    auto* manager = managerGo->AddComponent<TrainManager>();
    manager->snapSound = Sound("Snap");
    manager->audioSource = Ref<AudioSource>(EffectSource(managerGo));
    LocomotiveControl* throttle = Lever(canvas);
    Shelf(canvas, manager);

    Scenery();
    Buildings();
    Track();
    StopSigns();
    Train train = MakeTrain(throttle);
    Passengers(train);
    manager->locomotive = Ref<Locomotive>(train.locomotive);

    auto* follower = cameraGo->AddComponent<CameraFollower>();
    follower->cameraTarget = Ref<Transform>(train.locomotive->transform());
    follower->offset = layout::kCameraOffset;
    follower->speed = 2.0f;
    follower->JumpToTarget();
    auto* pointer = GameObject::Create("MousePointer")->AddComponent<MousePointer>();
    pointer->cameraTransform = Ref<Transform>(cameraGo->transform());
    pointer->cameraTarget = Ref<Transform>(pointer->transform());

    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    // Game scenes report the time spent in them.
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
