/*
 * Builds property tweens for sprite renderers and cameras out of small getter and setter lambdas.
 * Each shortcut hands its pair to On, which binds them to the component, creates the tween and
 * makes the component its target. The lambdas hold a raw pointer, so that target is the tween's
 * only link to the component's lifetime.
 */
#include "engine/anim/RenderTweens.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <typename T, typename C, typename Get, typename Set>
std::shared_ptr<Tweener<T>> On(C* c, const char* what, Get get, Set set, T end, float duration) {
    // A null component still yields a usable tween, so callers can chain settings on the result
    // without checking it.
    if (!c) {
        Debug::LogWarning(std::string("Tween: ") + what + " of nothing");
        return Tween::To<T>(nullptr, nullptr, end, duration);
    }
    auto tw = Tween::To<T>([c, get] { return get(c); }, [c, set](T v) { set(c, v); }, end, duration);
    tw->SetTarget(c);
    return tw;
}

}  // namespace

// Writes the alpha alone, so red, green and blue may be changed by other code meanwhile.
FloatTween DOFade(SpriteRenderer* renderer, float endAlpha, float duration) {
    return On<float>(
        renderer, "DOFade", [](SpriteRenderer* r) { return r->color.a; },
        [](SpriteRenderer* r, float a) { r->color.a = a; }, endAlpha, duration);
}

// Writes the whole colour including alpha, so a DOFade running on the same renderer competes with
// it for the alpha.
std::shared_ptr<Tweener<Color>> DOColor(SpriteRenderer* renderer, Color end, float duration) {
    return On<Color>(
        renderer, "DOColor", [](SpriteRenderer* r) { return r->color; },
        [](SpriteRenderer* r, Color c) { r->color = c; }, end, duration);
}

FloatTween DOOrthoSize(Camera* camera, float end, float duration) {
    return On<float>(
        camera, "DOOrthoSize", [](Camera* c) { return c->orthographicSize; },
        [](Camera* c, float s) { c->orthographicSize = s; }, end, duration);
}

std::shared_ptr<Tweener<Color>> DOColor(Camera* camera, Color endBackground, float duration) {
    return On<Color>(
        camera, "DOColor", [](Camera* c) { return c->backgroundColor; },
        [](Camera* c, Color v) { c->backgroundColor = v; }, endBackground, duration);
}

}  // namespace engine
