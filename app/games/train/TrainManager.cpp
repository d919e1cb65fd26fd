#include "app/games/train/TrainManager.h"

#include "app/games/train/RailPiece.h"
#include "app/games/train/TrainWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace app {

void TrainManager::Update() {
    if (train::PointerPressedInWorld()) {
        const Vector2 p = train::PointerWorldPosition();
        Collider2D* hit = Physics2D::OverlapPoint(p, train::MaskOf(train::kRailLayer));
        RailPiece* piece = hit ? hit->GetComponent<RailPiece>() : nullptr;
        if (piece && !piece->isStatic) {
            if (current_ && current_.get() != piece) current_->Drop();
            current_ = Ref<RailPiece>(piece);
            piece->PickUp();
            const Vector3 at = piece->transform()->position();
            const Vector2 d{at.x - p.x, at.y - p.y};
            grabDistance_ = d.magnitude();
            grabDirection_ = grabDistance_ > 0 ? d * (1.0f / grabDistance_) : Vector2{};
            Debug::Log("Rail piece picked up: " + piece->name());
        }
    }
    if (!current_) return;
    Carry();
    if (train::PointerReleased() || !train::PointerHeld()) {
        RailPiece* piece = current_.get();
        current_ = Ref<RailPiece>();
        piece->Drop();
        if (piece->placed && audioSource && snapSound) audioSource->PlayOneShot(snapSound);
    }
}

void TrainManager::Carry() {
    const Vector2 p = train::PointerWorldPosition() + grabDirection_ * grabDistance_;
    Transform* t = current_->transform();
    t->SetPosition({p.x, p.y, t->position().z});
}

RailPiece* TrainManager::SpawnRailPiece(int index) {
    if (index < 0 || index >= static_cast<int>(railPrefabs.size()) || !railPrefabs[static_cast<size_t>(index)]) {
        Debug::LogWarning("TrainManager: no rail piece " + std::to_string(index));
        return nullptr;
    }
    GameObject* go = Instantiate(railPrefabs[static_cast<size_t>(index)]);
    auto* piece = go ? go->GetComponent<RailPiece>() : nullptr;
    if (!piece) {
        Debug::LogWarning("TrainManager: rail template " + std::to_string(index) + " makes no rail piece");
        if (go) Object::Destroy(go);
        return nullptr;
    }
    if (current_) current_->Drop();
    current_ = Ref<RailPiece>(piece);
    allPuzzlePieces.emplace_back(piece);
    piece->PickUp();
    Carry();
    Debug::Log("Rail piece from the shelf: " + piece->name());
    return piece;
}

void TrainManager::ShowShelf() {
    shelfShown_ = true;
    if (shelfAnimator) shelfAnimator->SetBool("show", true);
    Debug::Log("Shelf shown");
}

void TrainManager::HideShelf() {
    if (!shelfShown_) return;
    shelfShown_ = false;
    if (shelfAnimator) shelfAnimator->SetBool("show", false);
    Debug::Log("Shelf hidden");
}

void TrainManager::ShowOnlyRailButton(const std::string& buttonName) {
    for (const Ref<GameObject>& button : railButtons)
        if (button) button->SetActive(button->name() == buttonName);
}

}  // namespace app
