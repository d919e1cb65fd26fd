#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    radius_ = value;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const {
    if (radius_ <= 0) return;
    ShapePiece2D piece;
    piece.kind = ShapePiece2D::Kind::Circle;
    piece.center = Vector2::Scale(offset(), scale);
    piece.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.push_back(std::move(piece));
}

}  // namespace engine
