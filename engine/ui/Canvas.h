#pragma once
// Canvas: the root of a piece of screen-space UI, drawn on top of the cameras. Root canvases
// draw in `sortingOrder` (lowest first; equal orders in the order they were enabled). The
// canvas's RectTransform spans the screen divided by its scale factor (from a CanvasScaler on
// the same object, else 1), so children lay out in "canvas units" and world space is screen
// pixels. Keep overlay canvases at the root of the scene.
// A canvas inside another is part of it (drawn in hierarchy order), unless `overrideSorting`
// is set: then it draws on its own at its sortingOrder (and needs its own GraphicRaycaster to be
// touched).
// Drawing walks the hierarchy each frame: inactive objects, disabled graphics and subtrees whose
// CanvasGroup alpha is 0 are skipped; RectMask2D clips what lies below it.
// Thread: main thread only. Ownership: registered with the RenderSystem while enabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;

class Canvas : public UIBehaviour, public IScreenOverlay {
public:
    Canvas() = default;
    ~Canvas() override;

    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    // Canvas units to screen pixels. Nested canvases use their root's.
    float scaleFactor() const;
    // Used when there is no CanvasScaler.
    void SetScaleFactor(float factor);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    bool drawsSeparately() const { return overrideSorting || isRootCanvas(); }
    RectTransform* rectTransform() const;

    // Fits a root canvas's rect to the screen and its scaler; cheap when nothing changed.
    void Refresh();
    static void RefreshAll();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    // Visits this canvas's graphics in drawing order with what they inherit. `forRaycast`
    // also visits transparent subtrees (an invisible group still blocks touches).
    using GraphicVisitor = std::function<void(Graphic&, const UIDrawState&)>;
    void Walk(const GraphicVisitor& visit, bool forRaycast) const;

    int overlaySortingOrder() const override { return sortingOrder; }
    void RenderOverlay(RenderDevice& device) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void UpdateRegistration();
    UIDrawState InheritedState() const;
    void WalkNode(Transform* t, UIDrawState st, const GraphicVisitor& visit, bool forRaycast) const;

    float manualScale_ = 1.0f;
    float appliedScale_ = 0;
    Vector2 appliedScreen_;
    bool listed_ = false;
    bool overlayAdded_ = false;
};

// A root canvas object with a CanvasScaler (scale with screen size) and a GraphicRaycaster.
GameObject* CreateCanvas(std::string name, Vector2 referenceResolution = {1920, 1080}, float matchWidthOrHeight = 1.0f,
                         int sortingOrder = 0);

}  // namespace engine::ui
