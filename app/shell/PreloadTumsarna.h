#pragma once
// PreloadTumsarna: keeps its object — the preloaded character pictures below it — alive across
// every later scene load, so the characters need not be drawn again in each scene.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class PreloadTumsarna : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace app
