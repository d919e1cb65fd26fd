#pragma once
// WaveSelectionButton: the button that switches the music player between its two visualiser
// styles. It hooks its own button's click to Toggle when it starts, finds the player, and shows
// the sprite of the style shown (buttonSprites is indexed by style).
// Thread: main thread only. Ownership: knows the button and the player by Ref.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class MusicPlayer;

class WaveSelectionButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;
    std::vector<std::shared_ptr<engine::Sprite>> buttonSprites;
    engine::Ref<MusicPlayer> musicPlayer;

    void Toggle();
    void Start() override;

private:
    void ShowSprite();
};

}  // namespace app
