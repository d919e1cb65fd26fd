#pragma once
// PaintingManager: runs the painting studio. The painting is made of scene objects: each crayon
// stroke a line through its points (StrokeBuilder), each sticker a sprite with a 3D collider
// (Sticker), the chosen template a group of sprites tagged "ColoringObject" with 2D colliders,
// and the background the main camera's clear colour (CanvasFill).
//
// Input each frame (touches on phones and tablets, the mouse elsewhere; both the same steps):
// a press picks up a sticker under it, starts a stroke when the crayon is chosen, and fills what
// lies under it when the fill tool is chosen — never over the controls (CollidedUI). Moving adds
// points at least `paintInterval` apart; the release outside the controls records an undo
// snapshot.
//
// Undo: `undoData` holds snapshots (ImageData without picture path or background) and
// `currentUndoStep` names the one the canvas shows. Recording after an undo drops the undone
// snapshots first, so redo never jumps to a canvas the child has drawn over. The background is
// not part of a snapshot: after undo or redo it is white.
//
// Saving: "<ticks>.json" and "<ticks>.jpg" in "Paintings" under the private data directory, the
// name being the local time's 100-ns ticks since 1 January of year 1 (later paintings have larger
// numbers). Both are written under a temporary name and renamed into place, the picture first
// (at the end of the frame of the save) and the description after it, so a kill mid-save never
// leaves half a picture, nor a description without its picture, in the album. The button's save is one at a time (`isSaving`)
// until its preview has finished.
//
// Album: one AlbumIcon per "*.json" file; opening recreates the painting, deleting (through the
// same confirmation as clearing) removes both files and leaves the sheet and its history alone. A file that is not a painting is skipped
// with a log line ("Painting skipped: ...").
//
// Log lines: "Painting saved: <path>", "Painting opened: <path>", "Painting deleted: <path>",
// "Painting skipped: <path>: <reason>", "Painting not found: <path>".
// Thread: main thread. Ownership: strokes and stickers are scene objects it lists by Ref.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/painting/BrushStrokeTypes.h"
#include "app/painting/ImageData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class LineRenderer;
class RenderTexture;
class Texture2D;
class Transform;
namespace ui {
class Button;
class EventSystem;
class GraphicRaycaster;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace app {

class Sticker;
class UIControl;

class PaintingManager : public engine::Behaviour {
public:
    static constexpr const char* kPaintingsFolder = "Paintings";
    static constexpr const char* kShowTrigger = "show";
    static constexpr float kPickDistance = 1000.0f;

    // --- Settings (scene content) ---
    engine::Color crayonColor = engine::Color::black();
    engine::Color fillColor = engine::Color::white();
    engine::Prefab brushStrokePrefab;
    float currentLayerZ = -0.01f;
    float paintInterval = 0.1f;
    std::vector<engine::Prefab> stickersPrefab;
    float stickerSize = 0.45f;
    std::vector<engine::Ref<engine::GameObject>> templates;
    engine::Ref<UIControl> gallery;
    engine::Ref<UIControl> album;
    engine::Prefab albumIconPrefab;
    engine::Ref<engine::Transform> albumRect;
    engine::Ref<UIControl> trashIcon;
    engine::Ref<UIControl> stickerDrawer;
    engine::Ref<UIControl> colorDrawer;
    engine::Ref<engine::Transform> albumButton;
    engine::Ref<engine::ui::Button> undoButton;
    engine::Ref<engine::ui::Button> redoButton;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::Camera> screenShotCamera;
    engine::Ref<engine::ui::RawImage> mockupImageDisplay;
    engine::Ref<engine::Animator> mockupImageAnimator;
    std::shared_ptr<engine::AudioClip> popSound;
    std::shared_ptr<engine::AudioClip> colorSplash;
    std::shared_ptr<engine::AudioClip> newPaperSound;
    std::shared_ptr<engine::AudioClip> shutterSound;
    std::shared_ptr<engine::AudioClip> popButtonSound;
    engine::Ref<engine::ui::GraphicRaycaster> m_Raycaster;
    engine::Ref<engine::ui::EventSystem> m_EventSystem;
    std::int32_t currentUndoStep = -1;
    // Whether input comes from the touches (phones and tablets) or the mouse (elsewhere).
    bool useTouches;

    // --- Run-time state ---
    std::vector<engine::Ref<engine::LineRenderer>> brushStrokes;
    std::vector<engine::Ref<Sticker>> stickers;
    engine::Ref<engine::LineRenderer> currentLineRenderer;
    engine::Vector3 lastPosition;
    bool isPainting = false;
    bool crayonSelected = false;
    bool fillSelected = false;
    std::int32_t currentTemplateID = -1;
    std::vector<ImageData> undoData;
    bool isClearing = false;
    bool clear = false;
    std::string imageToDelete;
    std::shared_ptr<engine::Texture2D> mockupImage;
    bool isSaving = false;
    engine::Ref<engine::AudioSource> audioSource;

    // --- Operations bound to controls ---
    void ShowGallery();
    void HideGallery();
    void ShowAlbums();
    void HideAlbums();
    void SpawnSticker(int id);
    void SaveImageWithButton();
    void SaveImage();
    void Undo();
    void Redo();
    void StartClearing();
    void ClearOK();
    void ClearNotOk();

    // --- Operations the buttons call ---
    void ShowColorDrawer();
    void ShowStickerDrawer();
    void PlayPopSound();
    void SelectTemplate(int id);
    void Clear();
    void RecordUndo();
    void LoadImage(const std::string& path);
    bool CollidedUI(engine::Vector2 screenPoint) const;
    void FillWithColor() {}

    // --- The pieces the input runs (public for the sticker and for tests) ---
    void CreateBrushStroke(BrushStrokeTypes kind, engine::Vector2 worldPoint);
    void Paint(engine::Vector2 worldPoint);
    Sticker* SpawnSticker(int id, engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale);
    void ClearTemplates();
    void DeleteUndoData();
    // The live canvas as a record (what RecordUndo stores; saving adds the path and background).
    ImageData Snapshot() const;
    void LoadUndoData(const ImageData& data);
    // The folder of saved paintings (made when missing).
    static std::string PaintingsDirectory();
    // A name for a painting saved now: later calls give larger numbers.
    static std::string NewPaintingName();
    // The path of the painting last saved (empty before the first save).
    const std::string& lastSavedJson() const { return lastSavedJson_; }

    PaintingManager();
    void Start() override;
    void Update() override;

private:
    struct Pointer {
        bool began = false, held = false, ended = false;
        engine::Vector2 position;
    };
    Pointer ReadPointer() const;
    void PressAt(engine::Vector2 screenPoint, int fingerId);
    engine::Vector2 ToWorld(engine::Vector2 screenPoint) const;
    void Restore(const ImageData& data);
    void RemoveSticker(Sticker* sticker);
    void SavePaintingData();
    engine::Routine TakePicture(std::string base);
    engine::Routine SaveEffect();
    engine::Routine WaitForClearAnswer();
    void PlayAtCamera(const std::shared_ptr<engine::AudioClip>& clip);
    void PruneDeadObjects();

    std::string lastSavedJson_;
    std::vector<ImageData> pendingSaves_;  // what each running picture routine writes
    friend class Sticker;
};

}  // namespace app
