#include "app/painting/SelectionMark.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

ui::Image* SelectionMark::Find(GameObject* button) {
    if (!button) return nullptr;
    for (Transform* child : button->transform()->children())
        if (child->gameObject()->name() == kName) return child->gameObject()->GetComponent<ui::Image>();
    return nullptr;
}

void SelectionMark::Show(const Ref<ui::Image>& mark, bool shown) {
    if (mark) mark->SetEnabled(shown);
}

ui::Image* SelectionMark::FirstChildImage(GameObject* button) {
    if (!button) return nullptr;
    for (Transform* child : button->transform()->children()) {
        if (child->gameObject()->name() == kName) continue;
        if (auto* image = child->gameObject()->GetComponentInChildren<ui::Image>(true)) return image;
    }
    return nullptr;
}

}  // namespace app
