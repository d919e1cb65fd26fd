/*
 * Turns Transform properties into tweens. Plain moves, scales and turns go through Make, which
 * wraps a getter and setter lambda into a Tweener; punches, shakes and jumps build their own tween
 * class and pass it through Targeted. Both routes set the transform as target and switch snapping
 * on if asked. The accessors capture the raw Transform pointer, so the target is what links a
 * tween to the transform's lifetime. With a null transform both routes log a warning and return a
 * tween without accessors.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// A tween of nothing, for a missing transform: it runs its time and callbacks, touching nothing.
bool Missing(Transform* t, const char* what) {
    if (t) return false;
    Debug::LogWarning(std::string("Tween: ") + what + " of no transform");
    return true;
}

// get and set take the transform as an argument, so the shortcuts can pass lambdas without
// captures; the pointer is bound here, after the null check. T is named by the caller and has to
// match what get returns and set accepts.
template <typename T, typename Get, typename Set>
std::shared_ptr<Tweener<T>> Make(Transform* t, const char* what, Get get, Set set, T end, float duration,
                                 bool snapping = false) {
    if (Missing(t, what)) return Tween::To<T>(nullptr, nullptr, end, duration);
    auto tw = Tween::To<T>([t, get] { return get(t); }, [t, set](T v) { set(t, v); }, end, duration);
    tw->SetTarget(t);
    if (snapping) tw->SetSnapping(true);
    return tw;
}

// These replace one component and keep the others, for the single-axis shortcuts.
Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }

// Gives punch, shake and jump tweens the settings that Make gives a Tweener. It returns the
// concrete type, so callers can still reach members such as startValue(). A null transform is not
// set as target.
template <typename Tw>
std::shared_ptr<Tw> Targeted(std::shared_ptr<Tw> tw, Transform* t, bool snapping = false) {
    if (t) tw->SetTarget(t);
    if (snapping) tw->SetSnapping(true);
    return tw;
}

// A null transform gives an empty function, which PunchTween and ShakeTween test for before
// calling. Their Getter and Setter aliases name the same std::function types, as do JumpTween's,
// so these helpers serve all three.
PunchTween::Getter LocalPosition(Transform* t) {
    if (!t) return nullptr;
    return [t] { return t->localPosition(); };
}
PunchTween::Setter SetLocalPosition(Transform* t) {
    if (!t) return nullptr;
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
PunchTween::Getter LocalScale(Transform* t) {
    if (!t) return nullptr;
    return [t] { return t->localScale(); };
}
PunchTween::Setter SetLocalScale(Transform* t) {
    if (!t) return nullptr;
    return [t](Vector3 v) { t->SetLocalScale(v); };
}
// Works on three Euler angles, so punch and shake strengths for rotation are degrees per axis.
PunchTween::Getter LocalEuler(Transform* t) {
    if (!t) return nullptr;
    return [t] { return t->localEulerAngles(); };
}
PunchTween::Setter SetLocalEuler(Transform* t) {
    if (!t) return nullptr;
    return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}

}  // namespace

// Writes all three world axes on each step, so it overrides a DOMoveX or DOMoveY running on the
// same transform.
Vector3Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return Make<Vector3>(
        t, "DOMove", [](Transform* x) { return x->position(); }, [](Transform* x, Vector3 v) { x->SetPosition(v); },
        end, duration, snapping);
}

// The setter reads the current position again on each step and replaces only x. DOMoveX and
// DOMoveY can therefore run together, and y and z may be moved by other code meanwhile.
FloatTween DOMoveX(Transform* t, float end, float duration, bool snapping) {
    return Make<float>(
        t, "DOMoveX", [](Transform* x) { return x->position().x; },
        [](Transform* x, float v) { x->SetPosition(WithX(x->position(), v)); }, end, duration, snapping);
}

FloatTween DOMoveY(Transform* t, float end, float duration, bool snapping) {
    return Make<float>(
        t, "DOMoveY", [](Transform* x) { return x->position().y; },
        [](Transform* x, float v) { x->SetPosition(WithY(x->position(), v)); }, end, duration, snapping);
}

// The end is relative to the parent, so the object still follows a parent that moves during the
// tween.
Vector3Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return Make<Vector3>(
        t, "DOLocalMove", [](Transform* x) { return x->localPosition(); },
        [](Transform* x, Vector3 v) { x->SetLocalPosition(v); }, end, duration, snapping);
}

// Re-reads the local position at each write like DOMoveX, so only the local x belongs to this
// tween.
FloatTween DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return Make<float>(
        t, "DOLocalMoveX", [](Transform* x) { return x->localPosition().x; },
        [](Transform* x, float v) { x->SetLocalPosition(WithX(x->localPosition(), v)); }, end, duration, snapping);
}

FloatTween DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return Make<float>(
        t, "DOLocalMoveY", [](Transform* x) { return x->localPosition().y; },
        [](Transform* x, float v) { x->SetLocalPosition(WithY(x->localPosition(), v)); }, end, duration, snapping);
}

Vector3Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, "DOScale", [](Transform* x) { return x->localScale(); },
        [](Transform* x, Vector3 v) { x->SetLocalScale(v); }, end, duration);
}

// Each axis still starts from its own current scale: {1, 2, 1} with end 3 goes to {3, 3, 3},
// changing the proportions on the way.
Vector3Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

// Keeps the current y and z scale at each write, so it combines with DOScaleY for a squash and
// stretch.
FloatTween DOScaleX(Transform* t, float end, float duration) {
    return Make<float>(
        t, "DOScaleX", [](Transform* x) { return x->localScale().x; },
        [](Transform* x, float v) { x->SetLocalScale(WithX(x->localScale(), v)); }, end, duration);
}

FloatTween DOScaleY(Transform* t, float end, float duration) {
    return Make<float>(
        t, "DOScaleY", [](Transform* x) { return x->localScale().y; },
        [](Transform* x, float v) { x->SetLocalScale(WithY(x->localScale(), v)); }, end, duration);
}

// The three angles are tweened as plain numbers, not along the shortest turn: from 350 to 10 the
// object turns back through 340 degrees instead of on through 20.
Vector3Tween DORotate(Transform* t, Vector3 endEuler, float duration) {
    return Make<Vector3>(
        t, "DORotate", [](Transform* x) { return x->eulerAngles(); },
        [](Transform* x, Vector3 v) { x->SetEulerAngles(v); }, endEuler, duration);
}

// Reads and writes the angles relative to the parent, so a turning parent adds its own rotation on
// top.
Vector3Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Make<Vector3>(
        t, "DOLocalRotate", [](Transform* x) { return x->localEulerAngles(); },
        [](Transform* x, Vector3 v) { x->SetLocalEulerAngles(v); }, endEuler, duration);
}

// Tweens an orientation instead of three angles. A quaternion cannot express extra turns: 360
// degrees is the same orientation as 0, so full spins need the Euler versions.
std::shared_ptr<Tweener<Quaternion>> DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Make<Quaternion>(
        t, "DORotateQuaternion", [](Transform* x) { return x->rotation(); },
        [](Transform* x, Quaternion q) { x->SetRotation(q); }, end, duration);
}

// The same as DORotateQuaternion but relative to the parent's rotation.
std::shared_ptr<Tweener<Quaternion>> DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Make<Quaternion>(
        t, "DOLocalRotateQuaternion", [](Transform* x) { return x->localRotation(); },
        [](Transform* x, Quaternion q) { x->SetLocalRotation(q); }, end, duration);
}

std::shared_ptr<PunchTween> DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                                            float elasticity, bool snapping) {
    // Called only for its warning. The result can be ignored because the accessor helpers below
    // return empty functions for a null transform.
    Missing(t, "DOPunchPosition");
    return Targeted(PunchTween::Create(LocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity), t,
                    snapping);
}

// The punch is added to the local scale: a scale of 1 with punch 0.2 peaks just below 1.2, as the
// wave already fades on its first swing.
std::shared_ptr<PunchTween> DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Missing(t, "DOPunchScale");
    return Targeted(PunchTween::Create(LocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity), t);
}

// The punch is in degrees, added to the local Euler angles read at the start.
std::shared_ptr<PunchTween> DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato,
                                            float elasticity) {
    Missing(t, "DOPunchRotation");
    return Targeted(PunchTween::Create(LocalEuler(t), SetLocalEuler(t), punch, duration, vibrato, elasticity), t);
}

// A strength of 0 on an axis keeps that axis at its start value, for example z in a 2D scene. It
// is still written on each step, so other movement of the local position is overwritten while the
// shake runs.
std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    Missing(t, "DOShakePosition");
    return Targeted(ShakeTween::Create(LocalPosition(t), SetLocalPosition(t), duration, strength, vibrato, randomness,
                                       fadeOut),
                    t, snapping);
}

// Spreads one strength over x, y and z alike; use the Vector3 version to leave an axis out.
std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, float strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// Strength is an offset added to the scale, not a factor: 0.5 on a scale of 2 stays within 1.5 to
// 2.5.
std::shared_ptr<ShakeTween> DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato,
                                         float randomness, bool fadeOut) {
    Missing(t, "DOShakeScale");
    return Targeted(
        ShakeTween::Create(LocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut), t);
}

std::shared_ptr<ShakeTween> DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                                         bool fadeOut) {
    return DOShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Strength is in degrees per axis, added to the local Euler angles.
std::shared_ptr<ShakeTween> DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool fadeOut) {
    Missing(t, "DOShakeRotation");
    return Targeted(
        ShakeTween::Create(LocalEuler(t), SetLocalEuler(t), duration, strength, vibrato, randomness, fadeOut), t);
}

std::shared_ptr<ShakeTween> DOShakeRotation(Transform* t, float duration, float strength, int vibrato,
                                            float randomness, bool fadeOut) {
    return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

std::shared_ptr<JumpTween> DOJump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                  bool snapping) {
    Missing(t, "DOJump");
    // Jumps use the world position, so the local helpers do not fit here. The lambda is wrapped in
    // Getter explicitly because a bare lambda and nullptr have no common type for the conditional.
    JumpTween::Getter get = t ? JumpTween::Getter([t] { return t->position(); }) : nullptr;
    JumpTween::Setter set = t ? JumpTween::Setter([t](Vector3 v) { t->SetPosition(v); }) : nullptr;
    return Targeted(JumpTween::Create(get, set, end, power, numJumps, duration), t, snapping);
}

// Takes its end in the parent's space, so it can reuse the local position helpers with their null
// handling.
std::shared_ptr<JumpTween> DOLocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                       bool snapping) {
    Missing(t, "DOLocalJump");
    return Targeted(JumpTween::Create(LocalPosition(t), SetLocalPosition(t), end, power, numJumps, duration), t,
                    snapping);
}

// Sets no target, so nothing here ties the tween to the objects that the two functions capture;
// the caller has to keep them alive while it runs or call SetTarget on the result.
FloatTween DOFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Tween::To<float>(std::move(getter), std::move(setter), end, duration);
}

}  // namespace engine
