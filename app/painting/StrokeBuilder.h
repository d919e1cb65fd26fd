#pragma once
// StrokeBuilder: the line strokes of a drawing surface, kept apart from any one scene so every
// painting surface builds strokes the same way.
// - Begin: a stroke from the stroke template at a point and a depth, with two equal points (a tap
//   leaves a visible dot of zero length), in the given colour; the depth then steps towards the
//   camera so the next stroke lies in front of this one.
// - Add: a point joins the stroke only when it lies at least `interval` from the last stored one;
//   it takes the stroke's own depth, so a whole stroke lies in one layer.
// - Restore: a whole stroke from stored points and colour (its width comes from the template).
// Thread: main thread. Ownership: strokes are scene objects; the builder holds none of them.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class LineRenderer;
}

namespace app {

class StrokeBuilder {
public:
    // How much nearer the camera each new stroke lies than the one before.
    static constexpr float kLayerStep = 0.0001f;

    // `layerZ` is the depth of this stroke; it is lowered by kLayerStep. `last` becomes the start.
    static engine::LineRenderer* Begin(const engine::Prefab& strokeTemplate, engine::Vector2 point, engine::Color colour,
                                       float& layerZ, engine::Vector3& last);
    // Whether the point was stored.
    static bool Add(engine::LineRenderer& stroke, engine::Vector2 point, float interval, engine::Vector3& last);
    static engine::LineRenderer* Restore(const engine::Prefab& strokeTemplate, std::vector<engine::Vector3> points,
                                         engine::Color colour);
    static void SetColour(engine::LineRenderer& stroke, engine::Color colour);
};

}  // namespace app
