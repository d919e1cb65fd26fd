#pragma once
// CanvasScaler: sets its canvas's scale factor, so UI laid out for one screen size fits others.
//   ConstantPixelSize    scaleFactor as given
//   ScaleWithScreenSize  from referenceResolution and the screen:
//     MatchWidthOrHeight   2^lerp(log2(w/refW), log2(h/refH), matchWidthOrHeight)
//                          (0 follows the width, 1 the height, between blends on a log scale)
//     Expand               min(w/refW, h/refH): the whole reference area stays visible
//     Shrink               max(w/refW, h/refH): the reference area fills the screen
// The canvas reads it every frame (cheap when nothing changed); it must sit on the canvas's
// object.
// Thread: main thread only.
#include "engine/math/Vector.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
    // The factor for a screen of this size.
    float ScaleFactorFor(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
