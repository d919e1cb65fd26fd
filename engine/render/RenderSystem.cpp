#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
namespace {

// The pointer is not owned: an overlay must be removed before it is destroyed. The sequence
// settles ties between equal sorting orders, the earlier added being drawn first.
struct OverlayEntry {
    IScreenOverlay* overlay;
    uint64_t sequence;
};

struct State {
    std::vector<OverlayEntry> overlays;
    uint64_t nextSequence = 1;
    RenderStats lastStats;
    // Reused every frame so drawing allocates nothing in the steady state.
    struct Item {
        int layer;
        int order;
        float distance;
        uint64_t creation;
        SpriteRenderer* renderer;
        Vector2 corners[4];
        WorldRenderer* world = nullptr;  // set for lines, particles and world text (renderer null)
    };
    // Refilled by each RenderCamera call, so one camera's pass must finish before the next begins.
    std::vector<Item> items;
};

State& S() {
    static State s;
    return s;
}

// Lowest depth comes first, so higher cameras paint over it. Equal depths keep the order of
// allCameras() because the sort is stable.
std::vector<Camera*> SortedByDepth(bool withTarget) {
    std::vector<Camera*> out;
    for (Camera* c : Camera::allCameras())
        if (static_cast<bool>(c->targetTexture) == withTarget) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Half a pixel of slack absorbs rounding: on a target 800 wide, a view from 0.4 to 799.6 still
// counts as full.
bool CoversTarget(const Rect& r, const RenderDevice& d) {
    return r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= static_cast<float>(d.targetWidth()) - 0.5f &&
           r.yMax() >= static_cast<float>(d.targetHeight()) - 0.5f;
}

}  // namespace

void RenderSystem::AddOverlay(IScreenOverlay* overlay) {
    auto& list = S().overlays;
    // Adding an overlay twice keeps its first entry and its place among equals.
    for (auto& e : list)
        if (e.overlay == overlay) return;
    list.push_back({overlay, S().nextSequence++});
}

void RenderSystem::RemoveOverlay(IScreenOverlay* overlay) {
    std::erase_if(S().overlays, [overlay](const OverlayEntry& e) { return e.overlay == overlay; });
}

const RenderStats& RenderSystem::lastFrameStats() { return S().lastStats; }

void RenderSystem::RenderCamera(RenderDevice& device, const Camera& camera) {
    Rect view = camera.pixelRect();
    if (view.width <= 0 || view.height <= 0) return;
    const bool full = CoversTarget(view, device);
    device.SetClipRect(full ? std::nullopt : std::optional<PixelRect>(PixelRect::Enclosing(view)));
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        if (full)
            device.Clear(camera.backgroundColor);
        else
            device.FillRect(view, camera.backgroundColor, BlendMode::Opaque);
    }

    const WorldView worldView = WorldView::Of(camera);
    auto project = [&](Vector3 p) { return worldView.Project(p); };

    auto& items = S().items;
    items.clear();
    for (SpriteRenderer* sr : SpriteRenderer::all()) {
        if (!sr->sprite || !sr->sprite->texture || sr->color.a <= 0) continue;
        if (!camera.DrawsLayer(sr->gameObject()->layer())) continue;
        Vector3 world[4];
        if (!sr->GetWorldCorners(world)) continue;
        State::Item item{sr->sortingLayer, sr->sortingOrder, 0, sr->creationOrder(), sr, {}};
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        bool tooNear = false;
        for (int i = 0; i < 4; ++i) {
            Vector3 s = project(world[i]);
            tooNear |= worldView.TooNear(s.z);
            item.corners[i] = {s.x, s.y};
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
        // Off-screen sprites (and, in perspective, those reaching behind the near plane) never
        // reach the sort or the device.
        if (tooNear || x1 <= view.x || x0 >= view.xMax() || y1 <= view.y || y0 >= view.yMax()) {
            device.NoteCulled();
            continue;
        }
        item.distance = project(sr->transform()->position()).z;
        items.push_back(item);
    }
    // Lines, particles and world text join the same order; each culls itself when drawn.
    for (WorldRenderer* wr : WorldRenderer::all()) {
        if (!wr->HasContent() || !camera.DrawsLayer(wr->gameObject()->layer())) continue;
        State::Item item{wr->sortingLayer, wr->sortingOrder, project(wr->sortPoint()).z, wr->creationOrder(),
                         nullptr, {}, wr};
        items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [](const State::Item& a, const State::Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;  // far ones first
        return a.creation < b.creation;
    });
    for (auto& item : items) {
        if (item.world) {
            item.world->Draw(device, worldView);
            continue;
        }
        SpriteRenderer* sr = item.renderer;
        const Sprite& sp = *sr->sprite;
        Texture2D& tex = *sp.texture;
        float tw = static_cast<float>(std::max(1, tex.width())), th = static_cast<float>(std::max(1, tex.height()));
        UvRect uv{sp.rect.x / tw, sp.rect.y / th, (sp.rect.x + sp.rect.width) / tw, (sp.rect.y + sp.rect.height) / th};
        if (sr->flipX) std::swap(uv.u0, uv.u1);
        if (sr->flipY) std::swap(uv.v0, uv.v1);
        device.DrawQuad(tex, item.corners, uv, sr->color, sr->blendMode);
    }
    device.SetClipRect(std::nullopt);
}

void RenderSystem::RenderFrame(RenderDevice& device) {
    // Screen follows the window; the offscreen target follows Screen (tests and --size set it).
    if (!device.offscreen()) {
        device.SyncOutputSize();
        if (Screen::width != device.width() || Screen::height != device.height())
            Screen::SetSize(device.width(), device.height());
    } else if (Screen::width != device.width() || Screen::height != device.height()) {
        if (Screen::width > 0 && Screen::height > 0) (void)device.ResizeOffscreen(Screen::width, Screen::height);
    }
    device.ResetStats();

    for (Camera* cam : SortedByDepth(true)) {
        if (!device.SetRenderTarget(cam->targetTexture.get())) continue;
        RenderCamera(device, *cam);
    }
    (void)device.SetRenderTarget(nullptr);

    auto cameras = SortedByDepth(false);
    if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::SolidColor ||
        !CoversTarget(cameras.front()->pixelRect(), device))
        device.Clear(Color::black());
    for (Camera* cam : cameras) RenderCamera(device, *cam);

    auto overlays = S().overlays;
    std::stable_sort(overlays.begin(), overlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        int oa = a.overlay->overlaySortingOrder(), ob = b.overlay->overlaySortingOrder();
        return oa != ob ? oa < ob : a.sequence < b.sequence;
    });
    for (auto& e : overlays) {
        // An overlay drawn earlier this frame may have removed a later one.
        bool stillListed = std::any_of(S().overlays.begin(), S().overlays.end(),
                                       [&](const OverlayEntry& o) { return o.overlay == e.overlay; });
        if (!stillListed) continue;
        device.SetClipRect(std::nullopt);
        e.overlay->RenderOverlay(device);
    }
    device.SetClipRect(std::nullopt);
    device.Flush();
    S().lastStats = device.stats();
}

}  // namespace engine
