#include "app/coloring/TemplateSelectButton.h"

#include "app/coloring/Paint_Program1.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

void TemplateSelectButton::Start() {
    if (!program) program = engine::FindObjectOfType<Paint_Program1>();
    if (!icon) icon = gameObject()->GetComponent<engine::ui::Image>();
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
    RefreshIcon();
}

void TemplateSelectButton::RefreshIcon() {
    if (!icon || !program || !program->canvas) return;
    if (auto texture = program->canvas->PageIcon(pageScriptableObject)) {
        icon->sprite = engine::Sprite::Create(texture);
        icon->preserveAspect = true;
    }
}

void TemplateSelectButton::OnClick() {
    if (!program || !program->canvas) return;
    engine::Debug::Log("Free painting: page \"" + pageScriptableObject.key + "\" chosen from the gallery");
    program->canvas->SetPage(pageScriptableObject);
    if (pageIndex >= 0) program->currentPageIndex = pageIndex;
    program->CloseTemplateGallery();
}

}  // namespace app
