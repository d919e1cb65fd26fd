#pragma once
// SpriteRenderer: draws a sprite in the world at its Transform (position, rotation, scale), the
// sprite's pivot at the object's origin and its size rect/pixelsPerUnit world units. Cameras
// draw sprites sorted by (sortingLayer, sortingOrder, distance far to near, creation order).
// flipX/flipY mirror the picture about the pivot. `color` tints it (alpha fades it).
// Thread: main thread. Ownership: shares its sprite; the list of enabled renderers the cameras
// walk holds no ownership.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    int sortingLayer = 0;
    bool flipX = false;
    bool flipY = false;
    BlendMode blendMode = BlendMode::Alpha;

    // World-space box around the drawn quad (zero-sized at the position without a sprite).
    Bounds bounds() const;
    // The drawn quad's corners in world space (flips applied): bottom-left, top-left, top-right,
    // bottom-right in the object's local axes. False without a sprite.
    bool GetWorldCorners(Vector3 out[4]) const;
    uint64_t creationOrder() const { return creationOrder_; }

    // Enabled renderers, in no particular order (cameras sort what they draw).
    static const std::vector<SpriteRenderer*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    uint64_t creationOrder_;
    int listIndex_ = -1;
};

}  // namespace engine
