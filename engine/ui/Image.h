#pragma once
// Image: draws a sprite (or, without one, a solid colour) in its RectTransform's rect.
//   Simple   the sprite stretched over the rect (preserveAspect: fitted inside it, placed by
//            the pivot)
//   Sliced   nine-slice: the `border` parts (sprite pixels: left, bottom, right, top) keep their
//            size and the middle stretches — rounded cards and buttons at any size. Borders
//            shrink together when the rect is smaller than they are.
//   Filled   only `fillAmount` (0..1) of it: Horizontal from fillOrigin 0 Left / 1 Right,
//            Vertical from 0 Bottom / 1 Top, Radial90 about a corner (0 BottomLeft, 1 TopLeft,
//            2 TopRight, 3 BottomRight), Radial180 about an edge's middle (0 Bottom, 1 Left,
//            2 Top, 3 Right), Radial360 about the centre starting at 0 Bottom, 1 Right, 2 Top,
//            3 Left; radial fills run clockwise unless fillClockwise is false.
//   Tiled    drawn as Simple for now.
// Border sizes in canvas units are border pixels / (sprite pixelsPerUnit / canvas
// referencePixelsPerUnit) / pixelsPerUnitMultiplier.
// Thread: main thread only. Ownership: shares its sprite.
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    SliceBorder border;
    float pixelsPerUnitMultiplier = 1.0f;

    float preferredWidth() const override;
    float preferredHeight() const override;
    void SetNativeSize() override;

protected:
    void OnRender(const UIDrawContext& ctx, Color drawColor) override;

private:
    void DrawSimple(const UIDrawContext& ctx, const Rect& r, Color c);
    void DrawSliced(const UIDrawContext& ctx, const Rect& r, Color c);
    void DrawFilled(const UIDrawContext& ctx, const Rect& r, Color c);
    void DrawRadial(const UIDrawContext& ctx, const Rect& r, Color c, float amount);
};

}  // namespace engine::ui
