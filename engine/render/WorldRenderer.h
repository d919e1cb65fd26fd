#pragma once
// WorldRenderer: the base of everything a camera draws in the world besides sprites (lines,
// particles, world text). Cameras gather sprites and these into ONE list sorted by
// (sortingLayer, sortingOrder, distance far to near, creation order) — the order sprites have
// always used — so any kind can sit in front of or behind any other. Creation order comes from
// one counter shared with SpriteRenderer, so ties between kinds fall to whichever was made first.
// A renderer draws itself through the device (triangles or quads) given a WorldView, the
// camera's world-to-pixel mapping for this draw.
// Thread: main thread. Ownership: a component of its GameObject; the list of enabled world
// renderers holds no ownership (an entry leaves on disable and on destruction).
#include <algorithm>

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;

// How one camera maps the world onto its target's pixels (bottom-left origin).
struct WorldView {
    Vector3 cameraPosition;
    Quaternion inverseRotation;
    bool rotated = false;
    float pixelsPerUnit = 1;  // orthographic: pixels per world unit at every depth
    bool perspective = false;
    float focal = 1;           // perspective: pixels per world unit at one unit of depth
    float nearPlane = 0.3f;    // perspective: nothing nearer than this is drawn
    Vector2 centre;  // the target pixel the camera's axis goes through
    Rect viewport;   // the camera's pixel rect

    static WorldView Of(const Camera& camera);
    // Pixels per world unit at `depth` in front of the camera.
    float ScaleAt(float depth) const { return perspective ? focal / std::max(depth, 1e-6f) : pixelsPerUnit; }
    // Whether a point at `depth` is too near (or behind the camera) to be drawn.
    bool TooNear(float depth) const { return perspective && depth < nearPlane; }
    // Target pixels (x, y) and the distance in front of the camera (z), as
    // Camera::WorldToScreenPoint gives them.
    Vector3 Project(Vector3 world) const {
        Vector3 d = world - cameraPosition;
        if (rotated) d = inverseRotation * d;
        const float ppu = ScaleAt(d.z);
        return {centre.x + d.x * ppu, centre.y + d.y * ppu, d.z};
    }
    // Whether a pixel box misses the viewport entirely.
    bool Misses(float x0, float y0, float x1, float y1) const {
        return x1 <= viewport.x || x0 >= viewport.xMax() || y1 <= viewport.y || y0 >= viewport.yMax();
    }
};

// The next number of the creation order sprites and world renderers share.
uint64_t NextRenderCreationOrder();

class WorldRenderer : public Behaviour {
public:
    WorldRenderer();
    ~WorldRenderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;
    BlendMode blendMode = BlendMode::Alpha;

    uint64_t creationOrder() const { return creationOrder_; }
    // The point whose distance from the camera breaks sorting ties (the object's position).
    virtual Vector3 sortPoint() const;
    // False when there is nothing to draw (cameras then skip it before sorting).
    virtual bool HasContent() const = 0;
    virtual void Draw(RenderDevice& device, const WorldView& view) = 0;

    // Enabled world renderers, in no particular order.
    static const std::vector<WorldRenderer*>& all();

    // Kinds that override these must call them: they keep the list cameras walk.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    uint64_t creationOrder_;
    int listIndex_ = -1;
};

}  // namespace engine
