#pragma once
// AndroidBackButton: runs its action list (`_onEscapeClicked`, scene content) in every frame in
// which the back key (Escape) goes down, while the static `invokeEvent` is true — independently
// of the handler stack of AndroidBackButtonListener. QuitApplication() is the usual action.
// Neither acts while the screen-time lock shows or a scene change is under way.
// Thread: main thread only.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace app {

class AndroidBackButton : public engine::Behaviour {
public:
    static constexpr const char* kQuitLog = "Quit by ESC/Android Back Button";

    std::vector<std::function<void()>> _onEscapeClicked;
    static inline bool invokeEvent = true;

    void QuitApplication();

    void Update() override;
};

}  // namespace app
