#pragma once
// UIControlManager: hides every listed panel at once (UpdateUI), e.g. when a screen resets.
// Thread: main thread only. Ownership: knows its panels; ones destroyed meanwhile are skipped.
#include <vector>

#include "app/shell/UIControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class UIControlManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIControl>> allUIController;

    void UpdateUI();
};

}  // namespace app
