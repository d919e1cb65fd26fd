/*
 * Lays a string out into a cached picture at the canvas's pixel scale and draws it as one textured
 * quad. OnRender asks BuildBlock for the picture; BuildBlock collects the settings through
 * SettingsFor and returns the cached block while they match those it was built for. Setting the
 * text or a public field marks nothing dirty: the change is found by that comparison at the next
 * call. The preferred sizes are measured apart from the cache, in pixels, and divided by the scale
 * to give canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// `colourMatters`: only colour tags bake the colour into the picture.
bool Same(const TextSettings& a, const TextSettings& b, bool colourMatters) {
    // Alpha is not compared, because OnRender applies it through the tint; a fade therefore needs
    // no new layout.
    return a.fontFamily == b.fontFamily && a.pixelSize == b.pixelSize && a.style == b.style &&
           a.richText == b.richText && a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.boxWidth == b.boxWidth &&
           a.boxHeight == b.boxHeight && a.sizeScale == b.sizeScale &&
           (!colourMatters || (a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b));
}

}  // namespace

Text::Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f); }

void Text::SetText(std::string text) { text_ = std::move(text); }

std::string Text::shownText() const { return supportRichText ? StripRichText(text_) : text_; }

float Text::CurrentScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextSettings Text::SettingsFor(float scale) const {
    TextSettings st;
    st.fontFamily = font;
    // Rounded to whole pixels and kept at 1 or more: size 14 at scale 1.5 gives 21.
    st.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    st.style = fontStyle;
    st.color = color;
    st.richText = supportRichText;
    st.alignment = alignment;
    st.horizontalOverflow = horizontalOverflow;
    st.verticalOverflow = verticalOverflow;
    st.lineSpacing = lineSpacing;
    if (RectTransform* rt = rectTransform()) {
        st.boxWidth = rt->rect().width * scale;
        st.boxHeight = rt->rect().height * scale;
    }
    st.sizeScale = scale;
    return st;
}

std::shared_ptr<const TextBlock> Text::BuildBlock() {
    const float scale = CurrentScale();
    TextSettings st = SettingsFor(scale);
    // Kept beside the settings because st holds the size from fontSize, not the best-fit limits,
    // so a changed limit would go unnoticed.
    const int fit[3] = {resizeTextForBestFit ? 1 : 0, resizeTextMinSize, resizeTextMaxSize};
    const bool tagged = supportRichText && text_.find("<color") != std::string::npos;
    if (block_ && text_ == builtText_ && Same(st, builtFor_, tagged) && std::equal(fit, fit + 3, builtFit_))
        return block_;
    // Stored before best fit replaces st.pixelSize. Storing the replaced size would make the next
    // comparison fail and rebuild the block on every call.
    builtFor_ = st;
    builtText_ = text_;
    std::copy(fit, fit + 3, builtFit_);
    usedFontSize_ = fontSize;
    if (resizeTextForBestFit) {
        // The largest size that fits; the smallest allowed when none does.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
        // Binary search, which relies on smaller sizes fitting whenever a larger one does. For
        // 10..40 it tries 25 first; if that fits it goes on in 26..40, otherwise in 10..24.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextSettings trial = st;
            trial.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(mid) * scale)));
            if (TextLayout::Measure(text_, trial).fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        usedFontSize_ = best;
        st.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(best) * scale)));
    }
    block_ = TextLayout::Build(text_, st);
    return block_;
}

float Text::preferredWidth() const {
    const float scale = CurrentScale();
    TextSettings st = SettingsFor(scale);
    // Clearing the box keeps the current rect from limiting the measurement. The size measured is
    // fontSize, even with best fit on.
    st.boxWidth = 0;
    st.boxHeight = 0;
    return TextLayout::Measure(text_, st).preferredWidth / scale;
}

float Text::preferredHeight() const {
    const float scale = CurrentScale();
    TextSettings st = SettingsFor(scale);
    // The width stays set, since the height depends on where the lines wrap.
    st.boxHeight = 0;
    return TextLayout::Measure(text_, st).preferredHeight / scale;
}

Rect Text::drawBounds() const {
    // Overflowing text may draw outside its rect; never cull it by the rect alone.
    if (horizontalOverflow == HorizontalWrapMode::Overflow || verticalOverflow == VerticalWrapMode::Overflow)
        return {-1e9f, -1e9f, 2e9f, 2e9f};
    return Graphic::drawBounds();
}

void Text::OnRender(const UIDrawContext& ctx, Color c) {
    if (text_.empty()) return;
    auto block = BuildBlock();
    if (!block || !block->texture) return;
    const Rect& r = rectTransform()->rect();
    const float s = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1.0f;
    // The block's offset is in pixels from the rect's top-left corner with y downwards, while the
    // rect's y grows upwards. With yMax 20, y 6, height 20 and scale 2, the quad spans 17 down to
    // 7.
    const float x0 = r.xMin() + static_cast<float>(block->x) / s;
    const float y1 = r.yMax() - static_cast<float>(block->y) / s;
    const float x1 = x0 + static_cast<float>(block->width) / s;
    const float y0 = y1 - static_cast<float>(block->height) / s;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 q[4] = {ToScreen(m, x0, y0), ToScreen(m, x0, y1), ToScreen(m, x1, y1), ToScreen(m, x1, y0)};
    // Unscaled, upright text lands on whole pixels so the glyphs stay crisp.
    const float bw = static_cast<float>(block->width), bh = static_cast<float>(block->height);
    // The first two tests demand an upright left edge and a level bottom edge; the other two
    // demand a screen size within half a pixel of the picture's. The signed differences also keep
    // mirrored text out.
    if (std::fabs(q[0].x - q[1].x) < 0.01f && std::fabs(q[0].y - q[3].y) < 0.01f &&
        std::fabs((q[2].x - q[0].x) - bw) < 0.5f && std::fabs((q[1].y - q[0].y) - bh) < 0.5f) {
        float px = std::round(q[0].x), py = std::round(q[0].y);
        // Only the bottom-left corner is rounded; the others follow from the picture's size, so
        // one texel covers one pixel.
        q[0] = {px, py};
        q[1] = {px, py + bh};
        q[2] = {px + bw, py + bh};
        q[3] = {px + bw, py};
    }
    // Without tintRgb the picture keeps its own colours, so the tint passes on only the alpha.
    Color tint = block->tintRgb ? c : Color(1, 1, 1, c.a);
    ctx.device->DrawQuad(*block->texture, q, UvRect{}, tint);
}

}  // namespace engine::ui
