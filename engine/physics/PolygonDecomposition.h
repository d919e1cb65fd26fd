#pragma once
// PolygonDecomposition: turns outlines (closed paths, concave allowed, holes allowed) into convex
// pieces of at most kMaxConvexVertices corners, the only polygons the 2D physics can hold.
// Paths nest even-odd: a path inside one other path is a hole in it, a path inside that hole is
// an island again. Each piece is counter-clockwise; their union is the filled area.
// Method: holes are bridged into their outline, the result is cut into triangles by ear
// clipping, and neighbouring triangles are merged while the merge stays convex and small.
// Limits: self-crossing paths give pieces that cover roughly the same area (no crash, no
// endless loop); repeated points, straight-line points and paths under `minArea` are dropped.
// Thread: any (pure functions). Cost: O(n²) in the number of corners; trace outlines simplified.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

using Path2D = std::vector<Vector2>;

struct PolygonDecomposition {
    static constexpr int kMaxConvexVertices = 8;

    static std::vector<Path2D> ConvexPieces(const std::vector<Path2D>& paths, float minArea = 1e-6f);
    // Ear-clipped triangles of the same area (three points each, counter-clockwise).
    static std::vector<Path2D> Triangles(const std::vector<Path2D>& paths, float minArea = 1e-6f);

    // Signed area (positive when counter-clockwise).
    static float SignedArea(const Path2D& path);
    // Even-odd point test over all the paths (points on an edge may fall either way).
    static bool Contains(const std::vector<Path2D>& paths, Vector2 p);
};

}  // namespace engine
