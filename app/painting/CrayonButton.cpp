#include "app/painting/CrayonButton.h"

#include "app/core/EventHandler.h"
#include "app/painting/PaintingManager.h"
#include "app/painting/SelectionMark.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void CrayonButton::Start() {
    manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    selection_ = Ref<ui::Image>(SelectionMark::Find(gameObject()));
    SelectionMark::Show(selection_, false);
    EventHandler::onToolSelected.Subscribe(this, &CrayonButton::OnToolSelected);
    EventHandler::onColorSelected.Subscribe(this, &CrayonButton::OnColorSelected);
    if (auto* button = GetComponent<ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void CrayonButton::OnDestroy() {
    EventHandler::onToolSelected.Unsubscribe(this, &CrayonButton::OnToolSelected);
    EventHandler::onColorSelected.Unsubscribe(this, &CrayonButton::OnColorSelected);
}

void CrayonButton::OnClick() {
    if (manager_) manager_->crayonSelected = true;
    SelectionMark::Show(selection_, true);
    if (manager_) manager_->ShowColorDrawer();
    isSelected = true;
    EventHandler::OnToolSelected(gameObject());
}

void CrayonButton::OnToolSelected(GameObject* tool) {
    if (tool == gameObject()) return;
    isSelected = false;
    if (manager_) manager_->crayonSelected = false;
    SelectionMark::Show(selection_, false);
}

void CrayonButton::OnColorSelected(ColorSelectionButton*) {
    if (!manager_) return;
    if (auto* picture = SelectionMark::FirstChildImage(gameObject())) picture->color = manager_->crayonColor;
}

}  // namespace app
