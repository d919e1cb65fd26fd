#pragma once
// ParentalKit: the pieces the parent areas' builders share — the parent look (lavender for
// grown-up things, cream panels, ink text), overlay canvases, labels that follow the language
// keeper, and big buttons (every target at least 96 reference px, named after what they do).
// Sizes are 1920x1080 reference units (the canvases scale with the screen height).
// Thread: main thread only.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app::parentalkit {

inline constexpr engine::Color kInk{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f};
inline constexpr engine::Color kCream{1.0f, 0xF7 / 255.0f, 0xE6 / 255.0f};
inline constexpr engine::Color kLavender{0xB3 / 255.0f, 0x9D / 255.0f, 0xDB / 255.0f};
inline constexpr engine::Color kGrass{0x8B / 255.0f, 0xD4 / 255.0f, 0x6E / 255.0f};
inline constexpr engine::Color kCoral{1.0f, 0x6B / 255.0f, 0x6B / 255.0f};
inline constexpr engine::Color kNight{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f};

// Overlay orders: above a scene's own canvases (and its child lock), the time lock above the
// scene fades so no scene change uncovers the app, the developer console above everything.
inline constexpr int kPopupSortingOrder = 850;
inline constexpr int kChildLockSortingOrder = 870;  // asked for from popups and notices too
inline constexpr int kTimeLockSortingOrder = 950;
inline constexpr int kDeveloperConsoleSortingOrder = 990;

inline constexpr float kMinTarget = 96.0f;

// A root screen canvas (scaled by the height from 1920x1080) with its raycaster; under
// `parent` when one is given (then drawn on its own at `sortingOrder`).
engine::GameObject* OverlayCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// Centred anchors, the size and the position.
engine::ui::RectTransform* Place(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size);
// A full-cover image that takes every touch, so nothing beneath is reachable.
engine::ui::Image* Blocker(engine::Transform* parent, const std::string& name, engine::Color color);
// The lavender panel with its cream inside, nine-sliced from a small picture: its outline and
// round corners keep their size on a panel of any size, and it costs a few kilobytes instead of
// a screen-sized picture for every popup that waits hidden.
engine::ui::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size);
engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& asset,
                           engine::Vector2 position, engine::Vector2 size, engine::Color tint = engine::Color::white());
// A label: `fallback` until the language keeper gives the text of `textId` (none: fixed text).
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& textId,
                        const std::string& fallback, int fontSize, engine::Vector2 position, engine::Vector2 size,
                        engine::Color color = kInk);
// A picture button, at least kMinTarget on each side.
engine::ui::Button* Button(engine::Transform* parent, const std::string& name, const std::string& asset,
                           engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick);

}  // namespace app::parentalkit
