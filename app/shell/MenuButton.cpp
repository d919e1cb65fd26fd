/*
 * Animates the button each frame according to isTvIcon, which the two Change methods set together
 * with the sprite: one face spins, the other counts bounceTimer down to its next bounce.
 */
#include "app/shell/MenuButton.h"

#include "engine/anim/PunchTween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void MenuButton::Awake() {
    if (!image) image = GetComponent<ui::Image>();
    bounceTimer = bounceInterval;
}

void MenuButton::Update() {
    Transform* t = transform();
    if (!isTvIcon) {
        Vector3 e = t->localEulerAngles();
        t->SetLocalEulerAngles({e.x, e.y, e.z + kSpinDegreesPerSecond * Time::deltaTime});
        return;
    }
    bounceTimer -= Time::deltaTime;
    if (bounceTimer > 0) return;
    DOPunchScale(t, {0.1f, 0.1f, 0.0f}, kBounceSeconds);
    bounceTimer = bounceInterval;
}

void MenuButton::ChangeToMenuIcon() {
    if (image && menuIcon) image->sprite = menuIcon;
    isTvIcon = false;
}

void MenuButton::ChangeToTvIcon() {
    if (image && tvIcon) image->sprite = tvIcon;
    // The spin leaves the button at an arbitrary angle, so it is turned upright here; restarting
    // the timer below puts the first bounce a full interval after the switch.
    transform()->SetLocalEulerAngles({0, 0, 0});
    isTvIcon = true;
    bounceTimer = bounceInterval;
}

}  // namespace app
