#pragma once
// What the word game's two acting scenes share: world pictures, and the canvas controls — the
// sentence at the top, the main buttons (back to the menu, say it again, sound) in one group
// and the replay panel (play again, back to the menu) in another, hidden until the end.
#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace app::wordkit {

// A picture in the world, `height` world units tall whatever the screen.
engine::SpriteRenderer* WorldPicture(engine::Transform* parent, const std::string& name, const std::string& asset,
                                     float height, engine::Vector3 position, int order = 0);

struct ControlActions {
    std::function<void()> replaySound, toggleSound, replay;
};
struct Controls {
    engine::ui::Text* sentence = nullptr;
    engine::GameObject* soundOn = nullptr;
    engine::ui::CanvasGroup* main = nullptr;
    engine::ui::CanvasGroup* replay = nullptr;
};
// "Sentence"; "MainButtons" with "BackButton", "SpeakButton", "SoundButton" (its "SoundOn"
// icon); "ReplayPanel" with "ReplayButton" and "MenuButton". The back button and the back key
// lead to the menu.
Controls Controls(engine::Transform* canvas, const ControlActions& actions);

}  // namespace app::wordkit
