#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    size_ = value;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const {
    if (size_.x <= 0 || size_.y <= 0) return;
    const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    ShapePiece2D piece;
    for (Vector2 c : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}})
        piece.points.push_back(Vector2::Scale(c + offset(), scale));
    out.push_back(std::move(piece));
}

}  // namespace engine
