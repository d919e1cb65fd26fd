#pragma once
// TrainPassenger: someone at the station who wants a ride.
// - A press on it picks it up (pickUpSound) and it follows the pointer with its grab offset.
// - On release (dropSound) it sits in the nearest free seat of any cart within 2 units: it
//   becomes the seat's child at the seat's origin, unturned, is in the train, and 1 s later it
//   wishes (showDialogSound): one of `dialogs` uniformly; bubbles 0, 1, 2, 3 mean Icecream,
//   Office, Library, AmusementPark. With no seat near it glides back to its start by the fraction
//   min(1, 2 × frame time) until within 0.05.
// - While it wishes, the chosen bubble grows toward scale 1 and the others shrink toward 0 by
//   the fraction min(1, 5 × frame time) (all shrink when there is no wish).
// - Free on the ground (not in the train, not gliding back, not carried, not celebrating) it
//   strolls: every 1 or 2 s it picks a spot a whole 3 units left to 2 units right of where it
//   is (kept within `walkRange` of its start), walks there at up to 1 unit/s and bobs:
//   y = start y + magnitude × sin(time × frequency), z = start z.
// - Inside the trigger of the building it wishes for while the locomotive's |speed| is below 1,
//   it gets off once: on the ground below its seat, "happy", its win effect, bubbles hidden,
//   its start rotation; 3 s later it fades (colour toward its start colour at alpha 0 by the
//   fraction min(1, 4 × frame time)) and at alpha 0.01 or less it is back at its start,
//   visible, "happy" cleared, ready again.
// Thread: main thread only. Ownership: a component of its GameObject (kinematic Rigidbody2D and
// a collider on the passenger layer, a SpriteRenderer, an Animator with the bool "happy");
// bubbles are its children; carts, locomotive and effect by Ref.
#include <memory>
#include <vector>

#include "app/games/train/DestinationTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace app {

class Locomotive;
class TrainCart;

class TrainPassenger : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    static constexpr float kSeatReach = 2.0f;
    static constexpr float kWishDelay = 1.0f;
    static constexpr float kFadeDelay = 3.0f;
    static constexpr float kLeaveBelowSpeed = 1.0f;
    // Seated it shows above the cart's side (order 5); standing it is in front of the train.
    static constexpr int kSeatedSortingOrder = 4;
    static constexpr int kStandingSortingOrder = 6;

    std::vector<engine::Ref<engine::Transform>> dialogs;
    int currentDialogIndex = -1;
    DestinationTypes targetDestination = DestinationTypes::Library;
    float frequency = 8.0f;
    float magnitude = 0.05f;
    float walkRange = 1.5f;
    bool isInTrain = false;
    bool showDialog = false;
    std::shared_ptr<engine::AudioClip> showDialogSound;
    std::shared_ptr<engine::AudioClip> pickUpSound;
    std::shared_ptr<engine::AudioClip> dropSound;
    std::shared_ptr<engine::AudioClip> happySound;  // with the win effect
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> winEffect;
    std::vector<engine::Ref<TrainCart>> carts;
    engine::Ref<Locomotive> locomotive;

    bool isCarried() const { return carried_; }
    bool isGlidingBack() const { return resetPos_; }
    bool isFading() const { return fadeOut_; }
    bool hasExitedTrain() const { return hasExitedTrain_; }
    engine::Vector3 startPosition() const { return startPosition_; }
    engine::Vector3 walkTarget() const { return walkTarget_; }

    void Awake() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    // The wish as bubble index: sets currentDialogIndex and targetDestination.
    void Wish(int dialogIndex);
    static DestinationTypes DestinationOfDialog(int dialogIndex);

private:
    void PickUp(engine::Vector2 pointer);
    void Drop();
    void ShowWish();
    void LeaveTrain();
    void Walk(float dt);
    void GlideBack(float dt);
    void Fade(float dt);
    void ScaleBubbles(float dt);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    bool carried_ = false;
    engine::Vector2 grabOffset_;
    engine::Vector3 startPosition_;
    engine::Quaternion startLocalRotation_;
    engine::Color startColor_ = engine::Color::white();
    engine::Vector3 walkTarget_;
    float walkTimer_ = 0;
    bool resetPos_ = false;
    bool fadeOut_ = false;
    bool hasExitedTrain_ = false;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::SpriteRenderer> renderer_;
};

}  // namespace app
