#pragma once
// TemplateSelectButton: a page of the free painting scene's template gallery. It shows the page's
// icon — the child's saved painting of it when there is one — and a click makes the page the
// canvas's page (keeping what was painted on it), sets the scene's page when `pageIndex` is 0 or
// more, and closes the gallery, without clearing and without a sound.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/paint/PaintCanvas.h"

namespace engine::ui {
class Image;
}

namespace app {

class Paint_Program1;

class TemplateSelectButton : public engine::Behaviour {
public:
    engine::PaintPage pageScriptableObject;
    int pageIndex = -1;
    engine::Ref<Paint_Program1> program;  // found in the scene when not set
    engine::Ref<engine::ui::Image> icon;  // the picture showing the page (its own when not set)

    void Start() override;
    void RefreshIcon();
    void OnClick();
};

}  // namespace app
