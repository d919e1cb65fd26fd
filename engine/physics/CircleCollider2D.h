#pragma once
// CircleCollider2D: a circle of `radius` (local units) round the offset. Non-uniform scale
// takes the larger of |x| and |y|, so the circle stays round. A radius of zero or below gives no
// shape.
// Thread: main thread. Ownership: a component of its GameObject.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
