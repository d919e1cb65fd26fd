#pragma once
// SoftwareTriangles: keeps textured triangles within what SDL's software rasteriser can draw.
// That rasteriser finds each texel from the triangle's corners in 32-bit integers: a texel
// coordinate of a corner times the triangle's doubled area (in half pixels). A large triangle
// over a wide texture (a card or a line of text turned a little, a background scaled up) runs
// past 2^31, and the texels it reads lie far outside the texture: torn pictures, stray reads, a
// crash. Such triangles are cut into smaller ones that draw the same picture.
// Cutting: every triangle of one draw is cut into n x n by dividing each edge into n equal
// parts, so two triangles sharing an edge share the new corners exactly and no seam opens.
// Each new triangle gets three corners of its own, which also keeps SDL from taking pairs of
// them for an upright rectangle (it would blit those, and gets turned pictures wrong).
// Thread: any (pure functions).
#include <SDL_render.h>

#include <span>
#include <vector>

namespace engine {

// Texture coordinates outside [0, 1] make SDL refuse the whole draw; rounding can put an edge
// a hair beyond.
void ClampTexCoords(std::span<SDL_Vertex> vertices);

// Into how many parts each edge of the triangles `indices` names (three each) must be cut so
// that every part stays within the rasteriser's bounds over a texW x texH texture; 1 means
// they can be drawn as they are, 0 that they are too large to draw at all (thousands of
// screens across). Positions are SDL's (pixels, top-left origin).
int SoftwareTriangleSplits(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int texW, int texH);

// Every triangle cut into n x n, positions, texture coordinates and colours interpolated;
// parts wholly outside the targetW x targetH target are left out.
void SplitTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int n, int targetW,
                    int targetH, std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace engine
