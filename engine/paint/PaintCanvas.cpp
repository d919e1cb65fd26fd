#include "engine/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/FloodFill.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kIconWidth = 256;
constexpr std::size_t kMaxSavedBytes = 64u << 20;

bool UsableKey(const std::string& key) {
    if (key.empty() || key.size() > 100) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// `source` scaled to w × h by its nearest pixels (line art of another size than the canvas).
Image ScaledNearest(const Image& source, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(source.height - 1, static_cast<int>((y + 0.5) * source.height / h));
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(source.width - 1, static_cast<int>((x + 0.5) * source.width / w));
            out.SetPixel(x, y, source.GetPixel(sx, sy));
        }
    }
    return out;
}

// The paint with the line art over it, made `factor` times smaller by averaging (an icon).
Image Composite(const Image& paint, const Image* lines, int factor) {
    const int w = std::max(1, paint.width / factor);
    const int h = std::max(1, paint.height / factor);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0};
            int n = 0;
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const int px = x * factor + i, py = y * factor + j;
                    if (!paint.Contains(px, py)) continue;
                    Rgba8 c = paint.GetPixel(px, py);
                    if (lines && lines->Contains(px, py)) {
                        const Rgba8 l = lines->GetPixel(px, py);
                        c.r = static_cast<std::uint8_t>((c.r * (255 - l.a) + l.r * l.a + 127) / 255);
                        c.g = static_cast<std::uint8_t>((c.g * (255 - l.a) + l.g * l.a + 127) / 255);
                        c.b = static_cast<std::uint8_t>((c.b * (255 - l.a) + l.b * l.a + 127) / 255);
                    }
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    ++n;
                }
            }
            if (n) {
                out.SetPixel(x, y, Rgba8{static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                                         static_cast<std::uint8_t>(sum[2] / n), 255});
            }
        }
    }
    return out;
}

Result<Image> ReadPicture(const std::filesystem::path& file) {
    auto bytes = FileSystem::ReadAll(file, kMaxSavedBytes);
    if (!bytes) return Error{bytes.error()};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return DecodePng(std::span<const std::uint8_t>(data, bytes->size()));
}

}  // namespace

void PaintCanvas::Awake() {
    pixelWidth = std::clamp(pixelWidth, 1, kMaxSide);
    pixelHeight = std::clamp(pixelHeight, 1, kMaxSide);
    if (!(worldSize.x > 0) || !(worldSize.y > 0)) worldSize = {8.0f, 6.0f};
    paintTexture_ = Texture2D::Create(Image(pixelWidth, pixelHeight, paper), "PaintCanvas");
    linesTexture_ = Texture2D::Create(Image(pixelWidth, pixelHeight), "PaintCanvasLines");
    const float ppu = pixelWidth / worldSize.x;
    // The two layers: the paint, and the page's lines one above it.
    const auto layer = [&](const char* name, const std::shared_ptr<Texture2D>& texture, int order) {
        GameObject* go = GameObject::Create(name, transform());
        // Sprites keep square pixels: a canvas whose aspect differs from its world size is
        // stretched by the object's scale, not by the sprite.
        go->transform()->SetLocalScale({1.0f, worldSize.y / (pixelHeight / ppu), 1.0f});
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(texture, {}, {}, ppu);
        renderer->sortingOrder = order;
    };
    layer("Paint", paintTexture_, sortingOrder);
    layer("Lines", linesTexture_, sortingOrder + 1);
}

Camera* PaintCanvas::ViewCamera() const { return camera ? camera.get() : Camera::main(); }

Vector2 PaintCanvas::PixelAt(Vector2 world) const {
    const Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
    return {(local.x / worldSize.x + 0.5f) * pixelWidth, (0.5f - local.y / worldSize.y) * pixelHeight};
}

bool PaintCanvas::ContainsWorldPoint(Vector2 world) const {
    const Vector2 p = PixelAt(world);
    return p.x >= 0 && p.y >= 0 && p.x < pixelWidth && p.y < pixelHeight;
}

void PaintCanvas::Update() {
    if (!paintTexture_) return;
    if (inputEnabled) {
        Camera* cam = ViewCamera();
        bool down = false, held = false, up = false;
        Vector2 screen;
        if (Input::touchCount() > 0) {
            const Touch t = Input::GetTouch(0);
            screen = t.position;
            down = t.phase == TouchPhase::Began;
            up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            held = !up;  // a finger that is down, in the frame it touched down too
        } else {
            screen = Input::mousePosition();
            down = Input::GetMouseButtonDown(0);
            up = Input::GetMouseButtonUp(0);
            held = Input::GetMouseButton(0);
        }
        if (cam) {
            const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            const Vector2 world{w.x, w.y};
            // A press on something of the interface that lies over the canvas (a popup, a gallery)
            // is that thing's, not a stroke.
            const ui::EventSystem* events = ui::EventSystem::current();
            if (down && events && events->RaycastTop(screen) != nullptr) down = false;
            if (down && ContainsWorldPoint(world)) {
                if (mode_ == PaintMode::Fill && !erasing_) {
                    FillAt(PixelAt(world));
                } else {
                    BeginStroke(PixelAt(world));
                    pointerPainting_ = true;
                }
            }
            if (pointerPainting_ && (held || up)) ContinueStroke(PixelAt(world));
            if (pointerPainting_ && (up || !held)) {
                EndStroke();
                pointerPainting_ = false;
            }
        }
    }
    if (dirty_) {
        paintTexture_->Apply();
        dirty_ = false;
    }
}

void PaintCanvas::BeginStroke(Vector2 pixel) {
    if (!paintTexture_) return;
    if (erasing_) {
        const BrushTip eraser = brush_.IsStamp() ? BrushTip::Round(std::max(8, brush_.size / 2), 0.8f) : brush_;
        painter_.Begin(paintTexture_->EditPixels(), eraser, paper, pixel.x, pixel.y);
    } else {
        painter_.Begin(paintTexture_->EditPixels(), brush_, color_, pixel.x, pixel.y);
    }
    Changed();
}

void PaintCanvas::ContinueStroke(Vector2 pixel) {
    if (!painter_.Active()) return;
    painter_.LineTo(pixel.x, pixel.y);
    if (!painter_.TakeChanged().Empty()) Changed();
}

void PaintCanvas::EndStroke() {
    if (!painter_.Active()) return;
    painter_.End();
    Changed();
    unsaved_ = true;
    if (onPainted) onPainted(PaintMode::Brush);
}

void PaintCanvas::FillAt(Vector2 pixel) {
    if (!paintTexture_) return;
    const auto result = FloodFill::Fill(paintTexture_->EditPixels(), &walls_, static_cast<int>(std::floor(pixel.x)),
                                        static_cast<int>(std::floor(pixel.y)), color_);
    if (result.filled == 0) return;
    Changed();
    unsaved_ = true;
    if (onPainted) onPainted(PaintMode::Fill);
}

void PaintCanvas::Changed() { dirty_ = true; }

void PaintCanvas::SetPage(const PaintPage& page) {
    if (!paintTexture_) return;
    if (painter_.Active()) painter_.End();
    SaveNow();
    pointerPainting_ = false;
    page_ = page;
    Image lines(pixelWidth, pixelHeight);
    if (page.lineArt && page.lineArt->GetPixels().Valid()) {
        const Image& art = page.lineArt->GetPixels();
        if (art.width == pixelWidth && art.height == pixelHeight) {
            lines = art;
        } else {
            Debug::LogWarning("Paint page \"" + page.key + "\": its lines are " + std::to_string(art.width) + "x" +
                              std::to_string(art.height) + ", the canvas " + std::to_string(pixelWidth) + "x" +
                              std::to_string(pixelHeight) + "; scaled");
            lines = ScaledNearest(art, pixelWidth, pixelHeight);
        }
    }
    walls_ = PaintMask::FromLineArt(lines);
    (void)linesTexture_->SetPixels(std::move(lines));
    linesTexture_->Apply();
    Image paint(pixelWidth, pixelHeight, paper);
    if (const auto saved = SavedPath(page.key, false); !saved.empty() && FileSystem::Exists(saved)) {
        auto picture = ReadPicture(saved);
        if (picture && picture->width == pixelWidth && picture->height == pixelHeight) {
            paint = std::move(*picture);
        } else {
            Debug::LogWarning("Paint page \"" + page.key + "\": its saved painting cannot be used (" +
                              (picture ? std::string("another size") : picture.error()) + "); starting on blank paper");
        }
    }
    (void)paintTexture_->SetPixels(std::move(paint));
    paintTexture_->Apply();
}

void PaintCanvas::Clear() {
    if (!paintTexture_) return;
    if (painter_.Active()) painter_.End();
    pointerPainting_ = false;
    paintTexture_->EditPixels().Fill(paper);
    Changed();
    unsaved_ = false;
    for (const bool icon : {false, true}) {
        if (const auto path = SavedPath(page_.key, icon); !path.empty() && FileSystem::Exists(path)) {
            (void)FileSystem::DeleteFile(path);
        }
    }
}

std::filesystem::path PaintCanvas::SavedPath(const std::string& key, bool icon) const {
    if (saveFolder.empty() || !UsableKey(key)) return {};
    auto path = SafePath::UnderDataDir((saveFolder / (key + (icon ? "_icon.png" : ".png"))).generic_string());
    return path ? *path : std::filesystem::path{};
}

void PaintCanvas::SaveNow() {
    if (!unsaved_ || !paintTexture_) return;
    unsaved_ = false;
    Save();
}

void PaintCanvas::OnDestroy() {
    if (painter_.Active()) {
        painter_.End();
        unsaved_ = true;
    }
    SaveNow();
}

void PaintCanvas::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void PaintCanvas::Save() {
    const auto paintPath = SavedPath(page_.key, false);
    const auto iconPath = SavedPath(page_.key, true);
    if (paintPath.empty()) return;
    const Image& paint = paintTexture_->GetPixels();
    const int factor = std::max(1, paint.width / kIconWidth);
    const Image icon = Composite(paint, &linesTexture_->GetPixels(), factor);
    auto paintBytes = EncodePng(paint);
    auto iconBytes = EncodePng(icon);
    if (!paintBytes || !iconBytes) {
        Debug::LogError("Paint page \"" + page_.key + "\" not saved: " + (paintBytes ? iconBytes.error() : paintBytes.error()));
        return;
    }
    if (auto dir = FileSystem::CreateDirectories(paintPath.parent_path()); !dir) {
        Debug::LogError("Paint page \"" + page_.key + "\" not saved: " + dir.error());
        return;
    }
    // The painting first: an icon never shows a painting that is not there.
    for (const auto& [path, bytes] : {std::pair{paintPath, &*paintBytes}, std::pair{iconPath, &*iconBytes}}) {
        if (auto written = FileSystem::AtomicWrite(path, std::span<const std::uint8_t>(*bytes)); !written) {
            Debug::LogError("Paint page \"" + page_.key + "\" not saved: " + written.error());
            return;
        }
    }
}

std::shared_ptr<Texture2D> PaintCanvas::PageIcon(const PaintPage& page) {
    if (page.key == page_.key) SaveNow();
    if (const auto path = SavedPath(page.key, true); !path.empty() && FileSystem::Exists(path)) {
        if (auto picture = ReadPicture(path)) return Texture2D::Create(std::move(*picture), page.key + "_icon");
        Debug::LogWarning("Paint page \"" + page.key + "\": its saved icon cannot be read; showing the page's own");
    }
    return page.icon;
}

}  // namespace engine
