#pragma once
// SnowBall: one ball of the snowman game. A new ball collects the scene's path points (ordered
// by their tweenIndex) and puts itself on the path at `tweenPos`.
// Every frame, unless `isDone`:
//  1. A press (first touch or left button) on its own collider: the manager hears that a ball
//     was grabbed (hiding the done buttons unless the middle one is up); a ball not yet rolled
//     plays `startSound`; `isGrabbed` is set.
//  2. Grabbed, not rolled: the rolling sound plays; tweenPos = PathPositionFor(pointer x); the
//     ball sits on the path there, the manager's snow track is drawn to tweenPos and the ball's
//     scale is its start scale × GrowthAt(tweenPos). Dragging back shrinks it again.
//  3. Grabbed, rolled, and every ball rolled: it follows the pointer in x and y.
//  4. Released while grabbed: not rolled — the corner done button shows; rolled — a shake of its
//     scale (0.2 for 0.8 s), `releasedSound`, and the manager is told (AddSnowBall). The rolling
//     sound stops.
//  5. Its z is minus its y: the higher a ball stands the nearer it is drawn, so on the snowman
//     the head sits over the body.
// The picture's pivot is the ball's bottom, so a ball grows up from the snow it stands on.
// Thread: main thread. Ownership: its parts by Ref; clips shared.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace app {

class ChristmasGameManager;

class SnowBall : public engine::Behaviour {
public:
    static constexpr float kPathLeft = -4.51f;
    static constexpr float kMaxDist = 8.933001f;
    static constexpr float kMaxGrowth = 1.8f;

    // Settings.
    engine::Ref<engine::Transform> rightPivot;
    engine::Ref<engine::Transform> leftPivot;
    std::shared_ptr<engine::AudioClip> releasedSound;
    std::shared_ptr<engine::AudioClip> startSound;
    engine::Ref<engine::AudioSource> _audioSource;  // the rolling sound, looped
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Collider2D> _collider2d;
    engine::Ref<engine::Animator> animator;  // boolean "wave"

    // State.
    std::vector<engine::Vector3> path;
    float tweenPos = 0;
    bool isGrabbed = false;
    bool isRolled = false;
    bool isDone = false;
    float maxDist = kMaxDist;
    engine::Vector3 startScale = engine::Vector3::one();

    // The place on the path for a pointer at world x: clamp((max(x, -4.51) + 4.51) / maxDist, 0, 1).
    static float PathPositionFor(float worldX, float maxDist = kMaxDist);
    // The size at a place on the path, as a factor of the start scale: clamp(1.8 t, 1, 1.8).
    static float GrowthAt(float tweenPos);
    // The path point at fraction t of the path's length (the first point for a path of one).
    static engine::Vector3 PointOnPath(const std::vector<engine::Vector3>& path, float t);

    void PlaceOnPath();

    void Awake() override;
    void Update() override;

private:
    ChristmasGameManager* Manager();
    void Release();
    engine::Ref<ChristmasGameManager> manager_;
};

}  // namespace app
