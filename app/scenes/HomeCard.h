#pragma once
// HomeCard: the cream card of the home screen's pages at any size — the card drawing
// ("home/Card") nine-sliced, its 56-px borders kept at their drawn size on every screen, so the
// corners stay round however wide a button or panel is.
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"

namespace app::kit {

inline void MakeCard(engine::ui::Image* image) {
    constexpr int kDrawn = 240;
    constexpr float kBorder = 56;
    const float scale = engine::Resources::SvgScale();
    image->sprite = engine::Resources::LoadSprite("home/Card", kDrawn);
    image->type = engine::ui::Image::Type::Sliced;
    image->border = {kBorder * scale, kBorder * scale, kBorder * scale, kBorder * scale};
    image->pixelsPerUnitMultiplier = scale;
}

}  // namespace app::kit
