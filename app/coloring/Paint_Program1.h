#pragma once
// Paint_Program1: the free painting scene's controller over the painting kit's canvas. It picks
// the tool (paint brush, bucket, sticker stamp, eraser, pen, crayon) and its colour — each tool's
// icon keeps the colour last chosen while it was selected — switches template pages and clears,
// highlights the chosen sticker with a gentle pulse, arranges the controls for the screen's shape
// and keeps the controls from reacting while a stroke is painted (a stroke that ends over a
// colour button does not choose it).
// Interface sounds (AudioPlayer clip numbers): 0 a tool, 5 a colour or sticker, 6 a template,
// 7 a fill, 8 clearing.
// Thread: main thread. Ownership: refers to the scene's objects, owns none.
#include <memory>
#include <utility>
#include <vector>

#include "app/coloring/PaintTool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/paint/BrushTip.h"
#include "engine/paint/PaintCanvas.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace app {

class Paint_Program1 : public engine::Behaviour {
public:
    // Settings (the scene's).
    engine::Ref<engine::GameObject> colorMenu;
    engine::Ref<engine::GameObject> stickersMenu;
    engine::Ref<engine::ui::Image> brushTool, bucketTool, penTool, crayonTool;
    engine::Ref<engine::GameObject> brushSelection, bucketSelection, penSelection, crayonSelection, stickerSelection,
        eraserSelection;
    engine::BrushTip brush, stampBrush, penBrush, crayonBrush;
    std::vector<engine::PaintPage> templates;
    engine::Ref<engine::ui::CanvasGroup> templateGalleryCanvas;
    std::vector<engine::Ref<engine::ui::Image>> colors;
    std::vector<engine::Ref<engine::Transform>> stickersIcons;
    std::vector<engine::Image> stickerPictures;  // what each sticker icon stamps, by index
    engine::Ref<engine::ui::RectTransform> paintFrame;
    std::vector<engine::Ref<engine::GameObject>> regularObjects, wideObjects, extraWideObjects;
    engine::Ref<engine::GameObject> phoneLayout, tabletLayout;
    std::uint32_t _paintLayer = 0;  // layer mask of the painting surface
    engine::Ref<engine::PaintCanvas> canvas;
    int stampSize = 160;  // canvas pixels across a sticker stamp

    // State.
    engine::Color currentColor = engine::Color::white();
    Paint_Tool currentPaintTool = Paint_Tool::PaintBrush;
    engine::Ref<engine::GameObject> currentSelection;
    int currentPageIndex = 0;
    engine::Ref<engine::Transform> lastStickerIcon;
    int dir = 1;
    LayoutType layout = LayoutType::Tablet;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetPaintTool(Paint_Tool tool);
    void ShowStickersMenu();
    void HideStickersMenu();
    void ShowColorMenu();
    void HideColorMenu();
    void ClearCanvas();
    void OpenTemplateGallery();
    void CloseTemplateGallery();
    void SetTemplate(int pageIndex);
    void SetColor(engine::Color colour);
    void SetStickerSelected(int index);
    // Arranges the controls for the screen's shape (width / height).
    void UpdateScreenOffset();
    void UpdateScreenOffset(float aspect);

    bool controlsBlocked() const { return controlsBlocked_; }
    engine::Vector3 stickerBaseScale() const { return stickerBaseScale_; }

private:
    void PlaySound(int index) const;
    void Highlight(engine::GameObject* selection);
    void BlockControls(bool block);
    void UseLayout(LayoutType type, float aspect);
    void PlaceCanvasInFrame();

    engine::Vector3 stickerBaseScale_{1, 1, 1};
    // Every control picture of the scene, and whether it normally takes touches.
    std::vector<std::pair<engine::Ref<engine::ui::Image>, bool>> controlImages_;
    bool controlsBlocked_ = false;
};

}  // namespace app
