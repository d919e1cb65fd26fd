#pragma once
// CrayonButton: chooses the crayon. A click sets the studio's crayonSelected, shows its
// highlight and the colour drawer and tells the other tools (OnToolSelected). Another tool's
// choice unselects it; every colour choice tints its crayon picture (the first image among its
// children) with the current crayon colour.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class ColorSelectionButton;
class PaintingManager;

class CrayonButton : public engine::Behaviour {
public:
    bool isSelected = false;

    void OnClick();
    void Start() override;
    void OnDestroy() override;

private:
    void OnToolSelected(engine::GameObject* tool);
    void OnColorSelected(ColorSelectionButton* button);

    engine::Ref<PaintingManager> manager_;
    engine::Ref<engine::ui::Image> selection_;
};

}  // namespace app
