#include "app/painting/FillButton.h"

#include "app/core/EventHandler.h"
#include "app/painting/PaintingManager.h"
#include "app/painting/SelectionMark.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

ui::Image* FillButton::Picture() const {
    if (auto* button = GetComponent<ui::Button>(); button && button->targetGraphic)
        if (auto* image = dynamic_cast<ui::Image*>(button->targetGraphic.get())) return image;
    return GetComponent<ui::Image>();
}

void FillButton::Start() {
    manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    selection_ = Ref<ui::Image>(SelectionMark::Find(gameObject()));
    SelectionMark::Show(selection_, false);
    EventHandler::onToolSelected.Subscribe(this, &FillButton::OnToolSelected);
    EventHandler::onColorSelected.Subscribe(this, &FillButton::OnColorSelected);
    if (auto* button = GetComponent<ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
    OnClick();
}

void FillButton::OnDestroy() {
    EventHandler::onToolSelected.Unsubscribe(this, &FillButton::OnToolSelected);
    EventHandler::onColorSelected.Unsubscribe(this, &FillButton::OnColorSelected);
}

void FillButton::OnClick() {
    if (manager_) {
        if (ui::Image* picture = Picture()) manager_->fillColor = picture->color;
        manager_->fillSelected = true;
    }
    isSelected = true;
    SelectionMark::Show(selection_, true);
    if (manager_) manager_->ShowColorDrawer();
    EventHandler::OnToolSelected(gameObject());
}

void FillButton::OnToolSelected(GameObject* tool) {
    if (tool == gameObject()) return;
    isSelected = false;
    if (manager_) manager_->fillSelected = false;
    SelectionMark::Show(selection_, false);
}

void FillButton::OnColorSelected(ColorSelectionButton*) {
    if (!isSelected || !manager_) return;
    if (ui::Image* picture = Picture()) picture->color = manager_->fillColor;
}

}  // namespace app
