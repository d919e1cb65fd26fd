#pragma once
// TextMesh: text standing in the world at its Transform (moved, turned and scaled with it), laid
// out and rasterised by TextLayout (same fonts, rich-text tags and cache as the UI's text) and
// drawn as one textured quad sorted with sprites and the other world renderers.
// Size: the text is rasterised at `fontSize` pixels and shown at `pixelsPerUnit` of those pixels
// per world unit, times `characterSize` (so fontSize 50, pixelsPerUnit 100 makes letters half a
// unit tall). Placement: the text's box (its widest line by all its lines) is placed so that
// `anchor` sits at the object's origin; lines are aligned within the box by `alignment`'s
// horizontal part. Explicit line breaks only (no wrapping).
// bounds() is that box in world space (layout is redone only when the text or a setting
// changes). Empty text draws nothing and has a zero box at the position.
// Thread: main thread (fonts). Limits: as TextLayout (64 KiB of text).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class TextMesh : public WorldRenderer {
public:
    std::string text;
    std::string fontFamily = FontLocator::kDefaultFamily;
    int fontSize = 48;
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1.0f;
    float pixelsPerUnit = 100.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::white();

    // The text's box in world space.
    Bounds bounds();
    // The box's size in world units before the object's scale and rotation.
    Vector2 size();

    bool HasContent() const override { return !text.empty() && color.a > 0; }
    void Draw(RenderDevice& device, const WorldView& view) override;

private:
    // Lays out again when the text or a setting changed; false when nothing shows.
    bool Refresh();
    // The box's corners in local units (bottom-left, top-left, top-right, bottom-right), and the
    // picture's within it.
    void LocalBox(Vector2 box[4], Vector2 picture[4]) const;

    TextSettings built_;
    std::string builtText_;
    bool valid_ = false;
    float boxWidth_ = 0, boxHeight_ = 0;  // pixels
    std::shared_ptr<const TextBlock> block_;
};

}  // namespace engine
