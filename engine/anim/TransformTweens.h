#pragma once
// Tween shortcuts for a Transform: moves, scales, turns, punches, shakes and jumps.
//   DOScale(transform(), 1.2f, 0.3f)->SetEase(Ease::OutBack);
//   DOPunchScale(button->transform(), {0.2f, 0.2f, 0.2f}, 1.0f);   // vibrato 10, elasticity 1
// Every shortcut targets the transform (DOKill(transform) stops them) and stops silently if
// its object is destroyed. Positions: DOMove/DOJump in world space, DOLocal… in the parent's
// space; punches and shakes work on local values and end exactly where they began. Rotations
// tween Euler degrees as written (local: 0 → 360 turns once round; world: from the current
// world angles in 0..360). A null transform gives a tween that does nothing.
// Thread: main thread only.
#include <functional>
#include <memory>

#include "engine/anim/JumpTween.h"
#include "engine/anim/PunchTween.h"
#include "engine/anim/ShakeTween.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Transform.h"

namespace engine {

using Vector3Tween = std::shared_ptr<Tweener<Vector3>>;
using FloatTween = std::shared_ptr<Tweener<float>>;

Vector3Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping = false);
FloatTween DOMoveX(Transform* t, float end, float duration, bool snapping = false);
FloatTween DOMoveY(Transform* t, float end, float duration, bool snapping = false);
Vector3Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
FloatTween DOLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
FloatTween DOLocalMoveY(Transform* t, float end, float duration, bool snapping = false);

Vector3Tween DOScale(Transform* t, Vector3 end, float duration);
Vector3Tween DOScale(Transform* t, float end, float duration);  // every axis
FloatTween DOScaleX(Transform* t, float end, float duration);
FloatTween DOScaleY(Transform* t, float end, float duration);

Vector3Tween DORotate(Transform* t, Vector3 endEuler, float duration);
Vector3Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
std::shared_ptr<Tweener<Quaternion>> DORotateQuaternion(Transform* t, Quaternion end, float duration);
std::shared_ptr<Tweener<Quaternion>> DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);

std::shared_ptr<PunchTween> DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                            float elasticity = 1.0f, bool snapping = false);
std::shared_ptr<PunchTween> DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                         float elasticity = 1.0f);
std::shared_ptr<PunchTween> DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                            float elasticity = 1.0f);

std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<ShakeTween> DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                         float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<ShakeTween> DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                         float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<ShakeTween> DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                            float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<ShakeTween> DOShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                                            float randomness = 90.0f, bool fadeOut = true);

std::shared_ptr<JumpTween> DOJump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                  bool snapping = false);
std::shared_ptr<JumpTween> DOLocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                       bool snapping = false);

// A float over a getter/setter pair (the same as Tween::To<float>).
FloatTween DOFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);

}  // namespace engine
