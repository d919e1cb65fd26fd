/*
 * Builds the screen geometry for a sprite or a plain colour and hands it to the render device.
 * OnRender skips empty rects, fits the aspect where that applies, then picks one draw method by
 * type; DrawFilled passes on to DrawSimple when the fill is full and to DrawRadial for the radial
 * methods. Shapes are worked out in the rect's local space with y up, and ToScreen turns them into
 * screen points when the vertices are made. Texture v runs downwards, so v0 belongs to the top
 * edge throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// The lower bound of 1 keeps a texture that reports zero size from causing a division by zero.
// Callers check first that the sprite has a texture.
UvRect SpriteUv(const Sprite& s) {
    float tw = static_cast<float>(std::max(1, s.texture->width()));
    float th = static_cast<float>(std::max(1, s.texture->height()));
    return {s.rect.x / tw, s.rect.y / th, (s.rect.x + s.rect.width) / tw, (s.rect.y + s.rect.height) / th};
}

// Maps a point of r to its matching place in uv. The vertical fraction is measured from yMax
// because v0 is the top; a side of zero length gives fraction 0.
Vector2 UvAt(const Rect& r, const UvRect& uv, Vector2 p) {
    float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height != 0 ? (r.yMax() - p.y) / r.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy};
}

// Where a ray from c at `deg` leaves the rect (c inside or on its edge).
Vector2 Exit(const Rect& r, Vector2 c, float deg) {
    float dx = std::cos(deg * Mathf::Deg2Rad), dy = std::sin(deg * Mathf::Deg2Rad);
    float t = Mathf::Infinity;
    // Each side the ray heads towards gives a distance, and the nearest wins. The 1e-6 cut-off
    // matters: the float cosine of 90 degrees is about -4e-8, not 0, so a ray going up from the
    // bottom-left corner would otherwise meet the left side at distance 0 and never reach the top.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (!std::isfinite(t) || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The part of rect r inside the wedge [lo, hi] degrees about c, as a fan's outer points.
std::vector<Vector2> WedgeOutline(const Rect& r, Vector2 c, float lo, float hi) {
    struct Corner {
        float rel;
        Vector2 p;
    };
    std::vector<Corner> corners;
    const Vector2 cs[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 p : cs) {
        Vector2 d = p - c;
        // A corner that coincides with the centre, as in Radial90, has no direction and is already
        // the fan's hub.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Angles are taken from lo and wrapped into one turn; fmod keeps the sign, hence the added
        // 360. For a square with lo = -270 and hi = -90, the top-left corner at 135 gives 405,
        // wraps to 45 and is inside the 180 degree wedge, while the top-right one at 45 gives 315
        // and is left out.
        float rel = std::fmod(a - lo, 360.0f);
        if (rel < 0) rel += 360.0f;
        // Corners within 0.001 degrees of either end are dropped, since Exit supplies those points
        // and a repeat would add a triangle with no area.
        if (rel > 1e-3f && rel < hi - lo - 1e-3f) corners.push_back({rel, p});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    std::vector<Vector2> out;
    out.push_back(Exit(r, c, lo));
    for (auto& k : corners) out.push_back(k.p);
    out.push_back(Exit(r, c, hi));
    return out;
}

// Shrinks one side to the sprite's ratio and shares out the freed room by pivot. A 200x100 sprite
// in a 100x100 rect becomes 100x50, raised by 25 when pivot.y is 0.5. Sizes of zero or less return
// the rect unchanged.
Rect FitAspect(const Rect& r, float spriteW, float spriteH, Vector2 pivot) {
    if (spriteW <= 0 || spriteH <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = spriteW / spriteH, rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

}  // namespace

// Sprite pixels become canvas units through the root canvas's reference value, or 100 without a
// canvas: 200 pixels at 200 per unit with a reference of 100 give 100 units.
float Image::preferredWidth() const {
    if (!sprite) return 0;
    Canvas* c = canvas();
    float ref = c ? c->rootCanvas()->referencePixelsPerUnit : 100.0f;
    return sprite->rect.width * ref / sprite->pixelsPerUnit;
}

float Image::preferredHeight() const {
    if (!sprite) return 0;
    Canvas* c = canvas();
    float ref = c ? c->rootCanvas()->referencePixelsPerUnit : 100.0f;
    return sprite->rect.height * ref / sprite->pixelsPerUnit;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // The anchors are brought to one point first, so that the size delta stands for the whole size
    // and not for a difference from a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void Image::OnRender(const UIDrawContext& ctx, Color c) {
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (preserveAspect && sprite && (type == Type::Simple || type == Type::Filled))
        r = FitAspect(r, sprite->rect.width, sprite->rect.height, rt->pivot());
    switch (type) {
        case Type::Sliced:
            // Without a texture or a border there is nothing to slice, so a plain quad is enough.
            // DrawSliced relies on this check, as it uses the sprite and its texture directly.
            if (sprite && sprite->texture && border.any()) return DrawSliced(ctx, r, c);
            return DrawSimple(ctx, r, c);
        case Type::Filled:
            return DrawFilled(ctx, r, c);
        case Type::Simple:
        case Type::Tiled:
            return DrawSimple(ctx, r, c);
    }
}

void Image::DrawSimple(const UIDrawContext& ctx, const Rect& r, Color c) {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 q[4] = {ToScreen(m, r.xMin(), r.yMin()), ToScreen(m, r.xMin(), r.yMax()), ToScreen(m, r.xMax(), r.yMax()),
                    ToScreen(m, r.xMax(), r.yMin())};
    if (sprite && sprite->texture)
        ctx.device->DrawQuad(*sprite->texture, q, SpriteUv(*sprite), c);
    else
        ctx.device->FillQuad(q, c);
}

void Image::DrawSliced(const UIDrawContext& ctx, const Rect& r, Color c) {
    const Sprite& sp = *sprite;
    // Border pixels per canvas unit: a sprite at 100 per unit, a reference of 100 and a multiplier
    // of 2 give 2, so a 20 pixel border is 10 units wide. The small lower bounds keep the
    // divisions finite.
    float ppu =
        sp.pixelsPerUnit / std::max(ctx.referencePixelsPerUnit, 1e-3f) * std::max(pixelsPerUnitMultiplier, 1e-3f);
    float L = border.left / ppu, R = border.right / ppu, B = border.bottom / ppu, T = border.top / ppu;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, leaving a middle of
    // zero width instead of crossed columns. The texture coordinates below stay unscaled, so the
    // whole border art is squeezed, not cropped.
    if (L + R > r.width) {
        float k = r.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > r.height) {
        float k = r.height / (B + T);
        B *= k;
        T *= k;
    }
    const float tw = static_cast<float>(std::max(1, sp.texture->width()));
    const float th = static_cast<float>(std::max(1, sp.texture->height()));
    const float xs[4] = {r.xMin(), r.xMin() + L, r.xMax() - R, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + B, r.yMax() - T, r.yMax()};
    const float us[4] = {sp.rect.x / tw, (sp.rect.x + border.left) / tw,
                         (sp.rect.x + sp.rect.width - border.right) / tw, (sp.rect.x + sp.rect.width) / tw};
    // Ordered from bottom to top to match ys, so the v values fall as the index rises.
    const float vs[4] = {(sp.rect.y + sp.rect.height) / th, (sp.rect.y + sp.rect.height - border.bottom) / th,
                         (sp.rect.y + border.top) / th, sp.rect.y / th};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Color32 col = c.ToColor32();
    RenderVertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v[j * 4 + i] = {ToScreen(m, xs[i], ys[j]), {us[i], vs[j]}, col};
    std::vector<int> idx;
    idx.reserve(54);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Vertices are stored row by row, four to a row, so adding 4 moves one row up. Nine
            // cells of two triangles need the 54 reserved indices, or 48 without the centre.
            int bl = j * 4 + i, tl = bl + 4, tr = tl + 1, br = bl + 1;
            idx.insert(idx.end(), {bl, tl, tr, bl, tr, br});
        }
    ctx.device->DrawTriangles(sp.texture.get(), v, idx);
}

void Image::DrawFilled(const UIDrawContext& ctx, const Rect& r, Color c) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    // A full fill is a plain quad, so the wedge code below only sees amounts strictly between 0
    // and 1.
    if (amount >= 1) return DrawSimple(ctx, r, c);
    if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical)
        return DrawRadial(ctx, r, c, amount);
    UvRect uv = sprite && sprite->texture ? SpriteUv(*sprite) : UvRect{};
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        // Rect and texture range are cut by the same fraction, so the sprite is uncovered rather
        // than squeezed. At 0.25, a 200 wide rect keeps 50 units, at the right end for origin 1
        // and at the left for any other value.
        float du = (uv.u1 - uv.u0) * amount;
        if (fillOrigin == 1) {
            part.x = r.xMax() - part.width;
            uv.u0 = uv.u1 - du;
        } else {
            uv.u1 = uv.u0 + du;
        }
    } else {
        part.height = r.height * amount;
        float dv = (uv.v1 - uv.v0) * amount;
        if (fillOrigin == 1) {
            part.y = r.yMax() - part.height;
            // Filling from the top keeps v0 and pulls v1 up; filling from the bottom keeps v1 and
            // moves v0, because v0 is the top.
            uv.v1 = uv.v0 + dv;
        } else {
            uv.v0 = uv.v1 - dv;
        }
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 q[4] = {ToScreen(m, part.xMin(), part.yMin()), ToScreen(m, part.xMin(), part.yMax()),
                    ToScreen(m, part.xMax(), part.yMax()), ToScreen(m, part.xMax(), part.yMin())};
    if (sprite && sprite->texture)
        ctx.device->DrawQuad(*sprite->texture, q, uv, c);
    else
        ctx.device->FillQuad(q, c);
}

void Image::DrawRadial(const UIDrawContext& ctx, const Rect& r, Color c, float amount) {
    Vector2 centre = r.center();
    float range = 360.0f, start = -90.0f;  // clockwise runs towards lower angles (y is up)
    // Wraps any origin into 0..3 so that it can index the tables: 5 becomes 1 and -1 becomes 3.
    const int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        const float dirs[4] = {-90, 0, 90, 180};
        start = dirs[o];
    } else if (fillMethod == FillMethod::Radial180) {
        const Vector2 centres[4] = {
            {r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float inward[4] = {90, 0, -90, 180};
        centre = centres[o];
        range = 180;
        // The start lies half the range to one side of the inward direction. From the bottom edge,
        // clockwise starts at 180 (left) and sweeps over the top towards 0.
        start = inward[o] + (fillClockwise ? 90.0f : -90.0f);
    } else {
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float bisector[4] = {45, -45, -135, 135};
        centre = corners[o];
        range = 90;
        start = bisector[o] + (fillClockwise ? 45.0f : -45.0f);
    }
    const float sweep = range * amount;
    // WedgeOutline needs lo below hi, so a clockwise sweep ends at start. Radial90 from the bottom
    // left, half filled, covers 45 to 90.
    const float lo = fillClockwise ? start - sweep : start;
    const float hi = fillClockwise ? start : start + sweep;
    std::vector<Vector2> outline = WedgeOutline(r, centre, lo, hi);

    UvRect uv = sprite && sprite->texture ? SpriteUv(*sprite) : UvRect{};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Color32 col = c.ToColor32();
    std::vector<RenderVertex> v;
    v.reserve(outline.size() + 1);
    // The centre is vertex 0 and each triangle joins it to two neighbouring outline points.
    // Coordinates are taken over the whole of r, so the visible part of the sprite stays in place
    // as the amount changes.
    v.push_back({ToScreen(m, centre.x, centre.y), UvAt(r, uv, centre), col});
    for (Vector2 p : outline) v.push_back({ToScreen(m, p.x, p.y), UvAt(r, uv, p), col});
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    ctx.device->DrawTriangles(sprite ? sprite->texture.get() : nullptr, v, idx);
}

}  // namespace engine::ui
