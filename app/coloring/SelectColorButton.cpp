#include "app/coloring/SelectColorButton.h"

#include "app/coloring/Paint_Program1.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

void SelectColorButton::Start() {
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) colour_ = image->color;
    if (!program) program = engine::FindObjectOfType<Paint_Program1>();
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void SelectColorButton::OnClick() {
    if (program) program->SetColor(colour_);
}

}  // namespace app
