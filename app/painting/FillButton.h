#pragma once
// FillButton: chooses the fill tool — the tool chosen when the studio opens (it clicks itself
// when it starts). A click takes the fill colour from its picture, sets fillSelected, shows its
// highlight and the colour drawer and tells the other tools. Another tool's choice unselects it;
// while chosen, a colour choice tints its picture with the fill colour.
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

class FillButton : public engine::Behaviour {
public:
    bool isSelected = false;

    void OnClick();
    void Start() override;
    void OnDestroy() override;

private:
    void OnToolSelected(engine::GameObject* tool);
    void OnColorSelected(ColorSelectionButton* button);
    engine::ui::Image* Picture() const;

    engine::Ref<PaintingManager> manager_;
    engine::Ref<engine::ui::Image> selection_;
};

}  // namespace app
