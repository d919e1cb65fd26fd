#include "engine/ui/LayoutController.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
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

const LayoutController::Sources& LayoutController::SourcesOf(size_t slot, const GameObject& go) const {
    if (sourcesGeneration_ != Hierarchy::generation()) {
        sourcesGeneration_ = Hierarchy::generation();
        sources_.clear();
    }
    if (slot >= sources_.size()) sources_.resize(slot + 1);
    Sources& s = sources_[slot];
    if (s.object == &go) return s;
    s.object = &go;
    s.behaviours.clear();
    using Kind = Sources::Kind;
    for (auto& c : go.components()) {
        if (c->IsDestroyPending()) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        Kind kind = Kind::Plain;
        if (dynamic_cast<LayoutElement*>(b)) kind = Kind::Element;
        else if (dynamic_cast<Text*>(b)) kind = Kind::Text;
        else if (dynamic_cast<Image*>(b)) kind = Kind::Image;
        else if (dynamic_cast<RawImage*>(b)) kind = Kind::RawImage;
        s.behaviours.emplace_back(kind, Ref<Behaviour>(b));
    }
    return s;
}

uint64_t LayoutController::MixSources(uint64_t h, size_t slot, const GameObject& go) const {
    using Kind = Sources::Kind;
    for (const auto& [kind, ref] : SourcesOf(slot, go).behaviours) {
        const Behaviour* b = ref.get();
        if (!b || b->IsDestroyPending()) continue;
        h = Mix(h, b->enabled() ? 1 : 2);
        switch (kind) {
            case Kind::Element: {
                auto* le = static_cast<const LayoutElement*>(b);
                h = Mix(h, le->ignoreLayout ? 3 : 4);
                for (float v : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight,
                                le->flexibleWidth, le->flexibleHeight})
                    h = Mix(h, Bits(v));
                break;
            }
            case Kind::Text: {
                auto* t = static_cast<const Text*>(b);
                h = Mix(h, std::hash<std::string>{}(t->text()));
                h = Mix(h, static_cast<uint64_t>(t->fontSize));
                break;
            }
            case Kind::Image: h = Mix(h, reinterpret_cast<uintptr_t>(static_cast<const Image*>(b)->sprite.get())); break;
            case Kind::RawImage:
                h = Mix(h, reinterpret_cast<uintptr_t>(static_cast<const RawImage*>(b)->texture.get()));
                break;
            case Kind::Plain: break;
        }
    }
    return h;
}

}  // namespace engine::ui
