#include "app/painting/PaintingManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "app/core/EventHandler.h"
#include "app/painting/AlbumIcon.h"
#include "app/painting/CanvasFill.h"
#include "app/painting/Sticker.h"
#include "app/painting/StickerSelectButton.h"
#include "app/painting/StrokeBuilder.h"
#include "app/shell/UIControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {
namespace {

constexpr int kJpegQuality = 75;
// Seconds from 1 January of year 1 to 1 January 1970 (the proleptic Gregorian calendar).
constexpr long long kSecondsToUnixEpoch = 62135596800LL;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d = 0;
    return d;
}

}  // namespace

// --- Names and folders -------------------------------------------------------------------------

std::string PaintingManager::PaintingsDirectory() {
    const std::filesystem::path dir = DataDirectory::Get() / kPaintingsFolder;
    if (!FileSystem::IsDirectory(dir)) {
        auto made = FileSystem::CreateDirectories(dir);
        if (!made) Debug::LogError("Paintings folder not made: " + made.error());
    }
    return dir.string();
}

std::string PaintingManager::NewPaintingName() {
    static long long last = 0;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    long long ticks = (kSecondsToUnixEpoch + local.tm_gmtoff) * 10'000'000LL + sinceEpoch;
    // Two saves within one tick, or a clock set back: still a later, larger name.
    if (ticks <= last) ticks = last + 1;
    last = ticks;
    return std::to_string(ticks);
}

// --- Lifecycle and input -----------------------------------------------------------------------

PaintingManager::PaintingManager() : useTouches(Application::isMobilePlatform()) {}

void PaintingManager::Start() {
    audioSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    if (mockupImageDisplay) mockupImageDisplay->gameObject()->SetActive(false);
    if (screenShotCamera) screenShotCamera->SetEnabled(false);
    undoData.clear();
    RecordUndo();
    PaintingsDirectory();
}

Vector2 PaintingManager::ToWorld(Vector2 screenPoint) const {
    Camera* cam = Camera::main();
    if (!cam) return screenPoint;
    const Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {w.x, w.y};
}

bool PaintingManager::CollidedUI(Vector2 screenPoint) const {
    if (!m_Raycaster) return false;
    std::vector<ui::RaycastResult> results;
    m_Raycaster->Raycast(screenPoint, results);
    return !results.empty();
}

PaintingManager::Pointer PaintingManager::ReadPointer() const {
    Pointer p;
    if (useTouches) {
        if (Input::touchCount() == 0) return p;
        const Touch first = Input::GetTouch(0);
        p.position = first.position;
        p.began = first.phase == TouchPhase::Began;
        p.ended = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
        p.held = !p.ended;
        return p;
    }
    p.position = Input::mousePosition();
    p.began = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.ended = Input::GetMouseButtonUp(0);
    return p;
}

void PaintingManager::Update() {
    if (useTouches) {
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) PressAt(t.position, t.fingerId);
    } else if (Input::GetMouseButtonDown(0)) {
        PressAt(Input::mousePosition(), -1);
    }
    const Pointer p = ReadPointer();
    if (isPainting && p.held) Paint(ToWorld(p.position));
    if (p.ended) {
        isPainting = false;
        if (!CollidedUI(p.position)) RecordUndo();
    }
    const int last = static_cast<int>(undoData.size()) - 1;
    if (undoButton) undoButton->SetInteractable(currentUndoStep > 0);
    if (redoButton) redoButton->SetInteractable(currentUndoStep < last);
}

void PaintingManager::PressAt(Vector2 screenPoint, int fingerId) {
    const bool overControl = CollidedUI(screenPoint);
    if (Camera* cam = Camera::main(); cam && !overControl) {
        RaycastHit hit;
        if (Physics::Raycast(*cam, screenPoint, hit, kPickDistance)) {
            if (auto* sticker = hit.gameObject()->GetComponent<Sticker>()) {
                sticker->fingerIndex = fingerId;
                sticker->isPickedUp = true;
                if (auto* button = FindObjectOfType<StickerSelectButton>()) button->SelectStickers();
                EventHandler::OnCrayonSelected();
                isPainting = false;
            }
        }
    }
    const Vector2 world = ToWorld(screenPoint);
    if (crayonSelected && !overControl) {
        CreateBrushStroke(BrushStrokeTypes::Crayon, world);
        isPainting = true;
    }
    // Over a control nothing is filled, not even a template part lying under the control.
    if (fillSelected && !overControl) {
        if (CanvasFill::FillAt(world, fillColor, Camera::main(), true) != CanvasFill::Filled::Nothing)
            PlayAtCamera(colorSplash);
    }
}

// --- Strokes -----------------------------------------------------------------------------------

void PaintingManager::CreateBrushStroke(BrushStrokeTypes, Vector2 worldPoint) {
    LineRenderer* line = StrokeBuilder::Begin(brushStrokePrefab, worldPoint, crayonColor, currentLayerZ, lastPosition);
    currentLineRenderer = Ref<LineRenderer>(line);
    if (line) brushStrokes.emplace_back(line);
}

void PaintingManager::Paint(Vector2 worldPoint) {
    if (!currentLineRenderer) return;
    StrokeBuilder::Add(*currentLineRenderer, worldPoint, paintInterval, lastPosition);
}

// --- Stickers ----------------------------------------------------------------------------------

void PaintingManager::SpawnSticker(int id) {
    isPainting = false;
    crayonSelected = false;
    EventHandler::OnCrayonSelected();
    Sticker* sticker = SpawnSticker(id, {2000, 0, 0}, {0, 0, 0}, {stickerSize, stickerSize, stickerSize});
    if (!sticker) return;
    sticker->fingerIndex = -1;
    sticker->isPickedUp = true;
}

Sticker* PaintingManager::SpawnSticker(int id, Vector3 position, Vector3 rotation, Vector3 scale) {
    if (id < 0 || id >= static_cast<int>(stickersPrefab.size())) {
        Debug::LogWarning("Painting: no sticker " + std::to_string(id));
        return nullptr;
    }
    GameObject* go = Instantiate(stickersPrefab[static_cast<size_t>(id)]);
    if (!go) return nullptr;
    auto* sticker = go->GetComponent<Sticker>();
    if (!sticker) sticker = go->AddComponent<Sticker>();
    sticker->SetManager(this);
    sticker->id = id;
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(rotation);
    go->transform()->SetLocalScale(scale);
    stickers.emplace_back(sticker);
    return sticker;
}

void PaintingManager::RemoveSticker(Sticker* sticker) {
    std::erase_if(stickers, [&](const Ref<Sticker>& s) { return !s || s.get() == sticker; });
    Object::Destroy(sticker->gameObject());
}

// --- Templates and clearing --------------------------------------------------------------------

void PaintingManager::SelectTemplate(int id) {
    if (id < 0 || id >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(id)]) {
        Debug::LogWarning("Painting: no template " + std::to_string(id));
        return;
    }
    templates[static_cast<size_t>(id)]->SetActive(true);
    currentTemplateID = id;
    PlayAtCamera(newPaperSound);
    HideGallery();
}

void PaintingManager::ClearTemplates() {
    for (const Ref<GameObject>& t : templates) {
        if (!t || !t->activeSelf()) continue;
        for (SpriteRenderer* sprite : t->GetComponentsInChildren<SpriteRenderer>(true))
            if (sprite->gameObject()->CompareTag(CanvasFill::kColoringTag)) sprite->color = Color::white();
        t->SetActive(false);
    }
}

void PaintingManager::Clear() {
    if (album && album->isShowing) {
        if (imageToDelete.empty()) return;
        const std::string jpg = AlbumIcon::PicturePath(imageToDelete);
        auto json = FileSystem::DeleteFile(imageToDelete);
        auto pic = FileSystem::DeleteFile(jpg);
        if (json && pic) {
            Debug::Log("Painting deleted: " + imageToDelete);
        } else {
            Debug::LogWarning("Painting not deleted: " + imageToDelete + ": " + (json ? pic.error() : json.error()));
        }
        imageToDelete.clear();
        ShowAlbums();
        return;
    }
    if (Camera* cam = Camera::main()) cam->backgroundColor = Color::white();
    for (const Ref<LineRenderer>& line : brushStrokes)
        if (line) Object::Destroy(line->gameObject());
    brushStrokes.clear();
    currentLineRenderer = {};
    isPainting = false;
    for (const Ref<Sticker>& s : stickers)
        if (s) Object::Destroy(s->gameObject());
    ClearTemplates();
    stickers.clear();
}

void PaintingManager::StartClearing() {
    if (trashIcon) trashIcon->Show();
    if (isClearing) return;
    isClearing = true;
    clear = false;
    StartCoroutine("WaitForClearAnswer", WaitForClearAnswer());
}

void PaintingManager::ClearOK() {
    isClearing = false;
    clear = true;
}

void PaintingManager::ClearNotOk() {
    isClearing = false;
    clear = false;
}

Routine PaintingManager::WaitForClearAnswer() {
    while (isClearing) co_await NextFrame();
    if (clear) {
        clear = false;
        // An album entry thrown away leaves the sheet and its history as they are; only a
        // cleared sheet starts a fresh history.
        const bool sheetCleared = !(album && album->isShowing);
        Clear();
        if (sheetCleared) DeleteUndoData();
    } else {
        // An answered "no" forgets which album entry was asked about.
        imageToDelete.clear();
    }
    if (trashIcon) trashIcon->Hide();
}

// --- Undo --------------------------------------------------------------------------------------

ImageData PaintingManager::Snapshot() const {
    ImageData data;
    for (const Ref<LineRenderer>& line : brushStrokes) {
        if (!line) continue;
        data.brushData.push_back({line->startWidth, line->startColor, line->positions()});
    }
    for (const Ref<Sticker>& s : stickers) {
        if (!s) continue;
        Transform* t = s->transform();
        const Vector3 e = t->localEulerAngles();
        data.stickerData.push_back(
            {s->id, t->localPosition(), {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)}, t->localScale()});
    }
    for (GameObject* part : GameObject::FindGameObjectsWithTag(CanvasFill::kColoringTag)) {
        if (!part->activeInHierarchy() || part->IsDestroyPending()) continue;
        auto* sprite = part->GetComponent<SpriteRenderer>();
        data.templateData.templateColor.push_back(sprite ? sprite->color : Color{0, 0, 0, 0});
    }
    data.templateData.templateID = currentTemplateID;
    return data;
}

void PaintingManager::RecordUndo() {
    // A new step after an undo: the undone snapshots go, as in every drawing program.
    if (currentUndoStep + 1 < static_cast<int>(undoData.size()))
        undoData.erase(undoData.begin() + std::max(0, currentUndoStep + 1), undoData.end());
    undoData.push_back(Snapshot());
    currentUndoStep = static_cast<int>(undoData.size()) - 1;
}

void PaintingManager::Undo() {
    if (undoData.empty()) return;
    currentUndoStep = std::max(0, currentUndoStep - 1);
    LoadUndoData(undoData[static_cast<size_t>(currentUndoStep)]);
}

void PaintingManager::Redo() {
    if (undoData.empty()) return;
    currentUndoStep = std::min(static_cast<int>(undoData.size()) - 1, currentUndoStep + 1);
    LoadUndoData(undoData[static_cast<size_t>(currentUndoStep)]);
}

void PaintingManager::DeleteUndoData() {
    undoData.clear();
    currentUndoStep = -1;
    currentTemplateID = -1;
    RecordUndo();
}

void PaintingManager::Restore(const ImageData& data) {
    // The panels close first, so clearing the canvas can never be taken for deleting an entry.
    HideAlbums();
    HideGallery();
    Clear();
    for (const BrushData& b : data.brushData) {
        if (LineRenderer* line = StrokeBuilder::Restore(brushStrokePrefab, b.linepoints, b.color))
            brushStrokes.emplace_back(line);
    }
    for (const StickerData& s : data.stickerData) SpawnSticker(s.stickerID, s.position, s.rotation, s.localScale);
    currentTemplateID = data.templateData.templateID;
    if (data.templateData.templateID != -1) {
        SelectTemplate(data.templateData.templateID);
        size_t i = 0;
        for (GameObject* part : GameObject::FindGameObjectsWithTag(CanvasFill::kColoringTag)) {
            if (!part->activeInHierarchy() || part->IsDestroyPending()) continue;
            if (i >= data.templateData.templateColor.size()) break;
            const Color c = data.templateData.templateColor[i++];
            if (auto* sprite = part->GetComponent<SpriteRenderer>()) sprite->color = c;
        }
    }
}

void PaintingManager::LoadUndoData(const ImageData& data) { Restore(data); }

// --- Saving ------------------------------------------------------------------------------------

void PaintingManager::PlayAtCamera(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    Camera* cam = Camera::main();
    AudioSource::PlayClipAtPoint(clip, cam ? cam->transform()->position() : Vector3{});
}

void PaintingManager::PlayPopSound() {
    if (!audioSource || !popSound) return;
    audioSource->SetPitch(Random::Range(1.0f, 1.2f));
    audioSource->PlayOneShot(popSound);
}

void PaintingManager::SaveImageWithButton() {
    if (isSaving) return;
    PlayAtCamera(shutterSound);
    // The picture routine first, so the effect finds it running and waits for its picture.
    SavePaintingData();
    StartCoroutine("SaveEffect", SaveEffect());
}

void PaintingManager::SaveImage() { SavePaintingData(); }

void PaintingManager::SavePaintingData() {
    const std::string dir = PaintingsDirectory();
    const std::string name = NewPaintingName();
    const std::string jpg = dir + "/" + name + ".jpg";
    ImageData data = Snapshot();
    data.thumbPath = jpg;
    if (Camera* cam = Camera::main()) data.backgroundColor = cam->backgroundColor;
    StartCoroutine("TakePicture", TakePicture(dir + "/" + name));
    pendingSaves_.push_back(std::move(data));
}

Routine PaintingManager::TakePicture(std::string base) {
    if (screenShotCamera) {
        if (Camera* cam = Camera::main()) screenShotCamera->backgroundColor = cam->backgroundColor;
        screenShotCamera->SetEnabled(true);
    }
    co_await EndOfFrame();
    ImageData data;
    if (!pendingSaves_.empty()) {
        data = std::move(pendingSaves_.front());
        pendingSaves_.erase(pendingSaves_.begin());
    }
    const std::string jpg = base + ".jpg";
    const std::string json = base + ".json";
    auto picture = renderTexture ? PixelReadback::Capture(renderTexture.get(), TextureFormat::RGB24)
                                 : Result<std::shared_ptr<Texture2D>>(Error{"no render texture"});
    if (screenShotCamera) screenShotCamera->SetEnabled(false);
    if (picture) {
        mockupImage = *picture;
        auto bytes = mockupImage->EncodeToJPG(kJpegQuality);
        auto written = bytes ? FileSystem::AtomicWrite(jpg, std::span<const uint8_t>(*bytes)) : Result<void>(Error{bytes.error()});
        if (!written) Debug::LogError("Painting picture not written: " + jpg + ": " + written.error());
    } else {
        Debug::LogError("Painting picture not taken: " + picture.error());
    }
    // The description goes last: the album lists descriptions, so a painting appears there
    // only once its picture is in place.
    auto written = FileSystem::AtomicWrite(json, data.ToJson());
    if (!written) {
        Debug::LogError("Painting not saved: " + json + ": " + written.error());
        co_return;
    }
    lastSavedJson_ = json;
    Debug::Log("Painting saved: " + json);
}

Routine PaintingManager::SaveEffect() {
    isSaving = true;
    while (!mockupImage && IsRunningCoroutine("TakePicture")) co_await NextFrame();
    if (mockupImage && mockupImageDisplay) {
        mockupImageDisplay->gameObject()->SetActive(true);
        mockupImageDisplay->texture = mockupImage;
        if (mockupImageAnimator) mockupImageAnimator->SetTrigger(kShowTrigger);
    }
    co_await WaitForSeconds(1.0f);
    if (albumButton) DOShakeScale(albumButton.get(), 0.25f, Vector3{0.5f, 0.5f, 0});
    mockupImage = nullptr;
    isSaving = false;
}

// --- Panels and the album ----------------------------------------------------------------------

void PaintingManager::ShowGallery() {
    if (gallery) gallery->Show();
}

void PaintingManager::HideGallery() {
    if (gallery) gallery->Hide();
}

void PaintingManager::ShowColorDrawer() {
    if (stickerDrawer) stickerDrawer->Hide();
    if (colorDrawer) colorDrawer->Show();
}

void PaintingManager::ShowStickerDrawer() {
    if (colorDrawer) colorDrawer->Hide();
    if (stickerDrawer) stickerDrawer->Show();
}

void PaintingManager::HideAlbums() {
    if (album) album->Hide();
}

void PaintingManager::ShowAlbums() {
    if (album) album->Show();
    if (!albumRect) return;
    for (Transform* child : albumRect->children()) Object::Destroy(child->gameObject(), 0.01f);
    auto files = FileSystem::ListFiles(PaintingsDirectory(), false, "*.json");
    if (!files) {
        Debug::LogWarning("Album not read: " + files.error());
        return;
    }
    for (const auto& file : *files) {
        std::string path = file.string();
        // Trimmed as the entries have always been.
        const auto first = path.find_first_not_of(" \t\r\n");
        const auto last = path.find_last_not_of(" \t\r\n");
        path = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
        auto read = FileSystem::ReadAll(path, ImageData::kMaxJsonBytes + 1);
        if (!read) {
            Debug::LogWarning("Painting skipped: " + path + ": " + read.error());
            continue;
        }
        auto parsed = ImageData::FromJson(*read);
        if (!parsed) {
            Debug::LogWarning("Painting skipped: " + path + ": " + parsed.error());
            continue;
        }
        GameObject* entry = Instantiate(albumIconPrefab, albumRect.get());
        if (!entry) continue;
        entry->transform()->SetLocalScale({1, 1, 1});
        auto* icon = entry->GetComponent<AlbumIcon>();
        if (!icon) icon = entry->AddComponent<AlbumIcon>();
        icon->pathToJson = path;
        icon->SetManager(this);
    }
}

void PaintingManager::LoadImage(const std::string& path) {
    HideAlbums();
    HideGallery();
    Clear();
    if (!FileSystem::Exists(path)) {
        Debug::LogWarning("Painting not found: " + path);
        return;
    }
    auto read = FileSystem::ReadAll(path, ImageData::kMaxJsonBytes + 1);
    auto parsed = read ? ImageData::FromJson(*read) : Result<ImageData>(Error{read.error()});
    if (!parsed) {
        Debug::LogWarning("Painting skipped: " + path + ": " + parsed.error());
        return;
    }
    Restore(*parsed);
    if (Camera* cam = Camera::main()) cam->backgroundColor = parsed->backgroundColor;
    Debug::Log("Painting opened: " + path);
}

}  // namespace app
