/*
 * Answers where an object appears on screen and what text it shows, trying sources in a fixed
 * order until one answers. Objects under a canvas use their rect; others go through the main
 * camera. Other modules extend both questions by registering providers, which are kept in one
 * process-wide store.
 */
#include "engine/ui/UIQuery.h"

#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct Providers {
    std::vector<std::pair<int, UIQuery::BoundsProvider>> bounds;
    std::vector<std::pair<int, UIQuery::TextProvider>> texts;
    int nextId = 1;
};

Providers& P() {
    // Built on first use, so a provider may be registered even during another file's static
    // initialisation.
    static Providers p;
    return p;
}

bool UnderCanvas(const GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::optional<Vector2> UIQuery::ScreenCenterOf(GameObject* go) {
    if (!go) return std::nullopt;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform()); rt && UnderCanvas(go)) {
        Canvas::RefreshAll();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre even of a rotated rect:
        // (100, 40) and (300, 100) give (200, 70).
        return Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    std::optional<Vector3> point;
    if (auto* sr = go->GetComponent<SpriteRenderer>(); sr && sr->sprite) point = sr->bounds().center;
    for (auto& [id, provider] : P().bounds) {
        if (point) break;
        if (auto b = provider(go)) point = b->center;
    }
    if (!point) point = go->transform()->position();
    Vector3 s = cam->WorldToScreenPoint(*point);
    return Vector2{s.x, s.y};
}

std::optional<std::string> UIQuery::ShownText(GameObject* go) {
    if (!go) return std::nullopt;
    if (auto* t = go->GetComponent<Text>()) return t->shownText();
    // Providers come before the child search, so one that knows this object wins over a label
    // below it.
    for (auto& [id, provider] : P().texts)
        if (auto s = provider(go)) return s;
    if (auto* t = go->GetComponentInChildren<Text>()) return t->shownText();
    return std::nullopt;
}

int UIQuery::AddBoundsProvider(BoundsProvider provider) {
    // Both lists share one counter, so an id names a single provider and RemoveProvider needs no
    // kind.
    int id = P().nextId++;
    P().bounds.emplace_back(id, std::move(provider));
    return id;
}

int UIQuery::AddTextProvider(TextProvider provider) {
    int id = P().nextId++;
    P().texts.emplace_back(id, std::move(provider));
    return id;
}

void UIQuery::RemoveProvider(int id) {
    std::erase_if(P().bounds, [id](auto& e) { return e.first == id; });
    std::erase_if(P().texts, [id](auto& e) { return e.first == id; });
}

}  // namespace engine::ui
