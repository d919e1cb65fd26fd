/*
 * Fits root canvases to the screen, registers the separately drawn ones with the RenderSystem, and
 * walks the hierarchy to draw or hit-test graphics. RenderOverlay refreshes first, so scale and
 * rect are current, then calls Walk, which builds the starting state from the ancestors and hands
 * it down through WalkNode. The flags listed_ and overlayAdded_ mirror membership in the enabled
 * list and the overlay registration, so both can be updated repeatedly without duplicates.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

// Mask edges on whole pixels, rounded to the nearest, so clipped content neither bleeds nor
// loses its last row.
PixelRect ClipPixels(const Rect& r) {
    // Edges are rounded rather than sizes, so neighbours stay flush: 10.4 to 20.6 becomes 10 to
    // 21, and a mask starting at 20.6 also starts at 21.
    int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that don't meet collapse to zero size instead of a negative one: x spans 0 to 10 and
    // 20 to 30 give 20 to 20, and WalkNode then skips the subtree.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Canvas* EnabledCanvasOn(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get());
            canvas && !c->IsDestroyPending() && canvas->isActiveAndEnabled())
            return canvas;
    return nullptr;
}

// Applies what one object's components add to the inherited state.
void Apply(const GameObject* go, UIDrawState& st) {
    for (auto& c : go->components()) {
        if (c->IsDestroyPending()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            // Under an inherited alpha of 0.5, a group of 0.5 yields 0.25, or 0.5 if it ignores
            // its parents. The clip is inherited either way.
            st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
            st.blocksRaycasts = g->ignoreParentGroups ? g->blocksRaycasts : (st.blocksRaycasts && g->blocksRaycasts);
        } else if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->enabled()) {
            Rect r = m->screenRect();
            st.clip = st.clip ? Intersect(*st.clip, r) : r;
        }
    }
}

}  // namespace

GameObject* CreateCanvas(std::string name, Vector2 referenceResolution, float matchWidthOrHeight, int sortingOrder) {
    GameObject* go = CreateUIObject(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    go->AddComponent<GraphicRaycaster>();
    // Fits again now that the scaler has its final values; an earlier fit would have used its
    // defaults.
    canvas->Refresh();
    return go;
}

Canvas::~Canvas() {
    if (listed_) std::erase(Enabled(), this);
    if (overlayAdded_) RenderSystem::RemoveOverlay(this);
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Enabled(); }

void Canvas::RefreshAll() {
    // Loops over a copy, so a change to the enabled list during a refresh can't invalidate the
    // iteration.
    auto list = Enabled();
    for (Canvas* c : list) c->Refresh();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs all the way up and keeps overwriting, so the topmost enabled canvas wins; disabled
    // ones in between are passed over.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        return scaler->ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    return manualScale_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero and negative factors become 1, because Refresh divides the screen size by the scale.
    manualScale_ = factor > 0 ? factor : 1.0f;
    Refresh();
}

void Canvas::Refresh() {
    // Comes before the root check because a nested canvas with overrideSorting needs registering
    // too, though its rect is not fitted here.
    UpdateRegistration();
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const float s = std::max(scaleFactor(), 1e-4f);
    if (s == appliedScale_ && screen.x == appliedScreen_.x && screen.y == appliedScreen_.y) return;
    // Remembered so that later calls with the same scale and screen return early and leave the
    // transform untouched.
    appliedScale_ = s;
    appliedScreen_ = screen;
    rt->SetLocalScale({s, s, s});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // A 1920x1080 screen at scale 2 gives a 960x540 rect; scaled by 2 and centred on (960, 540),
    // it covers the screen exactly.
    rt->SetSizeDelta(screen / s);
    rt->SetAnchoredPosition(screen * 0.5f);
}

void Canvas::UpdateRegistration() {
    // Compares the wanted state with overlayAdded_, so calling this every frame adds or removes
    // the overlay only when something changed.
    bool want = isActiveAndEnabled() && !IsDestroyPending() && drawsSeparately();
    if (want && !overlayAdded_) RenderSystem::AddOverlay(this);
    if (!want && overlayAdded_) RenderSystem::RemoveOverlay(this);
    overlayAdded_ = want;
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
    appliedScale_ = 0;  // re-fit: the screen may have changed while it was off
    Refresh();
}

void Canvas::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
    // Removed directly rather than through UpdateRegistration, so the result doesn't depend on
    // what isActiveAndEnabled reports during this callback.
    if (overlayAdded_) RenderSystem::RemoveOverlay(this);
    overlayAdded_ = false;
}

void Canvas::OnTransformParentChanged() {
    // Refresh never applies a scale below 1e-4, so 0 can't match and a canvas that is now a root
    // gets fitted again.
    appliedScale_ = 0;
    Refresh();
}

UIDrawState Canvas::InheritedState() const {
    UIDrawState st;
    // A separately drawn nested canvas still fades and clips with the groups and masks above it.
    std::vector<const GameObject*> above;
    for (Transform* t = transform()->parent(); t; t = t->parent()) above.push_back(t->gameObject());
    // Applied from the outermost object inwards, since a group that ignores its parents must
    // replace what was gathered above it.
    for (auto it = above.rbegin(); it != above.rend(); ++it) Apply(*it, st);
    return st;
}

void Canvas::Walk(const GraphicVisitor& visit, bool forRaycast) const {
    if (!isActiveAndEnabled()) return;
    WalkNode(transform(), InheritedState(), visit, forRaycast);
}

// The state is passed by value, so what one child adds reaches its own subtree but not its
// siblings.
void Canvas::WalkNode(Transform* t, UIDrawState st, const GraphicVisitor& visit, bool forRaycast) const {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
    if (t != transform()) {
        if (Canvas* nested = EnabledCanvasOn(go); nested && nested->overrideSorting) {
            // overrideSorting is a plain field that can change without a call, so the parent's
            // walk brings the registration up to date.
            nested->UpdateRegistration();
            return;  // it draws on its own
        }
    }
    Apply(go, st);
    if (!forRaycast && st.alpha <= 0.001f) return;
    if (st.clip && (st.clip->width <= 0 || st.clip->height <= 0)) return;
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->IsDestroyPending() && g->enabled()) visit(*g, st);
    // By index: a visitor that adds children must not invalidate the walk.
    for (size_t i = 0; i < t->children().size(); ++i) WalkNode(t->children()[i], st, visit, forRaycast);
}

void Canvas::RenderOverlay(RenderDevice& device) {
    if (!isActiveAndEnabled() || !drawsSeparately()) {
        // Drops the registration when the canvas has become part of another one, whose walk then
        // draws it.
        UpdateRegistration();
        return;
    }
    Refresh();
    UIDrawContext ctx;
    ctx.device = &device;
    ctx.scaleFactor = scaleFactor();
    ctx.referencePixelsPerUnit = rootCanvas()->referencePixelsPerUnit;
    Walk(
        [&](Graphic& g, const UIDrawState& st) {
            ctx.state = st;
            device.SetClipRect(st.clip ? std::optional<PixelRect>(ClipPixels(*st.clip)) : std::nullopt);
            g.Render(ctx);
        },
        false);
    // Without this reset, the last graphic's clip would still apply to whatever the device draws
    // next.
    device.SetClipRect(std::nullopt);
}

}  // namespace engine::ui
