#pragma once
// Small builders that every scene uses: the main camera, a screen canvas scaled from the
// 1920x1080 reference, pictures, labels and buttons in the app's style.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace app::kit {

namespace palette {
inline constexpr engine::Color ink{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f};
inline constexpr engine::Color cream{1.0f, 0xF7 / 255.0f, 0xE6 / 255.0f};
inline constexpr engine::Color sky{0x7E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f};
inline constexpr engine::Color night{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f};
}  // namespace palette

engine::GameObject* MainCamera(engine::Color background = palette::sky);
// A screen-space canvas; children lay out in 1920x1080 reference units.
engine::GameObject* ScreenCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
// A picture from assets/ stretched over its parent, or placed at a position and size.
engine::ui::Image* FullScreenPicture(engine::Transform* parent, const std::string& name, const std::string& asset);
engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& asset,
                           engine::Vector2 position, engine::Vector2 size);
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color = palette::ink);
// A round picture button; the object is named after what it does ("PlayButton").
engine::ui::Button* PictureButton(engine::Transform* parent, const std::string& name, const std::string& asset,
                                  engine::Vector2 position, float diameter, std::function<void()> onClick);

}  // namespace app::kit
