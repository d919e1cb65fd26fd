/*
 * Calls the virtual Hide on each panel, so subclass overrides take effect.
 */
#include "app/shell/UIControlManager.h"

namespace app {

void UIControlManager::UpdateUI() {
    for (auto& control : allUIController)
        if (control) control->Hide();
}

}  // namespace app
