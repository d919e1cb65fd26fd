/*
 * Polls the screen's aspect each frame and repositions the element only when the whole-number
 * value changes.
 */
#include "app/shell/UIAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void UIAdjuster::Start() {
    if (!rectTransform) rectTransform = dynamic_cast<ui::RectTransform*>(transform());
    if (rectTransform) originalAnchoredPostion = rectTransform->anchoredPosition();
}

void UIAdjuster::Update() {
    currentAspect = WholeAspect(Screen::width, Screen::height);
    // lastAspect starts at -1, which no real screen size yields, so the first Update with a
    // rectTransform places the element.
    if (currentAspect == lastAspect || !rectTransform) return;
    rectTransform->SetAnchoredPosition(adjustIfOver < static_cast<float>(currentAspect) ? adjustedAnchoredPostion
                                                                                        : originalAnchoredPostion);
    lastAspect = currentAspect;
}

}  // namespace app
