/*
 * Builds a sprite from a texture by fitting the requested rect inside the picture and replacing a
 * non-positive scale with 100.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, SpritePivot pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, w, h};
    // The origin is clamped first so that the space left cannot be negative: on a 100-wide
    // texture, x 80 with width 50 gives width 20.
    rect.x = std::clamp(rect.x, 0.0f, w);
    rect.y = std::clamp(rect.y, 0.0f, h);
    rect.width = std::min(rect.width, w - rect.x);
    rect.height = std::min(rect.height, h - rect.y);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace engine
