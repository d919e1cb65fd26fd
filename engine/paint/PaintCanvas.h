#pragma once
// PaintCanvas: the painting surface of a colouring page or free painting — a picture of paint
// with the page's line art over it, shown in the world as two sprites `worldSize` across, centred
// on the object. A press inside it paints: with a brush, a stroke follows the pointer until
// release; with the bucket, the tapped region is filled up to the page's lines (FloodFill).
// What a child painted on a page is saved under the page's key — the paint as "<key>.png" and a
// small picture of the page as "<key>_icon.png", each written to a temporary name and renamed,
// so a page never reads half-saved — and comes back when the page is chosen again. Encoding the
// two pictures is slow next to a frame, so it is not done at every stroke: a painted page is saved
// when another page is chosen, when its icon is asked for, when the app goes to the background
// and when the canvas goes (SaveNow saves at once). PageIcon gives a chooser's icon: the saved
// picture if there is one, otherwise the page's own icon.
// Input: the first mouse button or the first touch, through `camera` (the main camera if null); a
// press on a touchable part of the interface over the canvas is left to it.
// Thread: main thread.
// Limits: the canvas is at most 4096 × 4096 pixels; line art of another size is scaled to it.
// Ownership: owns its pictures; the two sprite objects are its children.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/paint/BrushTip.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/StrokePainter.h"

namespace engine {

class Camera;

struct PaintPage {
    std::string key;                     // its saved painting's name: letters, digits, '-' and '_'
    std::shared_ptr<Texture2D> lineArt;  // drawn over the paint; its lines are the fill's walls
    std::shared_ptr<Texture2D> icon;     // what a chooser shows before the page is painted
};

enum class PaintMode { Brush, Fill };

class PaintCanvas : public Behaviour {
public:
    PaintCanvas() = default;
    PaintCanvas(Vector2 size, int width, int height) : worldSize(size), pixelWidth(width), pixelHeight(height) {}

    // Settings (the size before Awake: in a scene builder, or through the constructor).
    Vector2 worldSize{8.0f, 6.0f};
    int pixelWidth = 1024;
    int pixelHeight = 768;
    Rgba8 paper{255, 255, 255, 255};
    int sortingOrder = 0;  // the paint; the line art draws one above
    Ref<Camera> camera;
    // Below the data directory; empty keeps nothing.
    std::filesystem::path saveFolder;
    bool inputEnabled = true;
    // After each stroke or fill, with the mode that made it.
    std::function<void(PaintMode)> onPainted;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // Saves the page's painting now when it changed since it was last saved.
    void SaveNow();

    // The kit's operations.
    void SetPage(const PaintPage& page);  // its saved painting comes back, or blank paper
    const PaintPage& page() const { return page_; }
    void Clear();  // blank paper; the page's saved painting is removed
    void SetBrush(const BrushTip& tip) { brush_ = tip; }
    const BrushTip& brush() const { return brush_; }
    void SetColor(Rgba8 color) { color_ = color; }
    Rgba8 color() const { return color_; }
    void SetMode(PaintMode mode) { mode_ = mode; }
    PaintMode mode() const { return mode_; }
    // Erasing paints the paper back with the current brush's shape (a stamp's size as a round
    // brush); brush and colour stay as they are for when erasing ends.
    void SetErasing(bool erasing) { erasing_ = erasing; }
    bool erasing() const { return erasing_; }
    // Whether a world point lies on the canvas (its input area).
    bool ContainsWorldPoint(Vector2 world) const;
    bool strokeActive() const { return painter_.Active(); }
    // The chooser's icon of a page; null when it has neither a saved painting nor an icon.
    // (For the page on the canvas, what is painted is saved first.)
    std::shared_ptr<Texture2D> PageIcon(const PaintPage& page);

    // Painting by canvas pixel (what the pointer does; for scripts and tests too).
    void BeginStroke(Vector2 pixel);
    void ContinueStroke(Vector2 pixel);
    void EndStroke();
    void FillAt(Vector2 pixel);
    // The canvas pixel under a world point (may lie outside the canvas).
    Vector2 PixelAt(Vector2 world) const;

    const Image& paint() const { return paintTexture_->GetPixels(); }
    const PaintMask& walls() const { return walls_; }
    std::shared_ptr<Texture2D> paintTexture() const { return paintTexture_; }

private:
    std::filesystem::path SavedPath(const std::string& key, bool icon) const;
    void Save();
    void Changed();
    Camera* ViewCamera() const;

    PaintPage page_;
    BrushTip brush_ = BrushTip::Round(24, 0.6f);
    Rgba8 color_{220, 40, 40, 255};
    PaintMode mode_ = PaintMode::Brush;
    bool erasing_ = false;
    std::shared_ptr<Texture2D> paintTexture_;
    std::shared_ptr<Texture2D> linesTexture_;
    PaintMask walls_;
    StrokePainter painter_;
    bool dirty_ = false;
    bool unsaved_ = false;  // painted since the page was last saved
    bool pointerPainting_ = false;
};

}  // namespace engine
