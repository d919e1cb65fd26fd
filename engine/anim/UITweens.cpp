/*
 * Makes tweens for UI components by pairing a getter and a setter over one property. The shortcuts
 * all go through On, which binds the component into both, sets it as the target and turns on
 * snapping if asked. Both hold a raw pointer, so they depend on the target check the manager step
 * makes before it advances the tween.
 */
#include "engine/anim/UITweens.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Getter/setter over a component, targeted at it; a null component gives an idle tween.
template <typename T, typename C, typename Get, typename Set>
std::shared_ptr<Tweener<T>> On(C* c, const char* what, Get get, Set set, T end, float duration, bool snapping = false) {
    if (!c) {
        Debug::LogWarning(std::string("Tween: ") + what + " of nothing");
        // Still a running tween, just without a setter: callers can chain settings on it, and
        // OnComplete runs after the usual time.
        return Tween::To<T>(nullptr, nullptr, end, duration);
    }
    auto tw = Tween::To<T>([c, get] { return get(c); }, [c, set](T v) { set(c, v); }, end, duration);
    tw->SetTarget(c);
    if (snapping) tw->SetSnapping(true);
    return tw;
}

}  // namespace

FloatTween DOFade(ui::Graphic* graphic, float endAlpha, float duration) {
    return On<float>(
        graphic, "DOFade", [](ui::Graphic* g) { return g->color.a; }, [](ui::Graphic* g, float a) { g->color.a = a; },
        endAlpha, duration);
}

FloatTween DOFade(ui::CanvasGroup* group, float endAlpha, float duration) {
    return On<float>(
        group, "DOFade", [](ui::CanvasGroup* g) { return g->alpha; }, [](ui::CanvasGroup* g, float a) { g->alpha = a; },
        endAlpha, duration);
}

ColorTween DOColor(ui::Graphic* graphic, Color end, float duration) {
    // Writes alpha as well, so while a DOFade runs on the same graphic, whichever tween was made
    // later steps last and sets the alpha.
    return On<Color>(
        graphic, "DOColor", [](ui::Graphic* g) { return g->color; }, [](ui::Graphic* g, Color c) { g->color = c; }, end,
        duration);
}

Vector2Tween DOAnchorPos(ui::RectTransform* rect, Vector2 end, float duration, bool snapping) {
    return On<Vector2>(
        rect, "DOAnchorPos", [](ui::RectTransform* r) { return r->anchoredPosition(); },
        [](ui::RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); }, end, duration, snapping);
}

FloatTween DOAnchorPosX(ui::RectTransform* rect, float end, float duration, bool snapping) {
    // The other coordinate is read at each write rather than stored, so tweens of x and y can
    // share a rect: with y at 40, writing x = 10 sets {10, 40}.
    return On<float>(
        rect, "DOAnchorPosX", [](ui::RectTransform* r) { return r->anchoredPosition().x; },
        [](ui::RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, end, duration,
        snapping);
}

FloatTween DOAnchorPosY(ui::RectTransform* rect, float end, float duration, bool snapping) {
    return On<float>(
        rect, "DOAnchorPosY", [](ui::RectTransform* r) { return r->anchoredPosition().y; },
        [](ui::RectTransform* r, float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, end, duration,
        snapping);
}

Vector2Tween DOSizeDelta(ui::RectTransform* rect, Vector2 end, float duration, bool snapping) {
    // Snapping rounds the last write too, so an end of 100.4 lands on 100.
    return On<Vector2>(
        rect, "DOSizeDelta", [](ui::RectTransform* r) { return r->sizeDelta(); },
        [](ui::RectTransform* r, Vector2 v) { r->SetSizeDelta(v); }, end, duration, snapping);
}

}  // namespace engine
