#pragma once
// Camera: a view of the world. It sits at its Transform's position looking along +z (its z
// rotation turns the view). Orthographic (the default): `orthographicSize` is half the visible
// height in world units. Perspective (`orthographic = false`): `fieldOfView` is the vertical
// angle in degrees, and the visible height grows with the distance in front of the camera.
// Point mapping (WorldToScreenPoint, ScreenToWorldPoint, ScreenPointToRay) and drawing follow
// both kinds (a perspective camera draws each corner where WorldToScreenPoint puts it; pictures
// are mapped across their corners, and what reaches nearer than nearClipPlane is not drawn). Cameras draw in `depth` order (lowest first), each clearing as its clearFlags say and
// drawing the sprites whose layer is in its cullingMask; a camera with a targetTexture draws
// into that instead of the screen (before the screen's cameras).
// Screen points are pixels from the BOTTOM-LEFT corner (as Input gives them); the z of a screen
// point is the distance in front of the camera.
// Thread: main thread. Ownership: a component of its GameObject; the list of enabled cameras
// holds no ownership.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;
    bool orthographic = true;
    float fieldOfView = 60.0f;  // vertical, degrees; perspective only (clamped to 1..179)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn
    Rect rect{0, 0, 1, 1};               // normalised part of the target it draws on
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The part of its target it draws on, in pixels (bottom-left origin).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit of the orthographic view.
    float pixelsPerUnit() const;
    // Perspective: screen pixels per world unit at one unit in front of the camera.
    float perspectiveScale() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // The edges of what the camera shows, in world x and y on the plane `distance` in front of
    // it (for placing things at the screen's border): xMin is the left edge, yMax the top. A
    // turned camera gives the box around its turned view.
    Rect ScreenEdgesInWorld(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;
    bool listed_ = false;
};

}  // namespace engine
