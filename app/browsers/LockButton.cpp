#include "app/browsers/LockButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void LockButton::Start() {
    if (!button) button = GetComponent<ui::Button>();
    if (!image) image = GetComponent<ui::Image>();
}

void LockButton::Toggle() { Show(lockIndex == 0 ? 1 : 0); }

void LockButton::Show(int index) {
    lockIndex = index == 0 ? 0 : 1;
    if (!image) image = GetComponent<ui::Image>();
    if (image && lockSprites[static_cast<size_t>(lockIndex)]) image->sprite = lockSprites[static_cast<size_t>(lockIndex)];
}

}  // namespace app
