#include "app/games/train/HelpSign.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void HelpSign::Awake() {
    fullScale_ = transform()->localScale();
    transform()->SetLocalScale(Vector3::zero());
}

void HelpSign::Update() {
    const float f = std::min(1.0f, 3.0f * Time::deltaTime);
    const Vector3 target = shown ? fullScale_ : Vector3::zero();
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale(s + (target - s) * f);
}

}  // namespace app
