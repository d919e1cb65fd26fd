#include "app/painting/ColorSelectionButton.h"

#include "app/core/EventHandler.h"
#include "app/painting/CrayonButton.h"
#include "app/painting/FillButton.h"
#include "app/painting/PaintingManager.h"
#include "app/painting/SelectionMark.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

Color ColorSelectionButton::colour() const {
    auto* image = GetComponent<ui::Image>();
    return image ? image->color : Color::white();
}

void ColorSelectionButton::Start() {
    manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    selection_ = Ref<ui::Image>(SelectionMark::Find(gameObject()));
    SelectionMark::Show(selection_, false);
    EventHandler::onColorSelected.Subscribe(this, &ColorSelectionButton::OnColorSelected);
    if (auto* button = GetComponent<ui::Button>()) button->onClick.Add(this, [this] { OnClick(); });
    if (startColor) Invoke("TakeStartColor", kStartDelay, [this] { TakeStartColor(); });
}

void ColorSelectionButton::OnDestroy() {
    EventHandler::onColorSelected.Unsubscribe(this, &ColorSelectionButton::OnColorSelected);
}

void ColorSelectionButton::OnClick() {
    if (manager_) {
        auto* fill = FindObjectOfType<FillButton>();
        auto* crayon = FindObjectOfType<CrayonButton>();
        if (fill && fill->isSelected) manager_->fillColor = colour();
        if (crayon && crayon->isSelected) manager_->crayonColor = colour();
    }
    SelectionMark::Show(selection_, true);
    EventHandler::OnColorSelected(this);
    if (manager_) manager_->PlayPopSound();
}

void ColorSelectionButton::TakeStartColor() {
    if (manager_) manager_->crayonColor = colour();
    SelectionMark::Show(selection_, true);
    EventHandler::OnColorSelected(this);
}

void ColorSelectionButton::OnColorSelected(ColorSelectionButton* button) {
    if (button != this) SelectionMark::Show(selection_, false);
}

}  // namespace app
