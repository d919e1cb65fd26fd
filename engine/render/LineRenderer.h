#pragma once
// LineRenderer: a polyline in the world drawn as one batch of solid-colour triangles. Points are
// in world space, or in the object's local space (moved, turned and scaled with it) when
// useWorldSpace is false. Width is in world units: per point when `widths` has one entry per
// point, else running from startWidth to endWidth along the line's length. Colour runs from
// startColor to endColor the same way. Corners are mitred (a mitre reaching further than one
// width from its point is cut there); roundCaps puts half discs on both ends (roundCapSegments
// triangles each); loop closes the line back to its first point. Sorted with sprites and the
// other world renderers.
// Cost: two vertices per point, built into buffers the renderer keeps (it allocates nothing once
// they have grown) and handed to the device as one triangle list. Points closer than a
// thousandth of a pixel to the previous one are skipped.
// Limits: points that are not finite numbers are left out; fewer than two distinct points draw
// nothing. Thread: main thread.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::vector<float> widths;  // per point, when it has exactly one entry per point
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool roundCaps = false;
    int roundCapSegments = 8;

    // World-space box around the points (the width not included).
    Bounds bounds() const;

    bool HasContent() const override { return points_.size() >= 2; }
    Vector3 sortPoint() const override;
    void Draw(RenderDevice& device, const WorldView& view) override;

private:
    std::vector<Vector3> points_;
    // Reused between frames.
    std::vector<Vector2> pixels_;
    std::vector<float> kept_;  // per kept point: length so far (pixels), its own width or -1, scale
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
