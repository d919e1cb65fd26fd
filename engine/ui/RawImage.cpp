/*
 * Sizes the rect to its texture and draws that texture as one quad, or a plain colour without one.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float w = 0, h = 0;
    if (renderTexture) {
        w = static_cast<float>(renderTexture->width());
        h = static_cast<float>(renderTexture->height());
    } else if (texture) {
        w = static_cast<float>(texture->width());
        h = static_cast<float>(texture->height());
    } else {
        return;
    }
    // Joins the anchors into a point, so that the size delta below is the whole size; stretched
    // anchors would add their share of the parent.
    rt->SetAnchorMax(rt->anchorMin());
    // Counts only the part shown: a 512 x 256 texture with a uvRect width of 0.5 and height of 1
    // gives 256 x 256.
    rt->SetSizeDelta({w * uvRect.width, h * uvRect.height});
}

void RawImage::OnRender(const UIDrawContext& ctx, Color c) {
    const Rect& r = rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 q[4] = {ToScreen(m, r.xMin(), r.yMin()), ToScreen(m, r.xMin(), r.yMax()), ToScreen(m, r.xMax(), r.yMax()),
                    ToScreen(m, r.xMax(), r.yMin())};
    // uvRect counts rows from the bottom; the device counts them from the top.
    UvRect uv{uvRect.x, 1.0f - uvRect.yMax(), uvRect.xMax(), 1.0f - uvRect.y};
    if (renderTexture)
        ctx.device->DrawQuad(*renderTexture, q, uv, c);
    else if (texture)
        ctx.device->DrawQuad(*texture, q, uv, c);
    else
        ctx.device->FillQuad(q, c);
}

}  // namespace engine::ui
