#include "app/cast/Cast.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/audio/SoundLoader.h"
#include "app/cast/FaceController.h"
#include "app/cast/TumsarCharacter.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {

enum class Gestures { Trigger, Booleans };

constexpr float kHop = 0.06f;  // of the height, when cheering
constexpr Vector2 kSplashSize{0.26f, 0.15f};

int PixelHeight(const CastOptions& o) {
    if (o.pixelHeight > 0) return o.pixelHeight;
    if (const Camera* camera = Camera::main()) {
        const float px = o.height * camera->pixelsPerUnit();
        if (std::isfinite(px) && px >= 16) return static_cast<int>(std::lround(std::min(px, 2048.0f)));
    }
    return static_cast<int>(std::lround(400.0f * Resources::SvgScale()));
}

float RestAngle(const CastRig* rig, const char* part, float fallback) {
    const CastPart* p = rig ? rig->Find(part) : nullptr;
    return p ? p->rotation : fallback;
}

std::shared_ptr<AnimationClip> Idle(float left, float right) {
    auto clip = std::make_shared<AnimationClip>("Idle");
    clip->SetLoop(true).SetLength(1.0f);
    clip->AddRotation("Rig/LeftArm", {{0, left}});
    clip->AddRotation("Rig/RightArm", {{0, right}});
    clip->AddPosition("Rig", {{0, Vector3{}}});
    return clip;
}

std::shared_ptr<AnimationClip> WaveClip(float left, float right) {
    auto clip = std::make_shared<AnimationClip>("Wave");
    clip->SetLoop(true).SetLength(1.0f);
    clip->AddRotation("Rig/LeftArm", {{0, left}});
    clip->AddRotation("Rig/RightArm",
                      {{0, right}, {0.12f, 140}, {0.3f, 105}, {0.48f, 140}, {0.66f, 105}, {0.84f, 140}, {1.0f, right}});
    clip->AddPosition("Rig", {{0, Vector3{}}});
    return clip;
}

std::shared_ptr<AnimationClip> CheerClip() {
    auto clip = std::make_shared<AnimationClip>("Cheer");
    clip->SetLoop(true).SetLength(0.6f);
    clip->AddRotation("Rig/LeftArm", {{0, -120}, {0.3f, -150}, {0.6f, -120}});
    clip->AddRotation("Rig/RightArm", {{0, 120}, {0.3f, 150}, {0.6f, 120}});
    clip->AddPosition("Rig", {{0, Vector3{}}, {0.3f, Vector3{0, kHop, 0}}, {0.6f, Vector3{}}});
    return clip;
}

// One controller per view and kind of gestures, shared by every character (the rest angles of
// the arms are the same for the whole cast).
std::shared_ptr<const AnimatorController> Controller(CastView view, Gestures kind, const CastRig* rig) {
    static std::map<std::pair<int, int>, std::shared_ptr<const AnimatorController>> made;
    const auto key = std::make_pair(static_cast<int>(view), static_cast<int>(kind));
    if (auto it = made.find(key); it != made.end()) return it->second;
    const float left = RestAngle(rig, "LeftArm", -Cast::kArmRest);
    const float right = RestAngle(rig, "RightArm", Cast::kArmRest);
    auto c = std::make_shared<AnimatorController>("Cast");
    c->AddState("Idle", Idle(left, right));
    c->AddState("Wave", WaveClip(left, right));
    if (kind == Gestures::Trigger) {
        c->AddTrigger("wave");
        c->AddTransition("Idle", "Wave").When(AnimatorCondition::Trigger("wave"));
        c->AddTransition("Wave", "Idle").ExitTime(1.0f);
    } else {
        c->AddBool("wave").AddBool("cheer");
        c->AddState("Cheer", CheerClip());
        c->AddTransition("Idle", "Cheer").When(AnimatorCondition::IsTrue("cheer"));
        c->AddTransition("Idle", "Wave").When(AnimatorCondition::IsTrue("wave"));
        c->AddTransition("Wave", "Idle").When(AnimatorCondition::IsFalse("wave"));
        c->AddTransition("Cheer", "Idle").When(AnimatorCondition::IsFalse("cheer"));
    }
    if (rig) made[key] = c;  // a missing rig's fallback angles are not kept for the others
    return c;
}

void AddPart(Transform* rigRoot, const CastPart& part, const std::string& folder, int pixelHeight, int sortingOrder) {
    GameObject* go = GameObject::Create(part.name, rigRoot);
    go->transform()->SetLocalPosition({part.position.x, part.position.y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, part.rotation});
    const int w = std::max(1, static_cast<int>(std::lround(part.size.x * static_cast<float>(pixelHeight))));
    const int h = std::max(1, static_cast<int>(std::lround(part.size.y * static_cast<float>(pixelHeight))));
    std::shared_ptr<Texture2D> texture = Resources::LoadTexture(folder + "/" + part.file, w, h);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = sortingOrder + part.order;
    if (texture)
        renderer->sprite = Sprite::Create(texture, {}, {part.pivot.x, part.pivot.y},
                                          static_cast<float>(texture->height()) / part.size.y);
}

struct Built {
    GameObject* root = nullptr;
    std::optional<CastRig> rig;
};

// `withSource`: FaceController brings its own audio source.
Built BuildRig(const std::string& character, const CastOptions& o, bool withSource = true) {
    Built built;
    built.rig = CastRig::Load(character, o.view);
    built.root = GameObject::Create(character, o.parent);
    Transform* root = built.root->transform();
    root->SetLocalPosition(o.position);
    root->SetLocalScale({o.height, o.height, o.height});
    GameObject* rigObject = GameObject::Create("Rig", root);
    rigObject->transform()->SetLocalScale({o.faceRight ? 1.0f : -1.0f, 1, 1});
    if (built.rig) {
        const std::string folder = CastRig::Folder(character, o.view);
        const int px = PixelHeight(o);
        for (const CastPart& part : built.rig->parts) AddPart(rigObject->transform(), part, folder, px, o.sortingOrder);
        if (Transform* lid = root->Find("Rig/LeftLid")) lid->SetLocalScale({1, 0, 1});
        if (Transform* lid = root->Find("Rig/RightLid")) lid->SetLocalScale({1, 0, 1});
        if (Transform* mouth = root->Find("Rig/Mouth")) mouth->SetLocalScale({1, built.rig->mouthRest, 1});
    }
    auto* collider = built.root->AddComponent<BoxCollider>();
    collider->size = {built.rig ? built.rig->width : 1.0f, 1.0f, 0.2f};
    if (withSource) {
        auto* source = built.root->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
    }
    return built;
}

std::vector<Ref<GameObject>> FaceParts(Transform* root) {
    std::vector<Ref<GameObject>> parts;
    for (const char* name : {"LeftEye", "RightEye", "LeftPupil", "RightPupil", "LeftLid", "RightLid", "Mouth"})
        if (Transform* t = root->Find(std::string("Rig/") + name)) parts.emplace_back(t->gameObject());
    return parts;
}

// The food round the mouth, at its full size (FaceController hides it until the first bite).
SpriteRenderer* Splash(Transform* root, int pixelHeight, int sortingOrder) {
    Transform* mouth = root->Find("Rig/Mouth");
    Transform* rig = root->Find("Rig");
    if (!mouth || !rig) return nullptr;
    GameObject* go = GameObject::Create("EatingSplash", rig);
    go->transform()->SetLocalPosition(mouth->localPosition() + Vector3{0, -0.03f, 0});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = sortingOrder + 4;
    const int h = std::max(1, static_cast<int>(std::lround(kSplashSize.y * static_cast<float>(pixelHeight))));
    const int w = std::max(1, static_cast<int>(std::lround(kSplashSize.x * static_cast<float>(pixelHeight))));
    if (auto texture = Resources::LoadTexture("cast/Splash", w, h))
        renderer->sprite = Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / kSplashSize.y);
    return renderer;
}

Ref<Transform> Part(Transform* root, const char* name) { return Ref<Transform>(root->Find(std::string("Rig/") + name)); }

}  // namespace

bool Cast::IsCharacter(const std::string& name) {
    return std::find_if(kNames.begin(), kNames.end(), [&](const char* n) { return name == n; }) != kNames.end();
}

CastVoice Cast::Voice(const std::string& character) {
    CastVoice voice;
    if (!IsCharacter(character)) {
        Debug::LogWarning("Cast: no voice for " + character);
        return voice;
    }
    const std::string folder = "cast/" + character + "/Sounds/";
    for (const char* talk : {"Talk1", "Talk2", "Talk3"})
        if (auto clip = SoundLoader::LoadSound(folder + talk)) voice.talking.push_back(std::move(clip));
    voice.happy = SoundLoader::LoadSound(folder + "Happy");
    voice.sad = SoundLoader::LoadSound(folder + "Sad");
    return voice;
}

GameObject* Cast::Build(const std::string& character, const CastOptions& options) {
    return BuildRig(character, options).root;
}

TumsarCharacter* Cast::BuildTumsar(const std::string& character, const CastOptions& options) {
    Built built = BuildRig(character, options);
    Transform* root = built.root->transform();
    built.root->AddComponent<Animator>(Controller(options.view, Gestures::Trigger, built.rig ? &*built.rig : nullptr));
    auto* c = built.root->AddComponent<TumsarCharacter>();
    c->mouthTransform = Part(root, "Mouth");
    c->leftEye = Part(root, "LeftPupil");
    c->rightEye = Part(root, "RightPupil");
    if (built.rig) c->eyeRadius = built.rig->eyeRadius;
    c->talkingSounds = Voice(character).talking;
    return c;
}

FaceController* Cast::BuildFace(const std::string& character, const CastOptions& options) {
    Built built = BuildRig(character, options, false);
    Transform* root = built.root->transform();
    built.root->AddComponent<Animator>(Controller(options.view, Gestures::Booleans, built.rig ? &*built.rig : nullptr));
    auto* f = built.root->AddComponent<FaceController>();
    f->mouth = Part(root, "Mouth");
    f->leftEye = Part(root, "LeftPupil");
    f->rightEye = Part(root, "RightPupil");
    for (const char* lid : {"LeftLid", "RightLid"})
        if (Ref<Transform> t = Part(root, lid)) f->eyelids.push_back(t);
    f->faceParts = FaceParts(root);
    f->eatingSplash = Splash(root, PixelHeight(options), options.sortingOrder);
    if (built.rig) f->eyeRadius = built.rig->eyeRadius;
    f->talkingSounds = Voice(character).talking;
    return f;
}

namespace {
float PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    if (!source || !clip) return 0.0f;
    source->Stop();
    source->SetPitch(1.0f);
    source->SetVolume(1.0f);
    source->SetLoop(false);
    source->SetClip(clip);
    source->Play();
    return clip->length();
}
}  // namespace

float Cast::Say(TumsarCharacter& character, const std::shared_ptr<AudioClip>& clip) {
    const float seconds = PlayOn(character.audioSource.get(), clip);
    if (seconds <= 0) return 0.0f;
    character.totalTalkingTime = seconds;
    character.talkTimer = 0;
    character.isTalking = true;
    return seconds;
}

float Cast::Say(FaceController& face, const std::shared_ptr<AudioClip>& clip) {
    const float seconds = PlayOn(face.audioSource.get(), clip);
    if (seconds > 0) face.Talk(seconds);
    return seconds;
}

}  // namespace app
