#include "app/games/monster/MonsterHandler.h"

#include "app/audio/MasterMixer.h"
#include "app/catalog/DataManager.h"
#include "app/games/monster/Monster.h"
#include "app/games/monster/MonsterPiece.h"
#include "app/games/monster/MonsterShape.h"
#include "app/games/monster/MonsterShapeButton.h"
#include "app/games/monster/MonsterSlot.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {

namespace {
constexpr float kRayLength = 1000.0f;
constexpr Vector3 kQuestionCameraPosition{5.5f, 0.0f, -10.0f};

float EffectPitch() { return Random::Range(1.0f, 1.4f); }
}  // namespace

int MonsterHandler::TakeCurrentMonster(int groupCount) {
    if (groupCount <= 0) return -1;
    int current = PlayerPrefs::GetInt(kCurrentMonsterKey, DataManager::currentMonster);
    if (current < 0 || current >= groupCount) {
        Debug::LogWarning("MonsterGame: stored monster " + std::to_string(current) + " out of range, starting at 0");
        current = 0;
    }
    const int next = (current + 1) % groupCount;
    DataManager::currentMonster = next;
    PlayerPrefs::SetInt(kCurrentMonsterKey, next);
    PlayerPrefs::Save();
    return current;
}

void MonsterHandler::Start() {
    std::vector<GameObject*> groups;
    for (auto& g : allMonsters)
        if (g) groups.push_back(g.get());
    for (GameObject* g : groups) g->SetActive(false);
    shown_ = TakeCurrentMonster(static_cast<int>(groups.size()));
    if (shown_ < 0) {
        Debug::LogWarning("MonsterGame: no monsters in the scene");
        return;
    }
    GameObject* group = groups[static_cast<size_t>(shown_)];
    group->SetActive(true);
    Debug::Log("MonsterGame: monster " + std::to_string(shown_) + " " + group->name());

    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    audioSource_ = Ref<AudioSource>(source);
    Collect(group);
    Scatter();
    if (monster_) monster_->gameObject()->SetActive(false);
}

void MonsterHandler::Collect(GameObject* group) {
    for (auto* b : group->GetComponentsInChildren<MonsterShapeButton>(true)) shapeButtons_.emplace_back(b);
    monsterShape_ = Ref<MonsterShape>(group->GetComponentInChildren<MonsterShape>(true));
    for (auto* p : group->GetComponentsInChildren<MonsterPiece>(true)) allMonsterPieces_.emplace_back(p);
    for (auto* s : group->GetComponentsInChildren<MonsterSlot>(true)) monsterSlots_.emplace_back(s);
    monster_ = Ref<Monster>(group->GetComponentInChildren<Monster>(true));
    totalPieces_ = static_cast<int>(allMonsterPieces_.size());
}

void MonsterHandler::Scatter() {
    int free = static_cast<int>(monsterSlots_.size());
    if (free < totalPieces_)
        Debug::LogWarning("MonsterGame: " + std::to_string(free) + " slots for " + std::to_string(totalPieces_) +
                          " pieces; the rest stay in place");
    for (auto& piece : allMonsterPieces_) {
        if (free == 0) break;
        MonsterSlot* slot = nullptr;
        while (!slot) {
            auto& candidate = monsterSlots_[static_cast<size_t>(
                Random::RangeOf("MonsterScatter", 0, static_cast<int>(monsterSlots_.size())))];
            if (candidate && !candidate->isOccupied) slot = candidate.get();
        }
        slot->isOccupied = true;
        --free;
        piece->LayAt(slot->transform()->position());
    }
}

void MonsterHandler::Update() {
    if (Input::touchCount() > 0) {
        for (const Touch& touch : Input::touches())
            if (touch.phase == TouchPhase::Began) Press(touch.position, touch.fingerId);
        return;
    }
    if (Input::GetMouseButtonDown(0)) Press(Input::mousePosition(), -1);
}

void MonsterHandler::Press(Vector2 screenPoint, int fingerId) {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(*camera, screenPoint, hit, kRayLength)) return;
    GameObject* touched = hit.gameObject();
    if (auto* piece = touched->GetComponent<MonsterPiece>()) {
        if (!piece->inPlace() && !piece->isPickedUp) piece->PickUp(fingerId);
        return;
    }
    if (auto* button = touched->GetComponent<MonsterShapeButton>(); button && button->canBeTapped())
        ShapeTapped(*button);
}

void MonsterHandler::PlayEffect(const std::shared_ptr<AudioClip>& clip, float pitch) {
    if (!audioSource_ || !clip) return;
    audioSource_->SetPitch(pitch);
    audioSource_->PlayOneShot(clip);
}

void MonsterHandler::PlacedPiece() {
    --totalPieces_;
    Debug::Log("MonsterGame: piece placed, " + std::to_string(totalPieces_) + " to go");
    PlayEffect(popSound, EffectPitch());
    if (totalPieces_ != 0) return;
    if (monsterShape_) monsterShape_->gameObject()->SetActive(false);
    for (auto& piece : allMonsterPieces_)
        if (piece) piece->gameObject()->SetActive(false);
    Debug::Log("MonsterGame: monster complete");
    if (monster_) {
        monster_->gameObject()->SetActive(true);
        monster_->SayTransform();
    }
    if (!transformSounds.empty())
        PlayEffect(transformSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(transformSounds.size())))], 1.0f);
    Invoke("ShowObjects", 5.0f, [this] { ShowObjects(); });
}

void MonsterHandler::ShowObjects() {
    if (Camera* camera = Camera::main())
        DOMove(camera->transform(), kQuestionCameraPosition, 1.0f)->SetEase(Ease::InOutQuad);
    Invoke("ShowShapeButtons", 1.0f, [this] { ShowShapeButtons(); });
}

void MonsterHandler::ShowShapeButtons() {
    Debug::Log("MonsterGame: shape question");
    if (monster_) monster_->AskShape();
    for (auto& button : shapeButtons_)
        if (button) button->Show();
}

void MonsterHandler::ShapeTapped(MonsterShapeButton& button) {
    button.Shake();
    if (!button.isCorrect) {
        Debug::Log("MonsterGame: wrong shape " + button.gameObject()->name());
        if (monster_) monster_->Sad();
        PlayEffect(errorSound, EffectPitch());
        return;
    }
    Debug::Log("MonsterGame: right shape " + button.gameObject()->name());
    if (monster_) monster_->Cheer();
    if (button.isDisplaying || won_) return;
    won_ = true;
    Debug::Log("MonsterGame: won");
    PlayEffect(winSound, 1.0f);
    Invoke("RestartGame", 5.0f, [this] { RestartGame(); });
    Ref<MonsterShapeButton> right(&button);
    Invoke("Display", 2.0f, [right] {
        if (right) right->Display();
    });
    for (auto& other : shapeButtons_)
        if (other && other.get() != &button) other->FlyAway();
}

void MonsterHandler::RestartGame() {
    if (auto* transitions = FindObjectOfType<TransitionManager>()) {
        transitions->LoadScene(kSceneName);
        return;
    }
    Debug::LogWarning("MonsterGame: no transition manager to restart with");
}

}  // namespace app
