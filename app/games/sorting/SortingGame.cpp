#include "app/games/sorting/SortingGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/audio/MasterMixer.h"
#include "app/cast/TumsarCharacter.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/games/animals/Chicken.h"
#include "app/games/animals/Frog.h"
#include "app/games/sorting/SortingGameCollectPoint.h"
#include "app/games/sorting/SortingGameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace app {

namespace {
std::string Name(SortingGameType type) { return std::string(SortingGameTypeName(type)); }
}  // namespace

std::array<int, 2> SortingGame::ChooseBaskets(const std::vector<SortingGameType>& kinds,
                                              const std::function<int(int)>& draw) {
    std::vector<int> open(kinds.size());
    for (size_t i = 0; i < open.size(); ++i) open[i] = static_cast<int>(i);
    if (open.size() < 2) return {open.empty() ? -1 : 0, -1};
    const int first = open[static_cast<size_t>(draw(static_cast<int>(open.size())))];
    open.erase(std::find(open.begin(), open.end(), first));
    // Fruit and vegetables look too much alike to share a round.
    const SortingGameType partner = kinds[static_cast<size_t>(first)] == SortingGameType::Fruits ? SortingGameType::Vegtables
                                    : kinds[static_cast<size_t>(first)] == SortingGameType::Vegtables ? SortingGameType::Fruits
                                                                                                       : kinds[static_cast<size_t>(first)];
    std::erase_if(open, [&](int i) { return kinds[static_cast<size_t>(i)] == partner; });
    if (open.empty()) return {first, -1};
    return {first, open[static_cast<size_t>(draw(static_cast<int>(open.size())))]};
}

size_t SortingGame::PickNext(const std::vector<SortingGameType>& remaining, size_t drawn, bool haveLast,
                             SortingGameType last) {
    if (!haveLast || remaining[drawn] != last) return drawn;
    for (size_t i = 0; i < remaining.size(); ++i)
        if (remaining[i] != last) return i;
    return drawn;
}

void SortingGame::Start() {
    auto* effects = gameObject()->AddComponent<AudioSource>();
    effects->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    effects_ = Ref<AudioSource>(effects);
    bell_ = Ref<AudioSource>(effects);
    PlaceBaskets();
    ShowCharacter();

    currentAnimalIndex = Random::RangeOf("SortingAnimals", 0, 2);
    spawnPointFull = {false, false};
    objectList.clear();
    spawnedObjects.clear();
    for (auto& basket : allCollectPoints)
        if (basket)
            for (auto* thing : basket->gameObject()->GetComponentsInChildren<SortingGameObject>()) objectList.emplace_back(thing);
    if (objectList.size() % 2 != 0)
        Debug::LogWarning("SortingGame: an odd number of things (" + std::to_string(objectList.size()) +
                          "); the last spawn brings one");
    shakeTimer = shakeInterval;
    Invoke("Greet", 3.0f, [this] {
        if (!tumsare) return;
        tumsare->Wave();
        tumsare->Talk();
    });
}

void SortingGame::PlaceBaskets() {
    std::vector<SortingGameCollectPoint*> all;
    std::vector<SortingGameType> kinds;
    for (auto& b : baskets) {
        if (!b) continue;
        b->gameObject()->SetActive(false);
        all.push_back(b.get());
        kinds.push_back(b->objectType);
    }
    const auto pair = ChooseBaskets(kinds, [](int n) { return Random::RangeOf("SortingBaskets", 0, n); });
    const std::array<Ref<Transform>, 2> places{leftPoint, rightPoint};
    std::string names;
    for (size_t side = 0; side < 2; ++side) {
        if (pair[side] < 0) continue;
        SortingGameCollectPoint* basket = all[static_cast<size_t>(pair[side])];
        basket->gameObject()->SetActive(true);
        if (places[side]) {
            const Vector3 at = places[side]->position();
            basket->transform()->SetPosition({at.x, at.y + basket->offsetY, at.z});
        }
        allCollectPoints.emplace_back(basket);
        names += " " + Name(basket->objectType);
    }
    if (allCollectPoints.empty()) Debug::LogWarning("SortingGame: no baskets in the scene");
    Debug::Log("SortingGame: baskets" + names);
}

void SortingGame::ShowCharacter() {
    for (auto& c : allTumsare)
        if (c) c->gameObject()->SetActive(false);
    if (allTumsare.empty()) return;
    int index = DataManager::currentTumsare;
    if (index < 0 || index >= static_cast<int>(allTumsare.size())) {
        Debug::LogWarning("SortingGame: character " + std::to_string(index) + " out of range, showing 0");
        index = 0;
        DataManager::currentTumsare = 0;
    }
    tumsare = allTumsare[static_cast<size_t>(index)];
    if (!tumsare) return;
    tumsare->gameObject()->SetActive(true);
    Debug::Log("SortingGame: character " + std::to_string(index) + " " + tumsare->gameObject()->name());
}

void SortingGame::Update() {
    if (!spawnPointFull[0] && !spawnPointFull[1] && !spawningObjects && !hasWon)
        StartCoroutine("SpawnObjects", SpawnObjects());
    if (!spawnedObjects.empty() && shakeTimer < 0) {
        ShakeOne();
        shakeTimer = shakeInterval;
    }
    shakeTimer -= Time::deltaTime;
    PressAnimals();
}

void SortingGame::PressAnimals() {
    Vector2 at;
    if (Input::touchCount() > 0) {
        if (Input::GetTouch(0).phase != TouchPhase::Began) return;
        at = Input::GetTouch(0).position;
    } else if (Input::GetMouseButtonDown(0)) {
        at = Input::mousePosition();
    } else {
        return;
    }
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(*camera, at, hit, kRayLength)) return;
    // The watching character answers a tap on its face by itself (TumsarCharacter).
    GameObject* touched = hit.gameObject();
    if (auto* chicken = touched->GetComponentInParent<Chicken>())
        chicken->gameObject()->SendMessage("OnClickedOn");
    else if (auto* frog = touched->GetComponentInParent<Frog>())
        frog->gameObject()->SendMessage("OnClickedOn");
}

Routine SortingGame::SpawnObjects() {
    spawningObjects = true;
    std::erase_if(objectList, [](const Ref<SortingGameObject>& r) { return !r; });
    if (objectList.empty()) {
        if (winEffect) winEffect->Play();
        PlayEffect(winSound, 1.0f);
        hasWon = true;
        Debug::Log("SortingGame: won");
        Invoke("Restart", kRestartDelay, [this] { Restart(); });
        co_return;
    }
    co_await WaitForSeconds(2.0f);
    for (int k = 0; k < 2 && !objectList.empty(); ++k) {
        SpawnObject();
        if (spawnPoints[static_cast<size_t>(k)]) LookAt(spawnPoints[static_cast<size_t>(k)].get());
        if (tumsare)
            if (auto* particles = tumsare->GetComponentInChildren<ParticleSystem>()) particles->Play();
        PlayEffect(spawnSound, Random::Range(1.0f, 1.25f));
    }
    co_await WaitForSeconds(3.0f);
    StopLooking();
    spawningObjects = false;
}

void SortingGame::SpawnObject() {
    std::vector<SortingGameType> kinds;
    for (auto& t : objectList) kinds.push_back(t->typeOfObject);
    const auto drawn = static_cast<size_t>(Random::RangeOf("SortingSpawns", 0, static_cast<int>(objectList.size())));
    const size_t pick = PickNext(kinds, drawn, anySpawned, lastSortingObject);
    Ref<SortingGameObject> thing = objectList[pick];
    objectList.erase(objectList.begin() + static_cast<std::ptrdiff_t>(pick));
    int point = Random::RangeOf("SortingSpawns", 0, 2);
    if (spawnPointFull[static_cast<size_t>(point)]) point = 1 - point;
    const Vector3 at = spawnPoints[static_cast<size_t>(point)] ? spawnPoints[static_cast<size_t>(point)]->position() : Vector3{};
    thing->transform()->SetPosition(at);
    thing->resetPosition = at;
    thing->index = point;
    spawnPointFull[static_cast<size_t>(point)] = true;
    spawnedObjects.push_back(thing);
    lastSortingObject = thing->typeOfObject;
    anySpawned = true;
    Debug::Log("SortingGame: spawned " + thing->gameObject()->name() + " at " + std::to_string(point));
}

void SortingGame::ShakeOne() {
    std::erase_if(spawnedObjects, [](const Ref<SortingGameObject>& r) { return !r; });
    if (spawnedObjects.empty()) return;
    Ref<SortingGameObject> thing =
        spawnedObjects[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnedObjects.size())))];
    if (thing->isDone || thing->isGrabbed) return;
    StopCoroutine("Shake");
    if (randObject && randObject.get() != thing.get()) randObject->transform()->SetLocalRotation(randObjectStartRotation);
    randObject = thing;
    randObjectStartRotation = thing->transform()->localRotation();
    StartCoroutine("Shake", Shake(thing));
}

Routine SortingGame::Shake(Ref<SortingGameObject> thing) {
    // Four quarters of 0.75 s: one way, back, the first way, back; then home to the start rotation.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float sign = quarter % 2 == 0 ? 1.0f : -1.0f;
        for (float t = 0; t < 0.75f; t += Time::deltaTime) {
            if (!thing) co_return;
            Transform* tr = thing->transform();
            tr->SetLocalRotation(tr->localRotation() * Quaternion::Euler({0, 0, sign * shakeSpeed * Time::deltaTime}));
            co_await NextFrame();
        }
    }
    while (thing && Quaternion::Angle(thing->transform()->localRotation(), randObjectStartRotation) > 0.1f) {
        Transform* tr = thing->transform();
        const float angle = Quaternion::Angle(tr->localRotation(), randObjectStartRotation);
        const float step = shakeSpeed * Time::deltaTime;
        tr->SetLocalRotation(step >= angle ? randObjectStartRotation
                                           : Quaternion::Slerp(tr->localRotation(), randObjectStartRotation, step / angle));
        co_await NextFrame();
    }
}

void SortingGame::StopShaking(SortingGameObject& thing) {
    if (randObject.get() != &thing) return;
    StopCoroutine("Shake");
    thing.transform()->SetLocalRotation(randObjectStartRotation);
    randObject = {};
}

void SortingGame::LookAt(Transform* target) {
    if (!tumsare) return;
    tumsare->lookTarget = Ref<Transform>(target);
    tumsare->lookAtTarget = true;
}

void SortingGame::StopLooking() {
    if (!tumsare) return;
    tumsare->lookAtTarget = false;
    tumsare->lookTarget = {};
}

void SortingGame::PlayEffect(const std::shared_ptr<AudioClip>& clip, float pitch) {
    if (!effects_ || !clip) return;
    effects_->SetPitch(pitch);
    effects_->PlayOneShot(clip);
}

void SortingGame::RightDrop(SortingGameObject& thing) {
    if (thing.index == 0 || thing.index == 1) spawnPointFull[static_cast<size_t>(thing.index)] = false;
    const bool right = thing.basket() && thing.basket()->transform()->position().x > 0;
    SetAnimalFree(right);
    std::erase_if(spawnedObjects, [&](const Ref<SortingGameObject>& r) { return !r || r.get() == &thing; });
    if (bell_ && dingSound) {
        bell_->SetPitch(Random::Range(1.0f, 1.4f));
        bell_->PlayOneShot(dingSound);
    }
    const size_t left = objectList.size() + spawnedObjects.size();
    Debug::Log("SortingGame: sorted " + thing.gameObject()->name() + ", " + std::to_string(left) + " to go");
}

void SortingGame::WrongDrop(SortingGameObject& thing) {
    Debug::Log("SortingGame: wrong basket for " + thing.gameObject()->name());
    if (!errorPuff) return;
    const Vector3 at = thing.transform()->position();
    errorPuff->transform()->SetPosition({at.x, at.y, at.z - 0.5f});
    errorPuff->Clear();
    errorPuff->Emit(14);
}

GameObject* SortingGame::SetAnimalFree(bool right) {
    const AnimalTemplate& make = animal[static_cast<size_t>(currentAnimalIndex)];
    if (!make) return nullptr;
    GameObject* go = make();
    if (!go) return nullptr;
    const Ref<Transform>& start = right ? animalStartRight : animalStartLeft;
    const Vector3 from = start ? start->position() : Vector3{};
    go->transform()->SetPosition({from.x, from.y + 1.5f, currentZOrder});
    if ((currentAnimalIndex == 1 && !right) || (currentAnimalIndex == 0 && right)) {
        Vector3 s = go->transform()->localScale();
        go->transform()->SetLocalScale({-s.x, s.y, s.z});
    }
    currentZOrder -= 0.05f;
    return go;
}

void SortingGame::Restart() {
    const int count = allTumsare.empty() ? 1 : static_cast<int>(allTumsare.size());
    DataManager::currentTumsare = DataManager::currentTumsare + 1 >= count ? 0 : DataManager::currentTumsare + 1;
    Debug::Log("SortingGame: restart with character " + std::to_string(DataManager::currentTumsare));
    EventHandler::OnLoadScene(kSceneName);
}

}  // namespace app
