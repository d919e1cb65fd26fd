#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<WorldRenderer>& Enabled() {
    static EnabledList<WorldRenderer> list;
    return list;
}
uint64_t nextCreationOrder = 1;
}  // namespace

uint64_t NextRenderCreationOrder() { return nextCreationOrder++; }

WorldView WorldView::Of(const Camera& camera) {
    WorldView v;
    Transform* t = camera.transform();
    v.cameraPosition = t->position();
    v.inverseRotation = t->rotation().inverse();
    v.rotated = !(v.inverseRotation.x == 0 && v.inverseRotation.y == 0 && v.inverseRotation.z == 0);
    v.pixelsPerUnit = camera.pixelsPerUnit();
    v.perspective = !camera.orthographic;
    v.focal = camera.perspectiveScale();
    v.nearPlane = camera.nearClipPlane;
    v.viewport = camera.pixelRect();
    v.centre = v.viewport.center();
    return v;
}

WorldRenderer::WorldRenderer() : creationOrder_(NextRenderCreationOrder()) {}

WorldRenderer::~WorldRenderer() { Unlist(); }

Vector3 WorldRenderer::sortPoint() const { return transform()->position(); }

void WorldRenderer::OnEnable() { Enabled().Add(this, listIndex_); }

void WorldRenderer::OnDisable() { Unlist(); }

void WorldRenderer::Unlist() {
    Enabled().Remove(listIndex_, [](WorldRenderer* r) -> int& { return r->listIndex_; });
}

const std::vector<WorldRenderer*>& WorldRenderer::all() { return Enabled().items(); }

}  // namespace engine
