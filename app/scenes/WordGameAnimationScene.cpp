// "Ordlek_AnimScene": the sentence of the word-picture menu acted out. Every character of the
// index table stands at the origin (one shown), each with its face, the objects it can hold
// (placed for the chosen verb: food at the mouth, a thing to hug in front, a vehicle beneath)
// and an animator with one clip per verb and object, whose key frames call the scene's
// operations and set the verdict. Riding scenery with passing trees, hugging scenery with
// hearts; the end screen's faces stand at x = 230. On the canvas the sentence, the replay-
// sound, sound and back buttons, and the replay panel.
#include <string>
#include <vector>

#include "app/audio/SoundLoader.h"
#include "app/cast/Cast.h"
#include "app/cast/FaceController.h"
#include "app/games/wordgame/BildLekAnimationManager.h"
#include "app/games/wordgame/BildLekCamera.h"
#include "app/games/wordgame/BildLekClipEvents.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekObjectSwitcher.h"
#include "app/games/wordgame/BildLekZoomHandler.h"
#include "app/games/wordgame/CharacterAnimation.h"
#include "app/games/wordgame/OrdBildFaceAnim.h"
#include "app/games/wordgame/OrdbildSoundPlayer.h"
#include "app/games/wordgame/WordGameOffer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/WordGameSceneKit.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {

using K3 = Keyframe<Vector3>;
using K1 = Keyframe<float>;
const std::string kArt = "games/wordgame/";

// The held object's child name: the switcher's name where it has one.
std::string HeldName(BildLekObjects o) {
    const std::string s = BildLekObjectSwitcher::SwitchName(static_cast<int>(o));
    return s.empty() ? wordgame::ObjectName(o) : s;
}

std::shared_ptr<AnimationClip> EatClip(BildLekObjects o) {
    const std::string held = HeldName(o);
    auto clip = std::make_shared<AnimationClip>(std::string("Eat_") + wordgame::ObjectName(o));
    clip->AddEvent(0.2f, "ZoomIn").AddEvent(0.5f, "EnableObject");
    clip->AddPosition("", {K3{0, {0, 0, 0}}, K3{0.9f, {0, 0.3f, 0}}, K3{1.1f, {0, 0, 0}}});
    if (o == BildLekObjects::Shovel) {
        clip->AddEvent(1.2f, "Bite").AddEvent(1.5f, "PlaySoundEffect", 0).AddEvent(1.7f, "SetWrong");
        clip->AddEvent(1.9f, "PlayLossWinEffect").AddEvent(2.6f, "DisableObject");
        clip->AddRotation("", {K1{1.5f, 0}, K1{1.7f, 8}, K1{1.9f, -8}, K1{2.1f, 0}});
    } else {
        clip->AddEvent(1.2f, "Bite").AddEvent(1.9f, "Bite").AddEvent(2.6f, "Bite");
        clip->AddScale(held, {K3{1.15f, {1, 1, 1}}, K3{1.25f, {0.7f, 0.7f, 1}}, K3{1.95f, {0.4f, 0.4f, 1}},
                              K3{2.65f, {0.1f, 0.1f, 1}}});
        clip->AddEvent(3.0f, "DisableObject").AddEvent(3.1f, "SetRight").AddEvent(3.2f, "PlayWinEffect");
        clip->AddEvent(3.3f, "Cheer");
    }
    clip->AddEvent(3.5f, "CleanMouth").AddEvent(3.6f, "ZoomOut").AddEvent(5.4f, "PlayFaceAnim");
    return clip;
}

std::shared_ptr<AnimationClip> RideClip(BildLekObjects o) {
    auto clip = std::make_shared<AnimationClip>(wordgame::ObjectName(o));
    clip->AddEvent(0.1f, "SetObject", static_cast<int>(o)).AddEvent(0.2f, "EnableObject");
    if (wordgame::IsWrongPair(BildLekVerbs::Ride, o)) {
        clip->AddRotation("", {K1{0.8f, 0}, K1{1.1f, 10}, K1{1.4f, -10}, K1{1.7f, 10}, K1{2.0f, 0}});
        clip->AddEvent(1.5f, "PlaySoundEffect", 0).AddEvent(2.0f, "SetWrong").AddEvent(2.2f, "PlayLossWinEffect");
        clip->AddEvent(4.5f, "PlayFaceAnim");
    } else {
        clip->AddPosition("", {K3{0.4f, {0, 0, 0}}, K3{5.0f, {26, 0, 0}}});
        clip->AddEvent(1.5f, "Wave").AddEvent(3.0f, "SetRight").AddEvent(3.2f, "PlayWinEffect");
        clip->AddEvent(5.4f, "PlayFaceAnim");
    }
    return clip;
}

std::shared_ptr<AnimationClip> HugClip(BildLekObjects o) {
    auto clip = std::make_shared<AnimationClip>(std::string("Hug_") + wordgame::ObjectName(o));
    clip->AddEvent(0.2f, "ZoomIn").AddEvent(0.6f, "EnableObject");
    clip->AddScale("", {K3{1.0f, {1, 1, 1}}, K3{1.4f, {1.12f, 0.9f, 1}}, K3{2.2f, {1.12f, 0.9f, 1}}, K3{2.6f, {1, 1, 1}}});
    if (wordgame::IsWrongPair(BildLekVerbs::Hug, o)) {
        clip->AddEvent(1.6f, "PlaySoundEffect", 1).AddEvent(1.8f, "SetWrong").AddEvent(2.0f, "PlayLossWinEffect");
    } else {
        clip->AddEvent(1.4f, "Cheer").AddEvent(2.4f, "SetRight").AddEvent(2.5f, "PlayWinEffect");
    }
    clip->AddEvent(3.0f, "DisableObject").AddEvent(3.2f, "ZoomOut").AddEvent(5.0f, "PlayFaceAnim");
    return clip;
}

// One clip per object for the chosen verb, each on its trigger from any state.
std::shared_ptr<AnimatorController> ActingController(BildLekVerbs verb) {
    auto c = std::make_shared<AnimatorController>("WordGameActing");
    c->AddState("Idle", std::make_shared<AnimationClip>("Idle"));
    for (int i = 0; i < kBildLekObjectCount; ++i) {
        const auto o = static_cast<BildLekObjects>(i);
        std::shared_ptr<AnimationClip> clip = verb == BildLekVerbs::Ride  ? RideClip(o)
                                              : verb == BildLekVerbs::Hug ? HugClip(o)
                                                                          : EatClip(o);
        const std::string trigger = clip->name();
        c->AddTrigger(trigger);
        c->AddState(trigger, clip);
        c->AddAnyStateTransition(trigger).When(AnimatorCondition::Trigger(trigger));
    }
    return c;
}

std::shared_ptr<AnimatorController> FaceMoodController() {
    auto happy = std::make_shared<AnimationClip>("Happy");
    happy->AddPosition("", {K3{0, {0, 0, 0}}, K3{0.3f, {0, 1.2f, 0}}, K3{0.6f, {0, 0, 0}}, K3{0.9f, {0, 0.8f, 0}},
                            K3{1.2f, {0, 0, 0}}});
    auto sad = std::make_shared<AnimationClip>("Sad");
    sad->AddScale("", {K3{0, {1, 1, 1}}, K3{0.6f, {1.05f, 0.9f, 1}}})
        .AddRotation("", {K1{0, 0}, K1{0.6f, -6}});
    auto c = std::make_shared<AnimatorController>("WordGameFace");
    c->AddTrigger("Happy").AddTrigger("Sad");
    c->AddState("Idle", std::make_shared<AnimationClip>("Idle"));
    c->AddState("Happy", happy);
    c->AddState("Sad", sad);
    c->AddAnyStateTransition("Happy").When(AnimatorCondition::Trigger("Happy"));
    c->AddAnyStateTransition("Sad").When(AnimatorCondition::Trigger("Sad"));
    return c;
}

// Where a held object sits for the verb (character's height 6, its middle at y = -2).
Vector3 HeldPlace(BildLekVerbs verb) {
    switch (verb) {
        case BildLekVerbs::Ride: return {0, -4.6f, 0.1f};
        case BildLekVerbs::Hug: return {0.3f, -3.4f, -0.2f};
        default: return {1.6f, -3.2f, -0.2f};
    }
}
float HeldSize(BildLekVerbs verb) { return verb == BildLekVerbs::Ride ? 5.0f : verb == BildLekVerbs::Hug ? 3.4f : 2.2f; }

// The index table's characters: 0 Pimmi, 1 Vivvi, 2 Nanna, 3 Fimma, 4 Tullo, 5 Gukko,
// 6 Pimmi riding, 7 Vivvi riding, 8 Flakko, 9 Moppi.
constexpr const char* kActors[] = {"Pimmi", "Vivvi", "Nanna", "Fimma", "Tullo", "Gukko", "Pimmi", "Vivvi", "Flakko", "Moppi"};

GameObject* Actor(const std::string& name, bool riding, BildLekVerbs verb,
                  const std::shared_ptr<AnimatorController>& controller,
                  const std::vector<std::shared_ptr<AudioClip>>& effects) {
    auto* holder = GameObject::Create(name);
    CastOptions o;
    o.position = {0, riding ? -0.8f : -2.0f, 0};
    o.height = 6.0f;
    o.parent = holder->transform();
    o.sortingOrder = 10;
    FaceController* face = Cast::BuildFace(name, o);
    auto* switcher = holder->AddComponent<BildLekObjectSwitcher>();
    for (int i = 0; i < kBildLekObjectCount; ++i) {
        const auto obj = static_cast<BildLekObjects>(i);
        auto* sr = wordkit::WorldPicture(holder->transform(), HeldName(obj), kArt + "Objects/" + wordgame::ObjectName(obj),
                                         HeldSize(verb), HeldPlace(verb), verb == BildLekVerbs::Ride ? 5 : 20);
        sr->gameObject()->AddComponent<BildlekObject>()->objectType = obj;
        switcher->objects.emplace_back(sr->gameObject());
    }
    auto* animator = holder->AddComponent<Animator>();
    animator->SetController(controller);
    holder->AddComponent<BildLekZoomHandler>()->soundEffects = effects;
    holder->AddComponent<BildLekClipEvents>()->face = Ref<FaceController>(face);
    return holder;
}

void Scenery(CharacterAnimation* scene) {
    auto* hills = wordkit::WorldPicture(nullptr, "Hills", "Shell/Hills", 6.0f, {13, -6.0f, 19}, -90);
    hills->transform()->SetLocalScale({3.0f, 1, 1});
    auto* ground = wordkit::WorldPicture(nullptr, "Ground", "Shell/Hills", 6.0f, {13, -7.6f, 19.5f}, -91);
    ground->transform()->SetLocalScale({3.0f, 1, 1});

    // Riding: trees that pass by, stopped for a ride that goes nowhere.
    auto* ride = GameObject::Create("RideScenery");
    auto* trees = GameObject::Create("Trees", ride->transform());
    for (int i = 0; i < 12; ++i)
        wordkit::WorldPicture(trees->transform(), "Tree", kArt + "UI/Tree", 6.0f, {-16.0f + 7.0f * static_cast<float>(i), -1.0f, 15}, -60);
    auto moving = std::make_shared<AnimationClip>("Moving");
    moving->SetLoop(true).AddPosition("Trees", {K3{0, {0, 0, 0}}, K3{3.0f, {-14, 0, 0}}});
    auto stopped = std::make_shared<AnimationClip>("Stopped");
    stopped->AddPosition("Trees", {K3{0, {0, 0, 0}}});
    auto rc = std::make_shared<AnimatorController>("RideScenery");
    rc->AddBool("isStopped");
    rc->AddState("Moving", moving);
    rc->AddState("Stopped", stopped);
    rc->AddTransition("Moving", "Stopped").When(AnimatorCondition::IsTrue("isStopped"));
    ride->AddComponent<Animator>()->SetController(rc);
    ride->SetActive(false);

    auto* rocks = GameObject::Create("RocksMoving");
    for (int i = 0; i < 6; ++i)
        wordkit::WorldPicture(rocks->transform(), "Rock", kArt + "UI/Rock", 0.9f, {-10.0f + 4.0f * static_cast<float>(i), -7.0f, 5}, 30);
    auto roll = std::make_shared<AnimationClip>("Roll");
    roll->SetLoop(true).AddPosition("", {K3{0, {0, 0, 0}}, K3{1.0f, {-4.0f, 0, 0}}});
    auto rockc = std::make_shared<AnimatorController>("Rocks");
    rockc->AddState("Roll", roll);
    rocks->AddComponent<Animator>()->SetController(rockc);
    rocks->SetActive(false);

    auto* hug = GameObject::Create("HugScenery");
    for (int i = 0; i < 5; ++i)
        wordkit::WorldPicture(hug->transform(), "Heart", kArt + "Verbs/Hug", 1.8f,
                              {-10.0f + 5.0f * static_cast<float>(i), 6.0f + 1.0f * static_cast<float>(i % 2), 15}, -60);
    hug->SetActive(false);

    scene->rideBackground = Ref<GameObject>(ride);
    scene->rocksMovingVFX = Ref<GameObject>(rocks);
    scene->hugBackground = Ref<GameObject>(hug);
}

// Flakes drifting down over the riding scenery.
GameObject* Snowfall() {
    auto* snow = GameObject::Create("Snowfall");
    for (int i = 0; i < 14; ++i) {
        wordkit::WorldPicture(snow->transform(), "Flake", kArt + "UI/Flake", 0.35f,
                              {-12.0f + 2.0f * static_cast<float>(i), 4.0f + 3.0f * static_cast<float>(i % 3), 4}, 40);
    }
    auto fall = std::make_shared<AnimationClip>("Fall");
    fall->SetLoop(true).AddPosition("", {K3{0, {0, 0, 0}}, K3{4.0f, {-3, -9, 0}}});
    auto c = std::make_shared<AnimatorController>("Snowfall");
    c->AddState("Fall", fall);
    snow->AddComponent<Animator>()->SetController(c);
    return snow;
}

}  // namespace

void BuildWordGameAnimation(Scene&) {
    const BildLekVerbs verb = BildLekData::verb;
    GameObject* cameraObject = kit::MainCamera();
    // Wide at the start, so that the clips' ZoomIn (size 8) comes closer.
    cameraObject->GetComponent<Camera>()->orthographicSize = 10.0f;
    auto* camera = cameraObject->AddComponent<BildLekCamera>();
    camera->offset = {0, -0.5f};
    camera->speed = 30.0f;

    auto* sceneObject = GameObject::Create("CharacterAnimation");
    auto* scene = sceneObject->AddComponent<CharacterAnimation>();
    Scenery(scene);

    std::vector<std::shared_ptr<AudioClip>> effects = {SoundLoader::LoadSound("games/monster/Sounds/Error"),
                                                       SoundLoader::LoadSound("games/monster/Sounds/Pop")};
    auto controller = ActingController(verb);
    for (size_t i = 0; i < std::size(kActors); ++i) {
        const bool riding = i == 6 || i == 7 || (verb == BildLekVerbs::Ride && i == 4);
        scene->tumsarna.emplace_back(Actor(kActors[i], riding, verb, controller, effects));
    }
    // The objects standing in the scene, one of each kind.
    for (int i = 0; i < kBildLekObjectCount; ++i) {
        const auto obj = static_cast<BildLekObjects>(i);
        auto* sr = wordkit::WorldPicture(nullptr, std::string("World ") + wordgame::ObjectName(obj),
                                         kArt + "Objects/" + wordgame::ObjectName(obj), 3.0f, {8.0f, -5.0f, 1}, 8);
        auto* marker = sr->gameObject()->AddComponent<BildlekObject>();
        marker->objectType = obj;
        scene->objectsWorld.emplace_back(marker);
    }
    // The sentences of the menu's offer for this scene's verbs.
    for (auto& offer : wordgame::kOffer) {
        if (offer.verb == BildLekVerbs::Paint) continue;
        for (auto c : offer.characters)
            for (auto o : offer.objects)
                if (auto clip = SoundLoader::LoadSound(kArt + "Speech/Phrases/" +
                                                       wordgame::PhraseClipName(wordgame::AnimSentence(c, offer.verb, o))))
                    scene->phrases.push_back(clip);
    }
    auto* sounds = GameObject::Create("OrdbildSoundPlayer")->AddComponent<OrdbildSoundPlayer>();
    sounds->winSounds = {SoundLoader::LoadSound("games/monster/Sounds/Win")};
    sounds->lossSounds = {SoundLoader::LoadSound("games/monster/Sounds/Error")};
    // Riding extras: snow falls while a character of the ride strip sleds.
    auto* extras = GameObject::Create("BildLekAnimationManager")->AddComponent<BildLekAnimationManager>();
    for (auto who : wordgame::kOffer[0].characters)
        extras->ridingAnimationsDatas.push_back({std::string(who), static_cast<int>(BildLekVerbs::Ride),
                                                 static_cast<int>(BildLekObjects::SnowSled), Snowfall});

    // The end screen: the eight faces at x = 230 before a cream wall.
    auto* faces = GameObject::Create("OrdBildFaceAnim");
    faces->AddComponent<AudioSource>();
    auto* faceAnim = faces->AddComponent<OrdBildFaceAnim>();
    auto* wall = wordkit::WorldPicture(nullptr, "AnimBackground", kArt + "UI/Wall", 20.0f, {230, -0.5f, 18}, -40);
    wall->transform()->SetLocalScale({2.2f, 1, 1});
    auto* hide = wordkit::WorldPicture(nullptr, "CharacterHideScreen", kArt + "UI/Shade", 20.0f, {230, -0.5f, -5}, 200);
    hide->transform()->SetLocalScale({2.2f, 1, 1});
    Color hc = hide->color;
    hc.a = 0;
    hide->color = hc;
    faceAnim->animBackground = Ref<SpriteRenderer>(wall);
    faceAnim->characterHideScreen = Ref<SpriteRenderer>(hide);
    auto moods = FaceMoodController();
    auto* faceRoot = GameObject::Create("Faces");
    faceRoot->transform()->SetPosition({230, -0.5f, 0});
    for (const char* name : Cast::kNames) {
        // The mood clips move the face about its own place under the faces' root.
        auto* holder = GameObject::Create(std::string("Face ") + name, faceRoot->transform());
        CastOptions o;
        o.position = {0, -0.5f, 0};
        o.height = 10.0f;
        o.parent = holder->transform();
        o.sortingOrder = 50;
        Cast::BuildFace(name, o);
        auto* face = holder->AddComponent<OrdBildFace>();
        face->name = name;
        auto* a = holder->AddComponent<Animator>();
        a->SetController(moods);
        face->faceAnimator = Ref<Animator>(a);
        faceAnim->allFaces.emplace_back(face);
        holder->SetActive(false);
    }
    const auto voice = [](const char* n) { return Cast::Voice(n); };
    faceAnim->pimmiHappy = voice("Pimmi").happy, faceAnim->pimmiSad = voice("Pimmi").sad;
    faceAnim->vivviHappy = voice("Vivvi").happy, faceAnim->vivviSad = voice("Vivvi").sad;
    faceAnim->nannaHappy = voice("Nanna").happy, faceAnim->nannaSad = voice("Nanna").sad;
    faceAnim->fimmaHappy = voice("Fimma").happy, faceAnim->fimmaSad = voice("Fimma").sad;
    faceAnim->tulloHappy = voice("Tullo").happy, faceAnim->tulloSad = voice("Tullo").sad;
    faceAnim->gukkoHappy = voice("Gukko").happy, faceAnim->gukkoSad = voice("Gukko").sad;
    faceAnim->flakkoHappy = voice("Flakko").happy, faceAnim->flakkoSad = voice("Flakko").sad;
    faceAnim->moppiHappy = voice("Moppi").happy, faceAnim->moppiSad = voice("Moppi").sad;
    faceAnim->successSound = SoundLoader::LoadSound("games/monster/Sounds/Win");
    faceAnim->negativeSound = SoundLoader::LoadSound("games/monster/Sounds/Error");

    // The canvas: the sentence, the controls and the replay panel.
    Transform* canvas = kit::ScreenCanvas()->transform();
    auto panels = wordkit::Controls(canvas, {[] {
                                                 if (auto* s = CharacterAnimation::instance()) s->ReplaySound();
                                             },
                                             [] {
                                                 if (auto* s = CharacterAnimation::instance()) s->ToggleSound();
                                             },
                                             [] {
                                                 if (auto* s = CharacterAnimation::instance()) s->ReplayAnimation();
                                             }});
    scene->verbText = Ref<ui::Text>(panels.sentence);
    scene->soundImage = Ref<GameObject>(panels.soundOn);
    faceAnim->mainButtonGroup = Ref<ui::CanvasGroup>(panels.main);
    faceAnim->replayButtonGroup = Ref<ui::CanvasGroup>(panels.replay);
    kit::SceneTransitions();
}

}  // namespace app
