#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
namespace {
EnabledList<SpriteRenderer>& Enabled() {
    static EnabledList<SpriteRenderer> list;
    return list;
}
}  // namespace

// One counter with the other world renderers, so ties between kinds sort by age.
SpriteRenderer::SpriteRenderer() : creationOrder_(NextRenderCreationOrder()) {}

SpriteRenderer::~SpriteRenderer() { Unlist(); }

void SpriteRenderer::OnEnable() { Enabled().Add(this, listIndex_); }

void SpriteRenderer::OnDisable() { Unlist(); }

void SpriteRenderer::Unlist() {
    Enabled().Remove(listIndex_, [](SpriteRenderer* r) -> int& { return r->listIndex_; });
}

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return Enabled().items(); }

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return false;
    float w = sprite->WorldWidth(), h = sprite->WorldHeight();
    float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    float x1 = x0 + w, y1 = y0 + h;
    // Mirroring happens about the pivot, so the drawn box moves when the pivot is off-centre.
    if (flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
    if (flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x0, y1, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x1, y0, 0});
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 c[4];
    if (!GetWorldCorners(c)) return Bounds(transform()->position(), Vector3::zero());
    // Starting at a corner rather than the origin keeps the box tight; under rotation it is the
    // axis-aligned box around the turned quad.
    Bounds b(c[0], Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    return b;
}

}  // namespace engine
