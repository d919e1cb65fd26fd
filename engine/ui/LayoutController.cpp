/*
 * Keeps the list of enabled layout controllers and decides when each one's layout must be rebuilt.
 * Enabling, disabling and hierarchy or size changes mark it at once through SetDirty; other
 * changes are found by PollChanged, which compares a hash of the layout's inputs with the last
 * one. MixSources supplies the part of that hash which comes from one object's components.
 */
#include "engine/ui/LayoutController.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
std::vector<LayoutController*>& Enabled() {
    static std::vector<LayoutController*> list;
    return list;
}
// Hashes the exact bit pattern, so small fractional changes count too.
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
}  // namespace

LayoutController::~LayoutController() {
    // The list holds raw pointers, so a controller destroyed while still listed must take itself
    // out.
    if (listed_) std::erase(Enabled(), this);
}

const std::vector<LayoutController*>& LayoutController::enabledControllers() { return Enabled(); }

RectTransform* LayoutController::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutController::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutController::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
    // Forgetting the old signature makes the next PollChanged report a change even if the inputs
    // are the same as before disabling.
    hasSignature_ = false;
    LayoutRebuilder::EnsureRegistered();
    SetDirty();
}

void LayoutController::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
    // Still needed when switched off: a group above may have to lay out again without this
    // controller's sizes.
    SetDirty();
}

void LayoutController::OnRectTransformDimensionsChange() {
    if (isActiveAndEnabled()) SetDirty();
}
void LayoutController::OnTransformChildrenChanged() {
    if (isActiveAndEnabled()) SetDirty();
}
void LayoutController::OnTransformParentChanged() {
    if (isActiveAndEnabled()) SetDirty();
}

bool LayoutController::PollChanged() {
    const uint64_t sig = LayoutSignature();
    const bool changed = !hasSignature_ || sig != lastSignature_;
    // Stored before marking, so one change is reported once and not on each poll.
    lastSignature_ = sig;
    hasSignature_ = true;
    if (changed) SetDirty();
    return changed;
}

uint64_t LayoutController::MixSources(uint64_t h, const GameObject& go) {
    for (auto& c : go.components()) {
        // Skipping components about to be destroyed makes their removal change the hash straight
        // away.
        if (c->IsDestroyPending()) continue;
        auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b) continue;
        // The small constants are tags that keep on and off states apart. Mix depends on order, so
        // reordering components also changes the result.
        h = Mix(h, b->enabled() ? 1 : 2);
        if (auto* le = dynamic_cast<const LayoutElement*>(b)) {
            h = Mix(h, le->ignoreLayout ? 3 : 4);
            for (float v : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                            le->flexibleHeight})
                h = Mix(h, Bits(v));
        } else if (auto* t = dynamic_cast<const Text*>(b)) {
            h = Mix(h, std::hash<std::string>{}(t->text()));
            h = Mix(h, static_cast<uint64_t>(t->fontSize));
        } else if (auto* img = dynamic_cast<const Image*>(b)) {
            // Only the pointer is hashed: another sprite is noticed, an edit inside the same one
            // is not.
            h = Mix(h, reinterpret_cast<uintptr_t>(img->sprite.get()));
        } else if (auto* raw = dynamic_cast<const RawImage*>(b)) {
            h = Mix(h, reinterpret_cast<uintptr_t>(raw->texture.get()));
        }
    }
    return h;
}

}  // namespace engine::ui
