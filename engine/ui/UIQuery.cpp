#include "engine/ui/UIQuery.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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

std::string UIQuery::PathOf(const GameObject* go) {
    std::string path;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

namespace {

// Why a pointer at `p` would not reach `go` (active, under a canvas when `ui`), or nothing.
std::optional<std::string> MissAt(GameObject* go, Vector2 p, bool ui) {
    auto coord = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width) && p.y < static_cast<float>(Screen::height)))
        return "off screen (its centre is at " + coord(p.x) + "," + coord(static_cast<float>(Screen::height) - p.y) +
               " on a " + std::to_string(Screen::width) + "x" + std::to_string(Screen::height) + " screen)";
    EventSystem* events = EventSystem::current();
    if (!events) {
        if (ui) return std::string("nothing there takes touches (there is no event system)");
        return std::nullopt;
    }
    std::vector<RaycastResult> hits;
    events->RaycastAll(p, hits);
    GameObject* top = nullptr;
    for (auto& h : hits)
        if (h.gameObject) {
            top = h.gameObject.get();
            break;
        }
    if (!top) {
        if (ui) return std::string("nothing there takes touches");
        return std::nullopt;
    }
    if (top->transform()->IsChildOf(go->transform())) return std::nullopt;
    for (auto& h : hits)
        if (h.gameObject && h.gameObject->transform()->IsChildOf(go->transform()))
            return "covered by '" + UIQuery::PathOf(top) + "'";
    return "it takes no touches there; a finger would press '" + UIQuery::PathOf(top) + "'";
}

}  // namespace

std::optional<std::string> UIQuery::TapMiss(GameObject* go, Vector2& p) {
    if (!go) return "no such object";
    if (!go->activeInHierarchy()) return std::string("inactive");
    const bool ui = UnderCanvas(go);
    if (ui) Canvas::RefreshAll();
    auto atCentre = MissAt(go, p, ui);
    if (!atCentre) return std::nullopt;
    // A finger presses whatever part of it shows: try a grid over its rect, nearest the centre first.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!ui || !rt) return atCentre;
    Vector3 c[4];  // bottom-left, top-left, top-right, bottom-right
    rt->GetWorldCorners(c);
    auto at = [&](float u, float v) {
        const float x = c[0].x + u * (c[3].x - c[0].x) + v * (c[1].x - c[0].x);
        const float y = c[0].y + u * (c[3].y - c[0].y) + v * (c[1].y - c[0].y);
        return Vector2{x, y};
    };
    static constexpr float kSteps[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    std::vector<std::pair<float, Vector2>> points;
    for (float u : kSteps)
        for (float v : kSteps) {
            if (u == 0.5f && v == 0.5f) continue;
            points.emplace_back((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f), at(u, v));
        }
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [distance, q] : points)
        if (!MissAt(go, q, ui)) {
            p = q;
            return std::nullopt;
        }
    return atCentre;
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
