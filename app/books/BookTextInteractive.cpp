#include "app/books/BookTextInteractive.h"

#include <algorithm>

#include "app/core/EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace app {

void BookTextInteractive::Start() {
    EventHandler::onBookTrigger.Subscribe(this, &BookTextInteractive::OnBookTrigger);
    subscribed_ = true;
    if (!text) text = gameObject()->GetComponent<TextMesh>();
    if (text) text->color.a = 0;
}

void BookTextInteractive::OnBookTrigger(const std::string& command) {
    if (command == triggerCommand) isShowing = true;
}

void BookTextInteractive::Update() {
    if (!text) return;
    const float target = isShowing ? 1.0f : 0.0f;
    const float step = std::clamp(2.0f * Time::deltaTime, 0.0f, 1.0f);
    text->color.a += (target - text->color.a) * step;
}

void BookTextInteractive::OnDestroy() {
    if (subscribed_) EventHandler::onBookTrigger.Unsubscribe(this, &BookTextInteractive::OnBookTrigger);
    subscribed_ = false;
}

}  // namespace app
