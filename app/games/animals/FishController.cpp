#include "app/games/animals/FishController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/audio/MasterMixer.h"
#include "app/games/animals/FishFood.h"
#include "app/games/animals/FoodSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace app {

namespace {
bool Held(Vector2& at) {
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        at = touch.position;
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    at = Input::mousePosition();
    return Input::GetMouseButton(0);
}
}  // namespace

void FishController::Start() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    audioSource_ = Ref<AudioSource>(source);
    if (!target) {
        auto* go = GameObject::Create("Target");
        go->transform()->SetPosition(transform()->position());
        target = Ref<Transform>(go->transform());
    }
    if (!spawner) spawner = Ref<FoodSpawner>(FindObjectOfType<FoodSpawner>());
    currentSize = transform()->localScale();
    ShowMouth(false);
    if (hitEffect) hitEffect->SetActive(false);
}

void FishController::Steer(float dt) {
    Vector2 screen;
    Camera* camera = Camera::main();
    if (camera && Held(screen)) {
        const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
        if (RaycastHit2D hit = Physics2D::Raycast({w.x, w.y}, {0, 0}, 0, waterLayerMask)) {
            const Vector3 at = transform()->position();
            if (target) target->SetPosition({w.x, w.y, at.z});
            const Vector2 to{w.x - at.x, w.y - at.y};
            const float distance = to.magnitude();
            if (distance > 1e-4f) {
                facing = {to.x / distance, to.y / distance};
                transform()->SetRotation(Quaternion::Euler(0, 0, std::atan2(facing.y, facing.x) * Mathf::Rad2Deg));
                if (partsHolder) {
                    Vector3 s = partsHolder->localScale();
                    s.y = std::abs(s.y) * (facing.x < 0 ? -1.0f : 1.0f);
                    partsHolder->SetLocalScale(s);
                }
            }
            currentSpeed = distance;
            return;
        }
    }
    currentSpeed = std::max(0.0f, currentSpeed - dt);
}

void FishController::Update() {
    const float dt = Time::deltaTime;
    Steer(dt);
    Vector3 at = transform()->position();
    if (fishShadow) {
        Vector3 s = fishShadow->position();
        fishShadow->SetPosition({at.x, s.y, s.z});
    }
    at.x += facing.x * currentSpeed * dt;
    at.y += facing.y * currentSpeed * dt;
    at.x = Mathf::Clamp(at.x, kMinX, kMaxX);
    at.y = Mathf::Clamp(at.y, kMinY, kMaxY);
    transform()->SetPosition(at);
    transform()->SetLocalScale(Vector3::MoveTowards(transform()->localScale(), currentSize, 1.0f));

    float nearest = std::numeric_limits<float>::infinity();
    if (spawner)
        for (auto& food : spawner->spawnedFood)
            if (food) {
                const Vector3 f = food->transform()->position();
                nearest = std::min(nearest, Vector2::Distance({f.x, f.y}, {at.x, at.y}));
            }
    ShowMouth(nearest < kMouthDistance);

    if (!isFlashing) return;
    flashTimer -= dt;
    if (flashTimer > 0) return;
    flashTimer = kFlashStep;
    ShowParts(!partsShown_);
}

void FishController::ShowParts(bool parts) {
    partsShown_ = parts;
    for (auto& p : fishparts)
        if (p) p->SetActive(parts);
    if (hitEffect) hitEffect->SetActive(!parts);
}

void FishController::ShowMouth(bool open) {
    if (fishEatOverlay) fishEatOverlay->SetActive(open);
}

void FishController::Bubbles() {
    if (bubblesEffect) bubblesEffect->Emit(8);
}

void FishController::Play(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSource_ || !clip) return;
    audioSource_->SetPitch(Random::Range(1.0f, 1.5f));
    audioSource_->PlayOneShot(clip);
}

void FishController::Grow() {
    Bubbles();
    Play(eatSound);
    ShowMouth(false);
    if (currentSize.x + kSizeStep <= maxSize + 1e-4f) currentSize = currentSize + Vector3{kSizeStep, kSizeStep, kSizeStep};
    Debug::Log("Fish: ate good food, size " + std::to_string(currentSize.x).substr(0, 4));
}

void FishController::Hit() {
    isFlashing = true;
    flashTimer = 0;
    CancelInvoke("StopFlashing");
    Invoke("StopFlashing", kFlashSeconds, [this] {
        isFlashing = false;
        ShowParts(true);
    });
    Bubbles();
    ShowMouth(false);
    Play(hitSFX);
    if (currentSize.x > 1.0f + 1e-4f) currentSize = currentSize - Vector3{kSizeStep, kSizeStep, kSizeStep};
    Debug::Log("Fish: hit, size " + std::to_string(currentSize.x).substr(0, 4));
}

}  // namespace app
