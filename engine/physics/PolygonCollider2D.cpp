#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void PolygonCollider2D::SetPath(Path2D points) { SetPaths({std::move(points)}); }

void PolygonCollider2D::SetPaths(std::vector<Path2D> paths) {
    paths_ = std::move(paths);
    pathsGiven_ = true;
    piecesValid_ = false;
    MarkShapeChanged();
}

bool PolygonCollider2D::SetPathsFromSprite(const Sprite& sprite, const SpriteOutlineOptions& options) {
    SetPaths(SpriteOutline::Trace(sprite, options));
    return !paths_.empty();
}

const std::vector<Path2D>& PolygonCollider2D::pieces() const {
    if (!piecesValid_) {
        pieces_ = PolygonDecomposition::ConvexPieces(paths_);
        piecesValid_ = true;
    }
    return pieces_;
}

void PolygonCollider2D::OnEnable() {
    if (!pathsGiven_) {
        // The first time: take the shape of the sprite this object shows.
        pathsGiven_ = true;
        if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) {
            SpriteOutlineOptions o;
            o.flipX = sr->flipX;
            o.flipY = sr->flipY;
            if (!SetPathsFromSprite(*sr->sprite, o))
                Debug::LogWarning("PolygonCollider2D on '" + gameObject()->name() + "': the sprite has no opaque pixels");
        }
    }
    Collider2D::OnEnable();
}

void PolygonCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const {
    for (const Path2D& piece : pieces()) {
        ShapePiece2D p;
        for (Vector2 v : piece) p.points.push_back(Vector2::Scale(v + offset(), scale));
        out.push_back(std::move(p));
    }
}

}  // namespace engine
