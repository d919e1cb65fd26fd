#include "app/games/snowman/ChristmasGameManager.h"

#include <algorithm>
#include <limits>

#include "app/audio/MasterMixer.h"
#include "app/cast/TumsarCharacter.h"
#include "app/games/snowman/ChristmasBox.h"
#include "app/games/snowman/SnowBall.h"
#include "app/games/snowman/SnowPointer.h"
#include "app/games/snowman/SnowmanDecoration.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace app {

void ChristmasGameManager::SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void ChristmasGameManager::HideDoneButtons() {
    SetShown(doneButton, false);
    SetShown(middleDoneButton, false);
}

void ChristmasGameManager::Start() {
    box_ = Ref<ChristmasBox>(FindObjectOfType<ChristmasBox>());
    if (_helpAnimator) _helpAnimator->gameObject()->SetActive(false);
    if (snowMask) {
        maxWidth = snowMask->localScale().x;
        SetTrack(0);
    }
    HideDoneButtons();
    SetShown(replayButtonBottom, false);
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    speaker_ = Ref<AudioSource>(source);
    if (tullo) {
        tullo->Wave();
        tullo->Talk();
    }
    Invoke("StartGame", kStartDelay, [this] { StartGame(); });
}

void ChristmasGameManager::StartGame() { SpawnSnowBall(); }

void ChristmasGameManager::SpawnSnowBall() {
    Vector3 at = snowballSpawnPosition ? snowballSpawnPosition->position() : Vector3{};
    GameObject* go = Instantiate(snowballPrefab);
    if (!go) {
        Debug::LogWarning("SnowmanGame: no snowball template");
        return;
    }
    go->transform()->SetRotation(Quaternion::identity());
    auto* ball = go->GetComponent<SnowBall>();
    if (ball && ball->path.empty()) go->transform()->SetPosition(at);
    spawnedSnowBall = Ref<SnowBall>(ball);
    ++count;
    Debug::Log("SnowmanGame: ball " + std::to_string(count + 1) + " spawned");
}

void ChristmasGameManager::PlayOnSpeaker(const std::shared_ptr<AudioClip>& clip, float pitch) {
    if (!speaker_ || !clip) return;
    speaker_->SetPitch(pitch);
    speaker_->PlayOneShot(clip);
}

void ChristmasGameManager::Update() {
    const SnowPointer pointer = SnowPointer::Read();
    if (pointer.pressed) {
        for (Collider2D* c : Physics2D::OverlapPointAll(pointer.world)) {
            auto* decoration = c->GetComponent<SnowmanDecoration>();
            if (!decoration || decoration->isPickedUp) continue;
            decoration->PickUp(pointer.fingerId);
            break;
        }
    }
    if (tullo && spawnedSnowBall) {
        tullo->lookTarget = Ref<Transform>(spawnedSnowBall->transform());
        tullo->lookAtTarget = true;
    }
    if (gukko) {
        if (currentDecoration) {
            gukko->lookTarget = Ref<Transform>(currentDecoration->transform());
            gukko->lookAtTarget = true;
        } else {
            gukko->lookAtTarget = false;
        }
    }
    if (!hasClickedOnSnowball && spawnedSnowBall && !helpShown_) {
        helpTimer -= Time::deltaTime;
        if (helpTimer <= 0 && _helpAnimator) {
            _helpAnimator->gameObject()->SetActive(true);
            _helpAnimator->SetBool("Show", true);
            helpShown_ = true;
            Debug::Log("SnowmanGame: help shown");
        }
    }
}

void ChristmasGameManager::BallGrabbed() {
    if (!hasClickedOnSnowball && _helpAnimator) {
        _helpAnimator->SetBool("Show", false);
        _helpAnimator->gameObject()->SetActive(false);
    }
    hasClickedOnSnowball = true;
    if (!(middleDoneButton && middleDoneButton->activeSelf())) HideDoneButtons();
}

void ChristmasGameManager::SetTrack(float tweenPos) {
    if (!snowMask) return;
    Vector3 s = snowMask->localScale();
    s.x = maxWidth * tweenPos;
    snowMask->SetLocalScale(s);
}

void ChristmasGameManager::ShowCornerDone() { SetShown(doneButton, true); }

void ChristmasGameManager::AddSnowBall(SnowBall* ball) {
    snowballsMoved.emplace_back(ball);
    if (snowballsMoved.size() >= 2) {
        SetShown(doneButton, false);
        SetShown(middleDoneButton, true);
    }
}

void ChristmasGameManager::OnSnowBallDone() {
    if (finishedGame) {
        if (!hasPlayedWinEffect) StartCoroutine("Outro", Outro());
        return;
    }
    if (allSnowballsRolled) {
        if (decorating_) return;
        for (SnowBall* ball : FindObjectsOfType<SnowBall>())
            if (ball->_collider2d) ball->_collider2d->SetEnabled(false);
        HideDoneButtons();
        StartDecorating();
        return;
    }
    if (count < 2) {
        SnowBall* ball = spawnedSnowBall.get();
        if (!ball) return;
        Debug::Log("SnowmanGame: ball " + std::to_string(count + 1) + " done");
        PlayOnSpeaker(moveSnowBallSound, EffectPitch());
        const size_t area = static_cast<size_t>(std::max(count, 0));
        Vector3 target = ball->transform()->position();
        if (area < stageAreas.size() && stageAreas[area]) target = stageAreas[area]->position();
        DOJump(ball->transform(), target, 4.0f, 1, 2.0f)->OnComplete([this] {
            if (count <= 1) SpawnSnowBall();
            else allSnowballsRolled = true;
        });
        ball->isRolled = true;
        spawnedSnowBall = {};
    } else {
        Debug::Log("SnowmanGame: ball " + std::to_string(count + 1) + " done");
        Debug::Log("SnowmanGame: gathering");
        StartCoroutine("Gather", Gather());
        allSnowballsRolled = true;
        spawnedSnowBall = {};
    }
    HideDoneButtons();
    SetTrack(0);
}

Routine ChristmasGameManager::FlyBall(Ref<SnowBall> ball, Vector3 target) {
    PlayOnSpeaker(moveSnowBallSound, EffectPitch());
    if (!ball) co_return;
    const Vector3 start = ball->transform()->position();
    float t = 0;
    while (t < 1.0f) {
        if (!ball) co_return;
        ball->transform()->SetPosition(ParabolaPoint(start, target, 3.0f, t));
        t += Time::deltaTime;
        co_await NextFrame();
    }
    if (ball) ball->transform()->SetPosition(target);
}

Routine ChristmasGameManager::Gather() {
    std::vector<Ref<SnowBall>> balls;
    for (SnowBall* b : FindObjectsOfType<SnowBall>()) balls.emplace_back(b);
    for (size_t i = 0; i < balls.size(); ++i) {
        if (!balls[i]) continue;
        balls[i]->isRolled = true;
        co_await WaitForSeconds(kGatherStep);
        Vector3 target = balls[i]->transform()->position();
        if (i < snowmanPositions.size() && snowmanPositions[i]) target = snowmanPositions[i]->position();
        StartCoroutine(FlyBall(balls[i], target));
    }
    co_await WaitForSeconds(kGatherStep);
    if (Camera* camera = Camera::main()) DOMove(camera->transform(), kSnowmanCamera, transitionTime);
}

void ChristmasGameManager::StartDecorating() {
    decorating_ = true;
    Debug::Log("SnowmanGame: decorating");
    if (gukko) {
        gukko->Wave();
        gukko->Talk();
    }
    if (box_) box_->Open();
}

void ChristmasGameManager::UpdateItemsPlaced(SnowmanDecoration* decoration) {
    if (!decoration) return;
    const bool known = std::ranges::any_of(itemsPlaced, [&](auto& d) { return d.get() == decoration; });
    if (!known) {
        itemsPlaced.emplace_back(decoration);
        Debug::Log("SnowmanGame: decoration on the snowman " + decoration->gameObject()->name() + " (" +
                   std::to_string(itemsPlaced.size()) + ")");
    }
    if (itemsPlaced.size() > 3 && !finishedGame) {
        finishedGame = true;
        Debug::Log("SnowmanGame: finished");
        SetShown(doneButton, true);
    }
}

Routine ChristmasGameManager::Outro() {
    hasPlayedWinEffect = true;
    Debug::Log("SnowmanGame: outro");
    SetShown(replayButtonTop, false);
    SetShown(replayButtonBottom, true);
    for (SnowmanDecoration* d : FindObjectsOfType<SnowmanDecoration>()) {
        if (!d->onSnowMan) d->gameObject()->SetActive(false);
        d->Disable();
    }
    if (winEffect) winEffect->Play();
    PlayOnSpeaker(winSound, 1.0f);
    if (gukko) gukko->gameObject()->SetActive(false);
    if (box_) box_->gameObject()->SetActive(false);
    SnowBall* lowest = nullptr;
    for (SnowBall* ball : FindObjectsOfType<SnowBall>()) {
        if (ball->animator) ball->animator->SetBool("wave", true);
        if (!lowest || ball->transform()->position().y < lowest->transform()->position().y) lowest = ball;
    }
    Camera* camera = Camera::main();
    if (camera && lowest) DOMoveX(camera->transform(), lowest->transform()->position().x, 3.0f);
    Ref<Camera> cameraRef(camera);
    while (cameraRef && cameraRef->orthographicSize > kOutroZoom) {
        cameraRef->orthographicSize = std::max(kOutroZoom, cameraRef->orthographicSize - Time::deltaTime);
        co_await NextFrame();
    }
    HideDoneButtons();
    Invoke("ReloadGame", kReloadDelay, [this] { ReloadGame(); });
}

void ChristmasGameManager::ReloadGame() {
    Debug::Log("SnowmanGame: reload");
    if (auto* transitions = FindObjectOfType<TransitionManager>()) {
        transitions->LoadScene(kSceneName);
        return;
    }
    Debug::LogWarning("SnowmanGame: no transition manager to reload with");
}

}  // namespace app
