#include "app/coloring/ColorButton.h"

#include "app/coloring/ColoringManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

void ColorButton::Start() {
    if (!manager) manager = engine::FindObjectOfType<ColoringManager>();
    SetHighlighted(manager && manager->currentButton.get() == this);
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void ColorButton::OnClick() {
    if (manager) manager->ChooseColor(this);
}

void ColorButton::SetHighlighted(bool on) {
    if (outline) outline->SetActive(on);
}

bool ColorButton::highlighted() const { return outline && outline->activeSelf(); }

}  // namespace app
