#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<WorldRenderer*>& Enabled() {
    static std::vector<WorldRenderer*> list;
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

void WorldRenderer::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

void WorldRenderer::OnDisable() { Unlist(); }

void WorldRenderer::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = Enabled();
    WorldRenderer* last = list.back();
    list[static_cast<size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

const std::vector<WorldRenderer*>& WorldRenderer::all() { return Enabled(); }

}  // namespace engine
