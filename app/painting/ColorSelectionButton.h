#pragma once
// ColorSelectionButton: one colour of the colour drawer (its image's colour). A click gives the
// chosen tool (fill or crayon) this colour, shows its highlight, tells the other colour buttons
// (OnColorSelected) and pops. With `startColor`, 0.01 s after it starts it makes its colour the
// crayon colour and shows itself chosen.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

namespace app {

class PaintingManager;

class ColorSelectionButton : public engine::Behaviour {
public:
    static constexpr float kStartDelay = 0.01f;
    bool startColor = false;

    engine::Color colour() const;
    void OnClick();
    void Start() override;
    void OnDestroy() override;

private:
    void OnColorSelected(ColorSelectionButton* button);
    void TakeStartColor();

    engine::Ref<PaintingManager> manager_;
    engine::Ref<engine::ui::Image> selection_;
};

}  // namespace app
