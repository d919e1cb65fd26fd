#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

// A rebuild that keeps marking other roots is cut off after this many rounds per call.
constexpr int kMaxRounds = 16;

struct State {
    std::vector<Ref<RectTransform>> dirty;
    RectTransform* currentRoot = nullptr;
    int polledFrame = -1;
    int rebuilds = 0;
    // Lives inside the system function the Engine holds: when that Engine goes, so does this,
    // and the next Engine gets its own registration.
    std::weak_ptr<int> registration;
};

State& S() {
    static State s;
    return s;
}

bool Usable(const Behaviour* b) { return b && !b->IsDestroyPending() && b->isActiveAndEnabled(); }

bool HasActiveGroup(const RectTransform* rt) {
    for (auto& c : rt->gameObject()->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && Usable(g)) return true;
    return false;
}

std::vector<LayoutController*> ControllersOn(const RectTransform* rt) {
    std::vector<LayoutController*> out;
    for (auto& c : rt->gameObject()->components())
        if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && Usable(lc)) out.push_back(lc);
    // Fitters size their own rect before the groups there lay out its children.
    std::stable_partition(out.begin(), out.end(), [](LayoutController* c) { return c->controlsOwnRect(); });
    return out;
}

RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p && HasActiveGroup(p); p = p->parentRectTransform()) root = p;
    return root;
}

bool Live(const RectTransform* rt) {
    const GameObject* go = rt->gameObject();
    return go && go->activeInHierarchy() && !go->IsDestroyPending();
}

// Sizes, children first; only below groups (what lies below a plain rect is its own root).
void Calculate(RectTransform* rt, int axis) {
    if (!Live(rt)) return;
    if (HasActiveGroup(rt)) {
        auto kids = rt->children();
        for (Transform* c : kids)
            if (auto* child = dynamic_cast<RectTransform*>(c)) Calculate(child, axis);
    }
    for (LayoutController* lc : ControllersOn(rt)) lc->CalculateLayoutInput(axis);
}

// Rects, parents first, down through objects that carry controllers.
void Control(RectTransform* rt, int axis) {
    if (!Live(rt)) return;
    auto controllers = ControllersOn(rt);
    if (controllers.empty()) return;
    for (LayoutController* lc : controllers) lc->SetLayout(axis);
    auto kids = rt->children();
    for (Transform* c : kids)
        if (auto* child = dynamic_cast<RectTransform*>(c)) Control(child, axis);
}

}  // namespace

void LayoutRebuilder::EnsureRegistered() {
    State& s = S();
    if (!s.registration.expired()) return;
    Engine* engine = Engine::Get();
    if (!engine) return;
    auto token = std::make_shared<int>(0);
    s.registration = token;
    engine->AddSystem(Engine::Phase::Render, [token] { RunPass(); }, kSystemOrder);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    RectTransform* root = LayoutRoot(rect);
    State& s = S();
    if (root == s.currentRoot) return;  // being laid out right now
    if (ControllersOn(root).empty()) return;  // nothing there lays anything out
    for (auto& d : s.dirty)
        if (d.get() == root) return;
    s.dirty.emplace_back(root);
}

bool LayoutRebuilder::HasPendingRebuilds() {
    for (auto& d : S().dirty)
        if (d) return true;
    return false;
}

int LayoutRebuilder::rebuildCount() { return S().rebuilds; }

void LayoutRebuilder::Rebuild(RectTransform* root) {
    State& s = S();
    RectTransform* outer = s.currentRoot;
    s.currentRoot = root;
    ++s.rebuilds;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis);
    }
    s.currentRoot = outer;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = LayoutRoot(rect);
    std::erase_if(S().dirty, [root](const Ref<RectTransform>& d) { return !d || d.get() == root; });
    Rebuild(root);
}

void LayoutRebuilder::RebuildDirty() {
    State& s = S();
    for (int round = 0; round < kMaxRounds && !s.dirty.empty(); ++round) {
        auto roots = std::move(s.dirty);
        s.dirty.clear();
        for (auto& r : roots)
            if (r && Live(r.get())) Rebuild(r.get());
    }
}

void LayoutRebuilder::EnsureUpToDate() {
    State& s = S();
    if (s.polledFrame != Time::frameCount) {
        s.polledFrame = Time::frameCount;
        auto controllers = LayoutController::enabledControllers();
        for (LayoutController* lc : controllers) lc->PollChanged();
    }
    RebuildDirty();
}

void LayoutRebuilder::RunPass() {
    // Always poll here: LateUpdate may have changed things after an earlier EnsureUpToDate.
    auto controllers = LayoutController::enabledControllers();
    for (LayoutController* lc : controllers) lc->PollChanged();
    S().polledFrame = Time::frameCount;
    RebuildDirty();
}

}  // namespace engine::ui
