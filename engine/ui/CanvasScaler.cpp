/*
 * Derives a scale from the settings and the screen size. Canvas::scaleFactor asks for it, and
 * switching the scaler on or off refreshes the canvas so the change applies at once.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen, Vector2 ref, ScreenMatchMode mode, float match) {
    // Keeps zero sizes out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Logarithmic, so that doubling one side and halving the other balance out.
            float logW = std::log2(screen.x / ref.x);
            float logH = std::log2(screen.y / ref.y);
            // A 3840x1080 screen against 1920x1080 has logs 1 and 0; a match of 0.5 gives 2^0.5,
            // about 1.41.
            return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
        }
        case ScreenMatchMode::Expand:
            return std::min(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::Shrink:
            return std::max(screen.x / ref.x, screen.y / ref.y);
    }
    return 1.0f;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    return ComputeScaleFactor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

void CanvasScaler::OnEnable() {
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}

void CanvasScaler::OnDisable() {
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}

}  // namespace engine::ui
