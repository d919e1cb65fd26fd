#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    // The engine may tear a world down without OnDisable; never leave a dangling entry.
    if (listed_) std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void Camera::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

Vector2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Rect Camera::pixelRect() const {
    Vector2 s = TargetSize();
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * s.x, y0 * s.y, x1 * s.x, y1 * s.y);
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    float size = orthographicSize != 0 ? orthographicSize : 1e-4f;
    return pixelRect().height / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 local = t->rotation().inverse() * (world - t->position());
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    return {r.center().x + local.x * ppu, r.center().y + local.y * ppu, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Transform* t = transform();
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    Vector3 local{(screen.x - r.center().x) / ppu, (screen.y - r.center().y) / ppu, screen.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + v.x * r.width, r.y + v.y * r.height, v.z});
}

Rect Camera::ScreenEdgesInWorld(float distance) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3 v : {Vector3{0, 0, distance}, Vector3{0, 1, distance}, Vector3{1, 1, distance}, Vector3{1, 0, distance}}) {
        Vector3 w = ViewportToWorldPoint(v);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // Orthographic: every ray is parallel to the view, starting on the near plane.
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray(origin, transform()->forward());
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Rect r = pixelRect();
    return ScreenPointToRay({r.x + v.x * r.width, r.y + v.y * r.height, 0});
}

}  // namespace engine
