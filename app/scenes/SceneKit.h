#pragma once
// Small builders that every scene uses: the main camera, a screen canvas scaled from the
// 1920x1080 reference, pictures, labels and buttons in the app's style, and the pieces every
// navigable scene holds (the transition manager with its fade image, the back button).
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

namespace app {
class BackButton;
class TransitionManager;
}  // namespace app

namespace app::kit {

namespace palette {
inline constexpr engine::Color ink{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f};
inline constexpr engine::Color cream{1.0f, 0xF7 / 255.0f, 0xE6 / 255.0f};
inline constexpr engine::Color sky{0x7E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f};
inline constexpr engine::Color night{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f};
inline constexpr engine::Color grass{0x8B / 255.0f, 0xD4 / 255.0f, 0x6E / 255.0f};
inline constexpr engine::Color sun{1.0f, 0xD2 / 255.0f, 0x3F / 255.0f};
inline constexpr engine::Color coral{1.0f, 0x6B / 255.0f, 0x6B / 255.0f};
inline constexpr engine::Color lavender{0xB3 / 255.0f, 0x9D / 255.0f, 0xDB / 255.0f};
inline constexpr engine::Color mint{0x5E / 255.0f, 0xD3 / 255.0f, 0xB0 / 255.0f};
}  // namespace palette

engine::GameObject* MainCamera(engine::Color background = palette::sky);
// How a canvas meets screens of other shapes: by the height (sizes are "at a 1080-px-high
// screen"; wider screens show more at the sides, narrower ones less), or so that the whole
// 1920x1080 reference area stays visible (a composition that must not lose its sides on 4:3).
enum class Fit { Height, WholeReference };
// A screen-space canvas; children lay out in 1920x1080 reference units.
engine::GameObject* ScreenCanvas(const std::string& name = "Canvas", int sortingOrder = 0, Fit fit = Fit::Height);
// A picture from assets/ stretched over its parent, or placed at a position and size.
engine::ui::Image* FullScreenPicture(engine::Transform* parent, const std::string& name, const std::string& asset);
engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& asset,
                           engine::Vector2 position, engine::Vector2 size);
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color = palette::ink);
// A round picture button; the object is named after what it does ("PlayButton").
engine::ui::Button* PictureButton(engine::Transform* parent, const std::string& name, const std::string& asset,
                                  engine::Vector2 position, float diameter, std::function<void()> onClick);
// A plain rectangle of one colour.
engine::ui::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color,
                         engine::Vector2 position, engine::Vector2 size);
// Pins a placed object to a point of its parent (normalised: {0.5, 0} is the bottom middle)
// at `offset` from it, so it keeps its distance from that edge on any screen shape.
void Pin(engine::ui::RectTransform* rt, engine::Vector2 anchor, engine::Vector2 offset);
// The app's outdoor backdrop: a sky over the whole canvas, soft clouds pinned to the top and
// rolling hills along the bottom edge.
void OutdoorBackdrop(engine::Transform* canvas);
// An empty UI object placed at a position and size (a group to move or scale as one).
engine::ui::RectTransform* Group(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                 engine::Vector2 size);

// The scene's TransitionManager ("TransitionManager") and its fade image ("FadeImage", opaque
// black, on a canvas above the scene's own).
app::TransitionManager* SceneTransitions();
// The back button ("BackButton", 120 px) pinned to the top-left corner (its centre `offset` from
// it, so wide screens keep it in the corner), with GoBack bound to its click.
app::BackButton* BackButton(engine::Transform* parent, engine::Vector2 offset = {110, -110});
// The back key does what `back` does (scenes with no popup that would take the key first).
void BackKeyPresses(app::BackButton* back);

// The loading indicator a browser shows while its list comes (the catalog loader's
// preloadObjectVideo): three bouncing dots with "Loading…" in the middle of the screen, on a
// canvas of its own above the page and below the scene fade ("LoadingIndicator"). It takes no
// touches, so the back button stays usable.
engine::GameObject* LoadingIndicator(engine::Transform* parent);

inline constexpr int kSceneFadeSortingOrder = 900;
inline constexpr int kLoadingSortingOrder = 500;

}  // namespace app::kit
