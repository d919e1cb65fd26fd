#pragma once
// RawImage: draws a whole texture (or a render texture, which wins when both are set) in its rect,
// without sprite settings — video frames, photos, camera pictures. `uvRect` picks the part shown,
// in texture coordinates with (0,0) at the BOTTOM-left and (1,1) at the top-right; without any
// texture it draws a solid colour.
// Thread: main thread only. Ownership: shares its textures.
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize() override;

protected:
    void OnRender(const UIDrawContext& ctx, Color drawColor) override;
};

}  // namespace engine::ui
