#pragma once
// TrainManager: the rail pieces and the shelf. Every frame (pointer = left button or first
// finger):
// 1. a press in the world on a loose rail piece picks it up; the grab offset is the direction
//    and distance from the pressed point to the piece's position;
// 2. the piece being carried stays at the pointer plus the grab offset (its z unchanged);
// 3. on release it is dropped (it snaps, RailPiece::Drop) and forgotten.
// SpawnRailPiece(index) makes a piece from `railPrefabs[index]` (a shelf button pressed),
// drops the piece being carried if there is one, and carries the new one with the last grab
// offset. ShowShelf/HideShelf set the shelf animator's "show"; ShowOnlyRailButton leaves only
// the shelf button of that name switched on.
// Thread: main thread only. Ownership: a component of its GameObject; pieces it makes belong to
// the scene, it knows them by Ref.
#include <string>
#include <vector>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace app {

class Locomotive;
class RailPiece;

class TrainManager : public engine::Behaviour {
public:
    std::vector<engine::Prefab> railPrefabs;
    std::vector<engine::Ref<engine::GameObject>> railButtons;
    engine::Ref<engine::Animator> shelfAnimator;
    std::vector<engine::Ref<RailPiece>> allPuzzlePieces;
    engine::Ref<Locomotive> locomotive;
    // Played when a dropped piece snaps into place.
    std::shared_ptr<engine::AudioClip> snapSound;
    engine::Ref<engine::AudioSource> audioSource;

    RailPiece* currentPiece() const { return current_.get(); }
    engine::Vector2 grabDirection() const { return grabDirection_; }
    float grabDistance() const { return grabDistance_; }
    bool shelfShown() const { return shelfShown_; }

    void Update() override;
    RailPiece* SpawnRailPiece(int index);
    void ShowShelf();
    void HideShelf();
    void ShowOnlyRailButton(const std::string& buttonName);

private:
    void Carry();
    engine::Ref<RailPiece> current_;
    engine::Vector2 grabDirection_;
    float grabDistance_ = 0;
    bool shelfShown_ = false;
};

}  // namespace app
