/*
 * Turns an object, and for floats a property name, into a function that writes the value.
 * Resolvers added at run time sit in one shared registry and are asked in the order of adding; the
 * first non-empty setter wins, and the built-in lookup runs only when none answers. The caller
 * keeps the setter, so the component search happens once per binding and not on each write.
 */
#include "engine/anim/AnimationTargetBinder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

struct Registry {
    std::vector<AnimationTargetBinder::FloatResolver> floats;
    std::vector<AnimationTargetBinder::ColorResolver> colors;
    std::vector<AnimationTargetBinder::SpriteResolver> sprites;
};

// A function-local static is built on first use, so resolvers can be added even while other static
// objects are being initialised.
Registry& Added() {
    static Registry r;
    return r;
}

// The built-in resolvers for the render and UI components.
AnimationTargetBinder::FloatSetter BuiltInFloat(GameObject* go, std::string_view property) {
    if (property == "alpha") {
        if (Ref<ui::CanvasGroup> g = go->GetComponent<ui::CanvasGroup>())
            return [g](float a) { if (g) g->alpha = a; };
        // Writes only the alpha and leaves red, green and blue alone, whereas the colour setter
        // below replaces all four. If a clip drives both on one graphic, the track written later
        // decides the alpha.
        if (Ref<ui::Graphic> g = go->GetComponent<ui::Graphic>())
            return [g](float a) { if (g) g->color.a = a; };
        if (Ref<SpriteRenderer> r = go->GetComponent<SpriteRenderer>())
            return [r](float a) { if (r) r->color.a = a; };
        return nullptr;
    }
    if (property == "orthographicSize") {
        if (Ref<Camera> c = go->GetComponent<Camera>())
            return [c](float s) { if (c) c->orthographicSize = s; };
    }
    return nullptr;
}

AnimationTargetBinder::ColorSetter BuiltInColor(GameObject* go) {
    if (Ref<ui::Graphic> g = go->GetComponent<ui::Graphic>())
        return [g](Color c) { if (g) g->color = c; };
    if (Ref<SpriteRenderer> r = go->GetComponent<SpriteRenderer>())
        return [r](Color c) { if (r) r->color = c; };
    return nullptr;
}

AnimationTargetBinder::SpriteSetter BuiltInSprite(GameObject* go) {
    if (Ref<ui::Image> i = go->GetComponent<ui::Image>())
        return [i](const std::shared_ptr<Sprite>& s) { if (i) i->sprite = s; };
    if (Ref<SpriteRenderer> r = go->GetComponent<SpriteRenderer>())
        return [r](const std::shared_ptr<Sprite>& s) { if (r) r->sprite = s; };
    return nullptr;
}

}  // namespace

void AnimationTargetBinder::AddFloatResolver(FloatResolver resolver) { Added().floats.push_back(std::move(resolver)); }
void AnimationTargetBinder::AddColorResolver(ColorResolver resolver) { Added().colors.push_back(std::move(resolver)); }
void AnimationTargetBinder::AddSpriteResolver(SpriteResolver resolver) {
    Added().sprites.push_back(std::move(resolver));
}

// Setters handed out earlier are separate function objects and stay with their holders; only later
// lookups change.
void AnimationTargetBinder::ClearAddedResolvers() { Added() = Registry{}; }

// An added resolver can override a built-in property such as "alpha" by returning a setter for it.
// Resolvers must not add others while being asked, since growing the vector would invalidate this
// loop.
AnimationTargetBinder::FloatSetter AnimationTargetBinder::ResolveFloat(GameObject* go, std::string_view property) {
    if (!go) return nullptr;
    for (auto& r : Added().floats)
        if (auto s = r(go, property)) return s;
    return BuiltInFloat(go, property);
}

AnimationTargetBinder::ColorSetter AnimationTargetBinder::ResolveColor(GameObject* go) {
    if (!go) return nullptr;
    for (auto& r : Added().colors)
        if (auto s = r(go)) return s;
    return BuiltInColor(go);
}

AnimationTargetBinder::SpriteSetter AnimationTargetBinder::ResolveSprite(GameObject* go) {
    if (!go) return nullptr;
    for (auto& r : Added().sprites)
        if (auto s = r(go)) return s;
    return BuiltInSprite(go);
}

}  // namespace engine
