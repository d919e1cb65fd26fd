#pragma once
// SelectColorButton: a colour button of the free painting scene. Its picture's colour when it
// starts is the colour it chooses (Paint_Program1::SetColor) when clicked.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace app {

class Paint_Program1;

class SelectColorButton : public engine::Behaviour {
public:
    engine::Ref<Paint_Program1> program;  // found in the scene when not set

    void Start() override;
    void OnClick();
    engine::Color colour() const { return colour_; }

private:
    engine::Color colour_ = engine::Color::white();
};

}  // namespace app
