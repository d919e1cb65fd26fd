#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontFamily == b.fontFamily && a.pixelSize == b.pixelSize && a.style == b.style && a.color == b.color &&
           a.richText == b.richText && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing;
}

// 0, 0.5 or 1 across and up for an anchor.
Vector2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

bool TextMesh::Refresh() {
    TextSettings st;
    st.fontFamily = fontFamily;
    st.pixelSize = std::clamp(fontSize, 1, 512);
    st.style = fontStyle;
    st.color = color;
    st.richText = richText;
    st.alignment = alignment;
    st.lineSpacing = lineSpacing;
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    if (valid_ && builtText_ == text && Same(st, built_)) return block_ && block_->texture;
    built_ = st;
    builtText_ = text;
    valid_ = true;
    block_.reset();
    boxWidth_ = boxHeight_ = 0;
    if (text.empty()) return false;
    TextMetrics metrics = TextLayout::Measure(text, st);
    boxWidth_ = std::ceil(metrics.preferredWidth);
    boxHeight_ = std::ceil(metrics.preferredHeight);
    st.boxWidth = boxWidth_;
    st.boxHeight = boxHeight_;
    block_ = TextLayout::Build(text, st);
    return block_ && block_->texture;
}

void TextMesh::LocalBox(Vector2 box[4], Vector2 picture[4]) const {
    const float unit = pixelsPerUnit > 0 ? characterSize / pixelsPerUnit : 0.0f;
    const Vector2 f = AnchorFraction(anchor);
    const float left = -f.x * boxWidth_ * unit, bottom = -f.y * boxHeight_ * unit;
    const float right = left + boxWidth_ * unit, top = bottom + boxHeight_ * unit;
    box[0] = {left, bottom};
    box[1] = {left, top};
    box[2] = {right, top};
    box[3] = {right, bottom};
    float px0 = left, px1 = left, py0 = top, py1 = top;
    if (block_) {
        px0 = left + static_cast<float>(block_->x) * unit;
        px1 = px0 + static_cast<float>(block_->width) * unit;
        py1 = top - static_cast<float>(block_->y) * unit;
        py0 = py1 - static_cast<float>(block_->height) * unit;
    }
    picture[0] = {px0, py0};
    picture[1] = {px0, py1};
    picture[2] = {px1, py1};
    picture[3] = {px1, py0};
}

Vector2 TextMesh::size() {
    Refresh();
    const float unit = pixelsPerUnit > 0 ? characterSize / pixelsPerUnit : 0.0f;
    return {boxWidth_ * unit, boxHeight_ * unit};
}

Bounds TextMesh::bounds() {
    Refresh();
    Vector2 box[4], picture[4];
    LocalBox(box, picture);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint({box[0].x, box[0].y, 0}), Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(m.MultiplyPoint({box[i].x, box[i].y, 0}));
    return b;
}

void TextMesh::Draw(RenderDevice& device, const WorldView& view) {
    if (!Refresh()) return;
    Vector2 box[4], picture[4];
    LocalBox(box, picture);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 s = view.Project(m.MultiplyPoint({picture[i].x, picture[i].y, 0}));
        if (view.TooNear(s.z)) return;
        corners[i] = {s.x, s.y};
    }
    Color tint = block_->tintRgb ? color : Color{1, 1, 1, color.a};
    device.DrawQuad(*block_->texture, corners, UvRect{}, tint, blendMode);
}

}  // namespace engine
