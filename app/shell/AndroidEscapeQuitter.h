#pragma once
// AndroidEscapeQuitter: quits the app on the back key when no popup above it takes the key. It
// registers with AndroidBackButtonListener when it wakes (so popups opened later come first)
// and removes itself when destroyed.
// Thread: main thread only.
#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"

namespace app {

class AndroidEscapeQuitter : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    void HandleAndroidBackButton() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace app
