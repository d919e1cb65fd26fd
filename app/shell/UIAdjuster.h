#pragma once
// UIAdjuster: moves an element to another place on very wide screens. At start it remembers its
// anchored position; whenever the whole-number aspect (screen width / height in integer
// division, so 16:9 gives 1 and 19.5:9 gives 2; 0 for a zero height) differs from the last one
// it placed for, it sits at `adjustedAnchoredPostion` if adjustIfOver < that aspect, else at
// the remembered position. It checks every frame, so a resized window or a turned tablet is
// followed.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class UIAdjuster : public engine::Behaviour {
public:
    float adjustIfOver = 1.5f;
    engine::Vector2 adjustedAnchoredPostion;
    engine::Vector2 originalAnchoredPostion;
    int currentAspect = 0;
    int lastAspect = -1;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    static int WholeAspect(int width, int height) { return height == 0 ? 0 : width / height; }

    void Start() override;
    void Update() override;
};

}  // namespace app
