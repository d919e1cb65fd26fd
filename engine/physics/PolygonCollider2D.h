#pragma once
// PolygonCollider2D: a shape of one or more closed paths (local units, concave allowed; a path
// inside another is a hole, even-odd), cut into convex pieces for the physics world
// (PolygonDecomposition).
// From a sprite: `SetPathsFromSprite` traces the sprite's opaque outline (SpriteOutline), the
// shape of a colouring part or a sticker. A collider added to an object whose SpriteRenderer
// has a sprite, and given no paths before it is first enabled, traces that sprite itself
// (following the renderer's flips).
// Limits: a path with fewer than 3 distinct points, or with no area, adds nothing.
// Thread: main thread. Ownership: a component of its GameObject; keeps its own copy of the paths.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/SpriteOutline.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Path2D>& paths() const { return paths_; }
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPath(Path2D points);  // one path only
    void SetPaths(std::vector<Path2D> paths);
    // Traces the sprite's outline; false (paths left empty) when it has no opaque pixels.
    bool SetPathsFromSprite(const Sprite& sprite, const SpriteOutlineOptions& options = {});
    // Convex pieces in local units (before scale), as the physics world holds them.
    const std::vector<Path2D>& pieces() const;

    void OnEnable() override;

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const override;

private:
    std::vector<Path2D> paths_;
    mutable std::vector<Path2D> pieces_;
    mutable bool piecesValid_ = false;
    bool pathsGiven_ = false;
};

}  // namespace engine
