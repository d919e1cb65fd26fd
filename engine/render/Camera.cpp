#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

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
    // The flag keeps a repeated OnEnable from listing the camera twice.
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void Camera::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

// Falls back to the camera that was enabled first, whatever its depth.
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
    // The edges are clamped, not the size: x 0.5 with width 1 on an 800 pixel target gives 400 to
    // 800, a width of 400.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * s.x, y0 * s.y, x1 * s.x, y1 * s.y);
}

// The cast truncates, so adding a half rounds to the nearest pixel: 399.6 gives 400.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// tan of half the vertical field of view, kept away from 0 and 90 degrees.
float HalfFovTan(float fieldOfView) {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return std::tan(fov * 0.5f * 3.14159265358979f / 180.0f);
}
// Depths this close to the camera plane are taken as this far, so nothing divides by zero.
constexpr float kMinDepth = 1e-6f;
float SafeDepth(float z) { return std::fabs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z; }
// Perspective: pixels per world unit at one unit in front of the camera.
float PerspectiveScale(const Rect& r, float fieldOfView) { return r.height / (2.0f * HalfFovTan(fieldOfView)); }
}  // namespace

float Camera::perspectiveScale() const { return PerspectiveScale(pixelRect(), fieldOfView); }

float Camera::pixelsPerUnit() const {
    // A zero size would divide by zero. Normally, 600 pixels at size 5 give 60 pixels per unit.
    float size = orthographicSize != 0 ? orthographicSize : 1e-4f;
    return pixelRect().height / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 local = t->rotation().inverse() * (world - t->position());
    Rect r = pixelRect();
    // Perspective: points spread by 1/depth (behind the camera they come out mirrored, z < 0).
    float ppu = orthographic ? pixelsPerUnit() : PerspectiveScale(r, fieldOfView) / SafeDepth(local.z);
    return {r.center().x + local.x * ppu, r.center().y + local.y * ppu, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Transform* t = transform();
    Rect r = pixelRect();
    float ppu = orthographic ? pixelsPerUnit() : PerspectiveScale(r, fieldOfView) / SafeDepth(screen.z);
    Vector3 local{(screen.x - r.center().x) / ppu, (screen.y - r.center().y) / ppu, screen.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    Rect r = pixelRect();
    // An empty rectangle gives 0 instead of dividing by zero.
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
    // Both kinds start on the near plane. Orthographic rays run parallel to the view;
    // perspective ones run from the camera's position through the screen point.
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - transform()->position());
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Rect r = pixelRect();
    // The z passed here has no effect, since ScreenPointToRay puts in nearClipPlane.
    return ScreenPointToRay({r.x + v.x * r.width, r.y + v.y * r.height, 0});
}

}  // namespace engine
