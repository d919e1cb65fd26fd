/*
 * Holds what graphics share: the tint fade, the rect hit test and the checks made before a
 * subclass draws. A fade needs no per-frame update, because CrossFadeColor stores its end colours
 * and start time and tintColor works out the present value whenever Render or a caller asks.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeD : Time::timeD; }
}  // namespace

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && !c->IsDestroyPending() && canvas->isActiveAndEnabled())
                return canvas;
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Read before the other fade fields change, so a fade that interrupts another starts from the
    // colour now shown and does not jump.
    tintFrom_ = tintColor();
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    // A fade begun during a frame counts that frame, so the very next drawing already shows it
    // (a press answers in the frame it is seen).
    tintStart_ = Now(ignoreTimeScale) - (ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime);
    tintDuration_ = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(tintColor().WithAlpha(alpha), duration, ignoreTimeScale);
}

Color Graphic::tintColor() const {
    // A zero duration means the target applies at once, and it also keeps the division below from
    // dividing by zero.
    if (tintDuration_ <= 0) return tintTo_;
    // A 0.1 s fade begun in a 0.02 s frame already gives 0.2 here in that same frame.
    double t = (Now(tintUnscaled_) - tintStart_) / tintDuration_;
    return Color::Lerp(tintFrom_, tintTo_, static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // The rect's own z is used for the point, and the test runs in local space, so scale and
    // rotation are taken into account.
    Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, rt->position().z});
    const Rect& r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect Graphic::drawBounds() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->worldRect() : Rect{};
}

void Graphic::Render(const UIDrawContext& ctx) {
    Color c = color * tintColor();
    c.a *= ctx.state.alpha;
    if (c.a <= 0.001f) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Off-screen or masked-out graphics are skipped before any work (text layout included).
    Rect box = drawBounds();
    Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    // A box with no width or height passes this test even when it lies off the screen.
    if (!box.Overlaps(screen) && box.width > 0 && box.height > 0) return;
    if (ctx.state.clip && !box.Overlaps(*ctx.state.clip)) return;
    OnRender(ctx, c);
}

}  // namespace engine::ui
