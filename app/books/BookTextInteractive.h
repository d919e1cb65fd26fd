#pragma once
// BookTextInteractive: a page text that fades in when its command is raised on the hub's
// book-trigger event (exact, case-sensitive), or by DisplayText(); HideText() fades it out.
// It starts transparent (colour kept). Every frame the text's alpha moves toward 1 (showing) or
// 0 by the fraction clamp(2 × frame time, 0, 1) of what is left.
// Thread: main thread. Subscribes when it starts, unsubscribes when destroyed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class TextMesh;
}  // namespace engine

namespace app {

class BookTextInteractive : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> text;
    std::string triggerCommand;
    bool isShowing = false;

    void DisplayText() { isShowing = true; }
    void HideText() { isShowing = false; }
    void OnBookTrigger(const std::string& command);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace app
