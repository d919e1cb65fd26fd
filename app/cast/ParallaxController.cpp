#include "app/cast/ParallaxController.h"

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace app {

namespace {
void Slide(ui::Image* wave, float dx, float minX, float maxX) {
    if (!wave) return;
    auto* rt = static_cast<ui::RectTransform*>(wave->transform());
    Vector2 p = rt->anchoredPosition();
    p.x = Mathf::Clamp(p.x + dx, minX, maxX);
    rt->SetAnchoredPosition(p);
}
}  // namespace

void ParallaxController::Start() { scrollRect = FindObjectOfType<ui::ScrollRect>(); }

void ParallaxController::Update() {
    if (!scrollRect) return;
    const float v = scrollRect->velocity().x;
    const float dt = Time::deltaTime;
    Slide(waveOne.get(), v * speedOne * dt, minXOne, maxXOne);
    Slide(waveTwo.get(), v * speedTwo * dt, minXTwo, maxXTwo);
    Slide(waveThree.get(), v * speedThree * dt, minXThree, maxXThree);
}

}  // namespace app
