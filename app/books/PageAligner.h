#pragma once
// PageAligner: keeps a page decoration at a screen edge. When it starts it moves once, keeping
// its depth: Top puts its y at the screen's top edge − offsetDist, Bottom at the bottom edge +
// offsetDist, Left its x at the left edge + offsetDist, Right at the right edge − offsetDist; the
// other coordinate stays. Edges come from the main camera at the aligner's depth.
// CalculateOffset(camera) is the authoring aid: offsetDist from the current distance to the edge.
// Thread: main thread.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace app {

enum class AnchorType { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class PageAligner : public engine::Behaviour {
public:
    AnchorType anchorType = AnchorType::Top;
    float offsetDist = 0;
    float lastWidth = 0;
    float zPoint = 0;

    void CalculateOffset(const engine::Camera& sceneCamera);
    void Start() override;

private:
    // The world coordinate (y for Top/Bottom, x for Left/Right) of the chosen edge.
    float Edge(const engine::Camera& camera) const;
};

}  // namespace app
