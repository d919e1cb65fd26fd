#include "app/cast/CastPlayground.h"

#include "app/cast/ArrowSelector.h"
#include "app/cast/TumsarCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void CastPlayground::Start() {
    talking_.assign(characters.size(), false);
    if (waveOne) waveStart_ = waveOne->localPosition();
    for (const Ref<TumsarCharacter>& c : characters) {
        if (!c) continue;
        c->lookTarget = sun;
        c->lookAtTarget = true;
    }
}

void CastPlayground::FollowPress() {
    Vector2 at;
    if (Input::touchCount() > 0)
        at = Input::GetTouch(0).position;
    else if (Input::GetMouseButton(0))
        at = Input::mousePosition();
    else
        return;
    Camera* camera = Camera::main();
    if (!camera || !sun) return;
    Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 10});
    world.z = 0;
    sun->SetPosition(world);
}

void CastPlayground::Update() {
    FollowPress();
    for (size_t i = 0; i < characters.size() && i < talking_.size(); ++i) {
        TumsarCharacter* c = characters[i].get();
        const bool now = c && c->isTalking;
        if (now && !talking_[i]) Debug::Log("Cast playground: " + c->gameObject()->name() + " talks");
        talking_[i] = now;
    }
    if (selector && !selector->currentSelectedObject.empty() && selector->currentSelectedObject != selected_) {
        const bool first = selected_.empty();
        selected_ = selector->currentSelectedObject;
        Debug::Log("Cast playground: selected " + selected_);
        if (selectedLabel) selectedLabel->SetText(selected_);
        if (!first) {
            for (const Ref<TumsarCharacter>& c : characters) {
                if (!c || c->gameObject()->name() != selected_) continue;
                c->Wave();
                c->Talk();
            }
        }
    }
    if (!wavesMoved_ && waveOne && waveOne->localPosition() != waveStart_) {
        wavesMoved_ = true;
        Debug::Log("Cast playground: waves moved");
    }
}

}  // namespace app
