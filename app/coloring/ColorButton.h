#pragma once
// ColorButton: a colour of the colouring book's colour panel. A click makes `color` the book's
// colour (ColoringManager::ChooseColor), and the button shows its outline while it is the chosen
// one. Buttons start without the outline.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace app {

class ColoringManager;

class ColorButton : public engine::Behaviour {
public:
    engine::Color color = engine::Color::white();
    engine::Ref<engine::GameObject> outline;  // the highlight
    engine::Ref<ColoringManager> manager;     // found in the scene when not set

    void Start() override;
    void OnClick();
    void SetHighlighted(bool on);
    bool highlighted() const;
};

}  // namespace app
