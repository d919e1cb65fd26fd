#include "app/painting/GalleryButton.h"

#include "app/painting/PaintingManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace app {

void GalleryButton::Start() {
    manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    if (auto* button = GetComponent<ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void GalleryButton::OnClick() {
    if (!manager_) return;
    manager_->Clear();
    manager_->SelectTemplate(id);
    manager_->RecordUndo();
}

}  // namespace app
