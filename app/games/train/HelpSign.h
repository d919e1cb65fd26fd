#pragma once
// HelpSign: the pointing hand over a gap. Each frame it scales toward its full scale (shown)
// or toward zero (hidden) by the fraction min(1, 3 × frame time). It starts hidden at scale 0;
// its full scale is the scale the scene gave it.
// Thread: main thread only. Ownership: a component of its GameObject.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace app {

class HelpSign : public engine::Behaviour {
public:
    bool shown = false;

    void Awake() override;
    void Update() override;
    void ShowSign() { shown = true; }
    void HideSign() { shown = false; }
    engine::Vector3 fullScale() const { return fullScale_; }

private:
    engine::Vector3 fullScale_ = engine::Vector3::one();
};

}  // namespace app
