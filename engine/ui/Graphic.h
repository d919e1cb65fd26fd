#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). Canvases draw their
// graphics in hierarchy order — an object's own graphics, then its children in sibling order —
// so later siblings are on top. The drawn colour is `color` times the tint (CrossFadeColor, which
// selectables use for their press colours) times the alpha of the CanvasGroups above; fully
// transparent graphics and those outside the screen or a RectMask2D cost nothing.
// `raycastTarget` says whether touches can hit it (the EventSystem's raycaster asks Raycast).
// Subclasses implement OnRender; they draw in screen pixels through the device.
// Thread: main thread only.
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RenderDevice;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// What a graphic inherits from the objects above it in its canvas.
struct UIDrawState {
    float alpha = 1.0f;          // product of the CanvasGroup alphas
    std::optional<Rect> clip;    // RectMask2D intersection, screen pixels
    bool blocksRaycasts = true;  // CanvasGroup.blocksRaycasts above
};

struct UIDrawContext {
    RenderDevice* device = nullptr;
    float scaleFactor = 1.0f;  // the canvas's: canvas units to screen pixels
    float referencePixelsPerUnit = 100.0f;
    UIDrawState state;
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object, or null.
    Canvas* canvas() const;

    // Fades the tint towards `target` over `duration` seconds (unscaled time by default),
    // counting the current frame as the first step.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tintColor() const;

    // Whether a screen point lies on this graphic: inside its rect by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Draws it under the given state (the canvas calls this).
    void Render(const UIDrawContext& ctx);

    // What layout wants to give it (0 where the graphic has no opinion), canvas units.
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    // Makes the rect the graphic's natural size (sprite or text size).
    virtual void SetNativeSize() {}

protected:
    virtual void OnRender(const UIDrawContext& ctx, Color drawColor) = 0;
    // Where it may draw, screen pixels, for culling: its rect unless it draws beyond it.
    virtual Rect drawBounds() const;
    static Vector2 ToScreen(const Matrix4x4& m, float x, float y) {
        Vector3 p = m.MultiplyPoint({x, y, 0});
        return {p.x, p.y};
    }

private:
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    double tintStart_ = 0;
    float tintDuration_ = 0;
    bool tintUnscaled_ = true;
};

}  // namespace engine::ui
