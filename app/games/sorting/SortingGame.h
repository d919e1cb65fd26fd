#pragma once
// SortingGame: the sorting game's manager (one per scene "SortingGame").
// Start: from `baskets` (every basket of the scene) one is drawn and activated, then a second
// of another kind (fruit and vegetables never meet), put at `leftPoint` and `rightPoint`
// raised by their offsetY; the character allTumsare[DataManager::currentTumsare] shows (a
// stored index out of range starts at 0, logged). The things of the two baskets are the round.
// Every frame: with both spawn points empty, no spawn running and not won, the spawn routine
// starts: with nothing left the game is won (win effect and sound, restart 6 s later with the
// next character); else after 2 s two things appear (one each at the two points; a different
// kind than the last one whenever the remaining things allow), 3 s later the character stops
// looking. A waiting thing is rocked every `shakeInterval` seconds. A press whose 3D ray (up to
// 1000 units) hits a chicken or a frog sends it "OnClickedOn".
// A right drop frees the thing's spawn point, rings the bell at a pitch in [1, 1.4) and sets an
// animal free on the basket's side: animal[currentAnimalIndex] at that side's start x, its
// y + 1.5, z = currentZOrder (mirrored for index 1 on the left and index 0 on the right), each
// later one 0.05 nearer. A wrong drop puffs at the thing and plays `wrongSound` in [1, 1.2).
// Log lines: "SortingGame: baskets <kind> <kind>", "SortingGame: character <i> <name>",
// "SortingGame: spawned <thing> at <point>", "SortingGame: sorted <thing>, <n> to go",
// "SortingGame: wrong basket for <thing>", "SortingGame: won", "SortingGame: restart with
// character <i>".
// Thread: main thread. Ownership: knows the scene's baskets, characters and effects by Ref;
// templates are builder functions.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/games/sorting/SortingGameType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

class SortingGameCollectPoint;
class SortingGameObject;
class TumsarCharacter;

class SortingGame : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "SortingGame";
    static constexpr float kRestartDelay = 6.0f;
    static constexpr float kRayLength = 1000.0f;
    using AnimalTemplate = std::function<engine::GameObject*()>;

    // Settings.
    float snapDist = 1.0f;
    std::array<engine::Ref<engine::Transform>, 2> spawnPoints;
    engine::Ref<engine::Transform> leftPoint;
    engine::Ref<engine::Transform> rightPoint;
    std::vector<engine::Ref<SortingGameCollectPoint>> baskets;
    std::array<AnimalTemplate, 2> animal;
    engine::Ref<engine::Transform> animalStartLeft;
    engine::Ref<engine::Transform> animalStartRight;
    std::vector<engine::Ref<TumsarCharacter>> allTumsare;
    engine::Ref<engine::ParticleSystem> errorPuff;
    engine::Ref<engine::ParticleSystem> winEffect;
    std::shared_ptr<engine::AudioClip> winSound;
    std::shared_ptr<engine::AudioClip> spawnSound;
    std::shared_ptr<engine::AudioClip> wrongSound;
    std::shared_ptr<engine::AudioClip> dingSound;
    float shakeInterval = 4.0f;
    float shakeSpeed = 15.0f;  // degrees per second

    // State.
    std::vector<engine::Ref<SortingGameCollectPoint>> allCollectPoints;
    std::vector<engine::Ref<SortingGameObject>> objectList;
    std::vector<engine::Ref<SortingGameObject>> spawnedObjects;
    std::array<bool, 2> spawnPointFull{false, false};
    int currentAnimalIndex = 0;
    engine::Ref<TumsarCharacter> tumsare;
    bool spawningObjects = false;
    bool hasWon = false;
    float shakeTimer = 0;
    engine::Ref<SortingGameObject> randObject;
    engine::Quaternion randObjectStartRotation;
    SortingGameType lastSortingObject = SortingGameType::Flower;
    bool anySpawned = false;  // lastSortingObject means something
    float currentZOrder = 0;

    // The basket pair of a round: `first` drawn from every kind, the second from the rest
    // without the first and without fruit's or vegetables' partner. Draws come from `draw`
    // (an index below its argument).
    static std::array<int, 2> ChooseBaskets(const std::vector<SortingGameType>& kinds,
                                            const std::function<int(int)>& draw);
    // Which of `remaining` to spawn after a thing of kind `last` (when `haveLast`): the drawn
    // index unless it repeats the kind, then the first of another kind in order, else the drawn one.
    static size_t PickNext(const std::vector<SortingGameType>& remaining, size_t drawn, bool haveLast,
                           SortingGameType last);

    // Called by the things.
    void LookAt(engine::Transform* target);
    void StopLooking();
    void StopShaking(SortingGameObject& thing);
    void RightDrop(SortingGameObject& thing);
    void WrongDrop(SortingGameObject& thing);
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
    // Sets an animal free on the right (true) or left side.
    engine::GameObject* SetAnimalFree(bool right);
    void Restart();

    void Start() override;
    void Update() override;

private:
    void PlaceBaskets();
    void ShowCharacter();
    engine::Routine SpawnObjects();
    engine::Routine Shake(engine::Ref<SortingGameObject> thing);
    void SpawnObject();
    void ShakeOne();
    void PressAnimals();

    engine::Ref<engine::AudioSource> effects_;
    engine::Ref<engine::AudioSource> bell_;
};

}  // namespace app
